#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Request to give the entity a stable id.
struct GenerateID {
 private:
  static const platform::Registered registration_;
};

// Authors GenerateID on a scene object; read in scene files as "_GenerateID".
class GenerateIDWrapper final : public brevix::BXComponent<GenerateID> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
