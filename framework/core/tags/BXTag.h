#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Tag key ("Resource/Wood"): the group name, a slash and the tag name.
class BXTag final : public BXKey<BXTag> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
