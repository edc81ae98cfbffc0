/*
 * A successful Despawn ends the call and leaves the entity to the pool service; in the other case
 * the scene object, if there is a live one, is destroyed before the entity is deleted.
 */
#include "game/world/removal/ReturnOrDestroy.h"

#include "framework/entities/ReferenceComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

void ReturnOrDestroy(platform::ecs::World& world, brevix::IBXPoolsService* pools, platform::ecs::Entity entity) {
  const brevix::SceneObjectRef* sceneObject = world.GetPool<brevix::SceneObjectRef>().Find(entity);
  platform::GameObject* object = sceneObject != nullptr ? sceneObject->instance.Get() : nullptr;
  if (pools != nullptr && pools->Despawn(object)) return;
  if (object != nullptr) object->GetEngine().Destroy(*object);
  world.DelEntity(entity);
}

}  // namespace game
