/*
 * Compares each marker's current scale with the one its zone calls for and starts a tween when
 * they differ. No phase is stored: pending admissions, CanInteract and the scale itself are read
 * afresh each frame, so a change during a tween is picked up after it ends.
 */
#include "game/world/interaction/InteractionZoneGraphicSystem.h"

#include <glm/geometric.hpp>

#include "framework/core/injection/BXEngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// Scales closer than this (squared distance) count as equal.
constexpr float kSameScale = 1e-10f;

// The tolerance keeps rounding left by a finished tween from starting another one. It amounts to a
// distance of 0.00001.
bool Differs(platform::Vec3 scale, float uniform) {
  const platform::Vec3 difference = scale - platform::Vec3(uniform);
  return glm::dot(difference, difference) >= kSameScale;
}

}  // namespace

const platform::Registered InteractionZoneGraphicSystem::registration_ =
    platform::Reflect<InteractionZoneGraphicSystem>("InteractionZoneGraphicSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void InteractionZoneGraphicSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  tweens_ = &brevix::RequireEngineModule<platform::Tweens>(container, "InteractionZoneGraphicSystem");
  world_ = &systems.GetWorld();
  zones_ = &world_->Filter<InteractionZoneGraphic>().End();
  // Built here because it needs the world, so HasTimerWithInteracting must not be called before
  // Setup.
  timers_.emplace(*world_);
  graphicPool_ = &world_->GetPool<InteractionZoneGraphic>();
  canInteractPool_ = &world_->GetPool<CanInteract>();
}

void InteractionZoneGraphicSystem::Tick(platform::ecs::Systems& /*systems*/) {
  platform::Tweens* tweens = tweens_;
  for (const platform::ecs::Entity zone : *zones_) {
    const InteractionZoneGraphic& graphic = graphicPool_->Get(zone);
    platform::GameObject* marker = graphic.interactionZoneObject.Get();
    if (marker == nullptr) continue;
    platform::Transform& transform = marker->GetTransform();
    if (tweens->IsTweening(transform)) continue;
    const bool pending = HasTimerWithInteracting(world_->PackEntity(zone));
    const platform::Vec3 scale = transform.LocalScale();
    if (pending && Differs(scale, graphic.targetScale)) {
      tweens->Scale(transform, graphic.targetScale, graphic.animTime);
    } else if (!pending && !canInteractPool_->Has(zone) && Differs(scale, 1.0f)) {
      tweens->Scale(transform, 1.0f, graphic.animTime);
    }
  }
}

bool InteractionZoneGraphicSystem::HasTimerWithInteracting(platform::ecs::PackedEntity zone) const {
  return timers_->AnyFor(zone);
}

}  // namespace game
