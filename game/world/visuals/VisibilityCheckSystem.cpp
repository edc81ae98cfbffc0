/*
 * Keeps the IsVisible tag of every culling box in step with the main camera's view. The frustum
 * planes are computed once per tick into planes_ and shared by all box tests, so they must be
 * filled before the loop starts.
 */
#include "game/world/visuals/VisibilityCheckSystem.h"

#include "game/world/visuals/CustomGeometryUtility.h"
#include "platform/render/Camera.h"

namespace game {

const platform::Registered VisibilityCheckSystem::registration_ =
    platform::Reflect<VisibilityCheckSystem>("VisibilityCheckSystem").Base<brevix::BXECSSystem>().Register();

void VisibilityCheckSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  boxes_ = &world.Filter<VisibilityBounds>().End();
  boundsPool_ = &world.GetPool<VisibilityBounds>();
  visiblePool_ = &world.GetPool<IsVisible>();
}

void VisibilityCheckSystem::Tick(platform::ecs::Systems& /*systems*/) {
  const platform::Camera* camera = platform::Camera::Main();
  if (camera == nullptr || boxes_->Empty()) return;
  CustomGeometryUtility::CalculateFrustumPlanes(*camera, planes_);
  for (const platform::ecs::Entity entity : *boxes_) {
    const brevix::Box& box = boundsPool_->Get(entity).bounds;
    const bool inView = platform::TestPlanesAabb(planes_, platform::Bounds{box.center, box.extents});
    // The tag is looked up on both sides so that it is added or removed only when the result
    // changes; a box that stays in view keeps its tag.
    if (inView && !visiblePool_->Has(entity)) {
      visiblePool_->Add(entity);
    } else if (!inView && visiblePool_->Has(entity)) {
      visiblePool_->Del(entity);
    }
  }
}

}  // namespace game
