#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// The level reached that a building saves once built, and for which a lift starts at the top.
struct UpdateLevel {
  int level = 0;

 private:
  static const platform::Registered registration_;
};

// Authors UpdateLevel on a scene object; read in scene files as "_UpdateLevel".
class UpdateLevelWrapper final : public brevix::BXComponent<UpdateLevel> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
