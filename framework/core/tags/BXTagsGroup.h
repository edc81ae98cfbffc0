#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Tag-group key: the bare group name ("Resource").
class BXTagsGroup final : public BXKey<BXTagsGroup> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
