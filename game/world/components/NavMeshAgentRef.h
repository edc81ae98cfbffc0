#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/navigation/INavAgent.h"

namespace game {

// The character's navigation agent; switched off while the character is placed or carried.
struct NavMeshAgentRef {
  platform::ObjRef<platform::navigation::INavAgent> instance;

 private:
  static const platform::Registered registration_;
};

// Authors NavMeshAgentRef on a scene object; read in scene files as "_NavMeshAgentRef".
class NavMeshAgentRefWrapper final : public brevix::BXComponent<NavMeshAgentRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
