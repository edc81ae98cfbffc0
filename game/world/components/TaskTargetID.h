#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Read by no system.
struct TaskTargetID {
  int id = 0;

 private:
  static const platform::Registered registration_;
};

// Authors TaskTargetID on a scene object; read in scene files as "_TaskTargetID".
class TaskTargetIDWrapper final : public brevix::BXComponent<TaskTargetID> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
