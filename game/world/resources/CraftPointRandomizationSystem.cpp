/*
 * Serves one-shot randomization requests on craft points. Setup requires the engine and caches the
 * filter and pools, so it has to run before the first Tick. A matched point then gets one yaw and
 * one scale from the engine's random source and loses its request, which takes it out of the
 * filter until the request is added again.
 */
#include "game/world/resources/CraftPointRandomizationSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/world/components/CraftResourcePoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

const platform::Registered CraftPointRandomizationSystem::registration_ =
    platform::Reflect<CraftPointRandomizationSystem>("CraftPointRandomizationSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void CraftPointRandomizationSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "CraftPointRandomizationSystem");
  platform::ecs::World& world = systems.GetWorld();
  points_ =
      &world.Filter<CraftResourcePoint, CraftPointRandomization, NeedCraftPointRandomize, brevix::TransformRef>().End();
  randomizationPool_ = &world.GetPool<CraftPointRandomization>();
  requestPool_ = &world.GetPool<NeedCraftPointRandomize>();
}

void CraftPointRandomizationSystem::Tick(platform::ecs::Systems& /*systems*/) {
  platform::Random& random = engine_->GetRandom();
  for (const platform::ecs::Entity entity : *points_) {
    const CraftPointRandomization& randomization = randomizationPool_->Get(entity);
    // Both values are drawn even without a graphic, so the sequence of draws does not depend on the content.
    const float yaw = random.Range(-180.0f, 180.0f);
    const float scale = random.Range(randomization.minScale, randomization.maxScale);
    if (platform::GameObject* graphic = randomization.graphicTransform.Get()) {
      // The yaw replaces the whole rotation, and the scale replaces the old one: a draw of 1.2
      // gives 1.2 on the three axes, whatever the size before.
      graphic->GetTransform().SetRotation(platform::EulerToRotation({0.0f, yaw, 0.0f}));
      graphic->GetTransform().SetLocalScale(platform::Vec3{scale});
    }
    // The request goes even without a graphic, so such a point is not drawn for again next frame.
    requestPool_->Del(entity);
  }
}

}  // namespace game
