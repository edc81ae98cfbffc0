#pragma once

#include <unordered_map>

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/GenerateID.h"
#include "game/world/components/HasID.h"
#include "platform/core/GameObject.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, first: every entity that asks for one gets its stable id, made from
// its scene's name, its object's name and its position rounded to a tenth,
// so a building keeps its saved record from one start to the next.
class GenerateIDSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // The stable id of the object where it stands now.
  [[nodiscard]] static int GenerateID(const platform::GameObject& sceneObject);

 private:
  // Two live objects with one id would share one saved record.
  void ReportDuplicate(platform::ecs::Entity entity, int id, const platform::GameObject& object);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* requests_ = nullptr;
  platform::ecs::Pool<::game::GenerateID>* generatePool_ = nullptr;
  platform::ecs::Pool<HasID>* idPool_ = nullptr;
  platform::ecs::Pool<brevix::SceneObjectRef>* sceneObjectPool_ = nullptr;
  std::unordered_map<int, platform::ecs::PackedEntity> given_;

  static const platform::Registered registration_;
};

}  // namespace game
