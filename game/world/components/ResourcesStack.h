#pragma once

#include <vector>

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ecs/Entity.h"

namespace game {

// A grid pile of items.
struct ResourcesStack {
  int maxResourcesCount = 0;
  platform::ObjRef<platform::GameObject> resourcesParent;
  int columns = 0;
  int rows = 0;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  std::vector<platform::ecs::PackedEntity> resourcesList;

 private:
  static const platform::Registered registration_;
};

// Completion hook: a pile starts empty.
void Init(ResourcesStack& component);

// Authors ResourcesStack on a scene object; read in scene files as "_ResourcesStack".
class ResourcesStackWrapper final : public brevix::BXComponent<ResourcesStack> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
