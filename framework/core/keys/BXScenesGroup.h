#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Key of a group of scenes: the bare group name ("Levels").
class BXScenesGroup final : public BXKey<BXScenesGroup> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
