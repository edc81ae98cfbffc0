#pragma once

#include "framework/core/keys/BXType.h"

namespace brevix {

// Key of a scene ("Levels/Level 1").
class BXScene final : public BXKey<BXScene> {
 public:
  using BXKey::BXKey;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
