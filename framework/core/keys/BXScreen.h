#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Key of a screen ("Screens/Game").
class BXScreen final : public BXKey<BXScreen> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
