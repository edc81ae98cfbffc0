/*
 * Copies the IsVisible tag of each entity onto the renderers it lists. The tag is only read here,
 * so it has to be up to date before Tick runs.
 */
#include "game/world/visuals/CheckRendererVisibleSystem.h"

namespace game {

const platform::Registered CheckRendererVisibleSystem::registration_ =
    platform::Reflect<CheckRendererVisibleSystem>("CheckRendererVisibleSystem").Base<brevix::BXECSSystem>().Register();

void CheckRendererVisibleSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  // IsVisible is left out of the filter because untagged entities must be visited too, to switch
  // their renderers off.
  culled_ = &world.Filter<VisibilityBounds, DeactivateInvisible>().End();
  deactivatePool_ = &world.GetPool<DeactivateInvisible>();
  visiblePool_ = &world.GetPool<IsVisible>();
}

void CheckRendererVisibleSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *culled_) {
    const bool visible = visiblePool_->Has(entity);
    for (const auto& renderer : deactivatePool_->Get(entity).renderers) {
      if (platform::MeshRenderer* found = renderer.Get()) found->SetEnabled(visible);
    }
  }
}

}  // namespace game
