#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Key of a button of a screen: group, screen and button ("Screens/Task/Navigate").
class BXButton final : public BXKey<BXButton> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
