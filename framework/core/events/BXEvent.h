#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Event key of the typed messenger ("GameTask/UpdateBuildTask").
class BXEvent final : public BXKey<BXEvent> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
