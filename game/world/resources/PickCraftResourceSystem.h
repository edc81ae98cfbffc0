#pragma once

#include <span>

#include "framework/core/events/IBXEventsService.h"
#include "framework/core/tags/BXTag.h"
#include "framework/core/tags/TagRef.h"
#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/services/VibrationsService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/ResourceLabel.h"
#include "game/world/components/SpawnResourceLabel.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// Frame: a landed item whose zone has admitted a character flies into it and
// is counted in the wallet on arrival, with a "+N" label above the
// character; while the backpack has no room for the item's kind it hops in
// place instead.
//
// Room is judged with the picks still in flight: an item is taken only when
// the backpack can hold it beside every item already flying in, so an item
// shown on a label is never lost on arrival.
class PickCraftResourceSystem final : public brevix::BXECSSystem {
 public:
  static constexpr float kFlightDuration = 0.1f;
  static constexpr float kHopPower = 0.5f;
  static constexpr float kHopDuration = 0.6f;
  static constexpr float kPickVibrationGap = 0.5f;
  static constexpr float kLabelBaseHeight = 5.0f;
  static constexpr float kLabelSpacing = 2.0f;

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

  // False for a kind the backpack does not carry; otherwise whether the
  // backpack's wallet counts have reached its capacity.
  [[nodiscard]] bool IsLimitReached(const brevix::BXTag& tag) const;
  // The first live label (not fading) of the kind, or -1.
  [[nodiscard]] platform::ecs::Entity FindResourceLabel(const brevix::BXTag& tag) const;
  // Adds the picked item to the live label of its first kind, or starts a new
  // label above the taker, higher for each label already live.
  void SpawnResourceLabel(platform::ecs::Entity entity, platform::Transform& interactingTransform,
                          std::span<const brevix::BXTag> craftResourceTags);

  // Units of the backpack's kinds flying into characters now.
  [[nodiscard]] int BackpackUnitsInFlight() const;

 private:
  // IsLimitReached with the units still flying in counted as arrived.
  [[nodiscard]] bool IsLimitReachedWithFlights(const brevix::BXTag& tag) const;
  void PickOrHop(platform::ecs::Entity entity);
  void Hop(platform::ecs::Entity entity, CraftResource& resource, platform::Transform& transform);
  void Take(platform::ecs::Entity entity, CraftResource& resource, platform::Transform& transform,
            platform::Transform& taker);
  void Arrive(platform::ecs::PackedEntityWithWorld item);
  // Units the item adds to the backpack's count when it arrives.
  [[nodiscard]] int BackpackUnits(platform::ecs::Entity entity) const;
  [[nodiscard]] platform::Transform* TransformOf(platform::ecs::Entity entity) const;

  platform::ecs::World* world_ = nullptr;
  brevix::IBXPoolsService* pools_ = nullptr;
  brevix::IBXEventsService* events_ = nullptr;
  CraftResourcesService* craftResources_ = nullptr;
  const PlayerService* player_ = nullptr;
  VibrationsService* vibrations_ = nullptr;
  platform::ecs::Filter* items_ = nullptr;
  platform::ecs::Filter* labels_ = nullptr;
  platform::ecs::Filter* flying_ = nullptr;
  platform::ecs::Pool<CraftResource>* resourcePool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<brevix::TagRef>* tagPool_ = nullptr;
  platform::ecs::Pool<CanInteract>* interactPool_ = nullptr;
  platform::ecs::Pool<CraftResourcePicked>* pickedPool_ = nullptr;
  platform::ecs::Pool<game::SpawnResourceLabel>* spawnLabelPool_ = nullptr;
  platform::ecs::Pool<ResourceLabel>* labelPool_ = nullptr;
  platform::ecs::Pool<Destroy>* destroyPool_ = nullptr;
  platform::Vec3 _finalPosition{0.0f};
  int unitsInFlight_ = 0;

  // Null without a tween engine: the effects are skipped.
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
