#pragma once

#include <utility>
#include <vector>

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/services/CraftResourcesService.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/ResourceLabel.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Engine;
class Tweens;
}  // namespace platform

namespace game {

// Frame: a live "+N" label follows its character at its height, showing the
// count and icon of its kind; when its time is up it rises a little, fades
// out and goes back to its pool.
class ResourceLabelSystem final : public brevix::BXECSSystem {
 public:
  static constexpr float kFadeOutTime = 0.5f;
  static constexpr float kRise = 1.0f;
  static constexpr float kFadeDuration = 0.2f;
  static constexpr float kFadeDelay = 0.3f;

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Update(platform::ecs::Entity entity, ResourceLabel& label, float frameTime);
  // The icon of the kind, looked up once per kind: a live label shows it every frame.
  [[nodiscard]] const Sprite& IconOf(const brevix::BXTag& tag);
  void FadeOut(platform::ecs::Entity entity, const ResourceLabel& label, platform::Transform* transform);

  const CraftResourcesService* craftResources_ = nullptr;
  std::vector<std::pair<brevix::BXTag, Sprite>> icons_;
  platform::ecs::Filter* labels_ = nullptr;
  platform::ecs::Pool<ResourceLabel>* labelPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<Destroy>* destroyPool_ = nullptr;
  platform::ecs::Pool<IsLoaded>* loadedPool_ = nullptr;

  platform::Engine* engine_ = nullptr;
  // Null without a tween engine: the effects are skipped.
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
