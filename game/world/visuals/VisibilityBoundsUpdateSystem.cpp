/*
 * Re-centres each entity's culling box on its transform every tick, so that a visibility test run
 * afterwards sees the current place.
 */
#include "game/world/visuals/VisibilityBoundsUpdateSystem.h"

namespace game {

const platform::Registered VisibilityBoundsUpdateSystem::registration_ =
    platform::Reflect<VisibilityBoundsUpdateSystem>("VisibilityBoundsUpdateSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void VisibilityBoundsUpdateSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  boxes_ = &world.Filter<VisibilityBounds, brevix::TransformRef>().End();
  boundsPool_ = &world.GetPool<VisibilityBounds>();
  transformPool_ = &world.GetPool<brevix::TransformRef>();
}

void VisibilityBoundsUpdateSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *boxes_) {
    const platform::Transform* transform = transformPool_->Get(entity).instance.Get();
    // A box whose transform is gone keeps its last centre.
    if (transform == nullptr) continue;
    VisibilityBounds& bounds = boundsPool_->Get(entity);
    // The offset is added unrotated: position (2, 0, 0) with offset (0, 1, 0) gives centre (2, 1,
    // 0).
    bounds.bounds.center = transform->Position() + bounds.offset;
  }
}

}  // namespace game
