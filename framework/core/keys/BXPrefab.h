#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Key of a pooled object template ("Craft Resource/Wood").
class BXPrefab final : public BXKey<BXPrefab> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
