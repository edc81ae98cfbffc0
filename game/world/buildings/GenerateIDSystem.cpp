/*
 * Gives entities that carry GenerateID a HasID worked out from their scene object. Tick computes
 * the id, compares it with those given before, then adds HasID and removes the request, so an
 * entity is served once. The map given_ lives across ticks and holds the latest entity for each
 * id, which is how ReportDuplicate notices a clash.
 */
#include "game/world/buildings/GenerateIDSystem.h"

#include "framework/core/context/BXDebug.h"
#include "game/world/buildings/StableId.h"
#include "platform/core/Scene.h"

namespace game {

const platform::Registered GenerateIDSystem::registration_ =
    platform::Reflect<GenerateIDSystem>("GenerateIDSystem").Base<brevix::BXECSSystem>().Register();

void GenerateIDSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  world_ = &systems.GetWorld();
  requests_ = &world_->Filter<::game::GenerateID, brevix::SceneObjectRef>().Exc<HasID>().End();
  generatePool_ = &world_->GetPool<::game::GenerateID>();
  idPool_ = &world_->GetPool<HasID>();
  sceneObjectPool_ = &world_->GetPool<brevix::SceneObjectRef>();
}

void GenerateIDSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *requests_) {
    const platform::GameObject* object = sceneObjectPool_->Get(entity).instance.Get();
    // An entity whose object is gone keeps asking: it has nothing an id could be made from.
    if (object == nullptr) continue;
    const int id = GenerateID(*object);
    // A clash is reported but not resolved: the entity still receives this id below.
    ReportDuplicate(entity, id, *object);
    idPool_->Add(entity).id = id;
    generatePool_->Del(entity);
  }
}

// The name and the current position go into the id, so an object that has been renamed or moved
// will generally not match the id it had before.
int GenerateIDSystem::GenerateID(const platform::GameObject& sceneObject) {
  const platform::Scene* scene = sceneObject.GetScene();
  const std::string_view sceneName = scene != nullptr ? std::string_view(scene->Name()) : std::string_view();
  return StableId(sceneName, sceneObject.Name(), sceneObject.GetTransform().Position());
}

void GenerateIDSystem::ReportDuplicate(platform::ecs::Entity entity, int id, const platform::GameObject& object) {
  const platform::ecs::PackedEntity handle = world_->PackEntity(entity);
  // An existing entry is left untouched by try_emplace, so on a clash it still names the earlier
  // entity.
  auto [given, added] = given_.try_emplace(id, handle);
  if (added) return;
  // An earlier holder that is no longer alive is no clash: an object made again under the same
  // name and place gets the same id.
  if (given->second != handle && platform::ecs::IsAlive(world_, given->second)) {
    brevix::BXDebug::LogWarning(&object,
                                "Stable id {0} of \"{1}\" is already another object's: the two share one saved "
                                "record; give them different names or positions",
                                id, object.Name());
  }
  // The newest entity takes over the entry, so a third live object with this id is compared with
  // the second, not the first.
  given->second = handle;
}

}  // namespace game
