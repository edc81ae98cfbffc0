#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/navigation/INavObstacle.h"

namespace game {

// A craft point's navigation obstacle; off while the point is depleted.
struct NavMeshObstacleRef {
  platform::ObjRef<platform::navigation::INavObstacle> instance;

 private:
  static const platform::Registered registration_;
};

// Authors NavMeshObstacleRef on a scene object; read in scene files as "_NavMeshObstacleRef".
class NavMeshObstacleRefWrapper final : public brevix::BXComponent<NavMeshObstacleRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
