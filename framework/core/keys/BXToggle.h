#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Key of a toggle of a screen: group, screen and toggle.
class BXToggle final : public BXKey<BXToggle> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
