/*
 * Moves every arrow entity to its current target and switches the arrow's graphic on or off to
 * match. The target is read afresh each tick, so a changed or lost one takes effect on the next
 * pass.
 */
#include "game/world/tasks/NavigationArrowSystem.h"

namespace game {

const platform::Registered NavigationArrowSystem::registration_ =
    platform::Reflect<NavigationArrowSystem>("NavigationArrowSystem").Base<brevix::BXECSSystem>().Register();

void NavigationArrowSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  platform::ecs::World& world = systems.GetWorld();
  arrows_ = &world.Filter<NavigationArrow, brevix::TransformRef>().End();
  arrowPool_ = &world.GetPool<NavigationArrow>();
  transformPool_ = &world.GetPool<brevix::TransformRef>();
}

void NavigationArrowSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *arrows_) {
    const NavigationArrow& arrow = arrowPool_->Get(entity);
    platform::GameObject* graphic = arrow.graphic.Get();
    if (const platform::GameObject* target = arrow.currentTarget.Get()) {
      // Comparing first means SetActive is called only on a change.
      if (graphic != nullptr && !graphic->ActiveSelf()) graphic->SetActive(true);
      // The arrow moves even when it has no graphic.
      if (platform::Transform* transform = transformPool_->Get(entity).instance.Get()) {
        transform->SetPosition(target->GetTransform().Position());
      }
    } else if (graphic != nullptr && graphic->ActiveSelf()) {
      graphic->SetActive(false);
    }
  }
}

}  // namespace game
