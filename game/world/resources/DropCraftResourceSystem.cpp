/*
 * Throws freshly spawned crafted items, once each. Tick passes the matched entities to Throw,
 * which picks a random landing spot, starts the jump and adds CraftResourceDropped; the filter
 * excludes that mark, so the item is not thrown twice. CraftResourceReady comes later, from the
 * jump's completion callback. Setup has to run first, and the two jump vectors are scratch members
 * overwritten from throw to throw.
 */
#include "game/world/resources/DropCraftResourceSystem.h"

#include "framework/core/injection/BXEngineModule.h"
#include "game/world/components/InventoryResourceDropInProgress.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsCrafted.h"
#include "game/world/components/Spawned.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace game {

const platform::Registered DropCraftResourceSystem::registration_ =
    platform::Reflect<DropCraftResourceSystem>("DropCraftResourceSystem").Base<brevix::BXECSSystem>().Register();

void DropCraftResourceSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "DropCraftResourceSystem");
  tweens_ = brevix::ResolveEngineModule<platform::Tweens>(container);
  world_ = &systems.GetWorld();
  items_ = &world_->Filter<CraftResource, IsCrafted, brevix::TransformRef, Spawned>()
                .Exc<CraftResourceDropped, CraftResourceReady, InventoryResourceDropStarted,
                     InventoryResourceDropInProgress>()
                .End();
  resourcePool_ = &world_->GetPool<CraftResource>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
  droppedPool_ = &world_->GetPool<CraftResourceDropped>();
}

void DropCraftResourceSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *items_) Throw(entity);
}

void DropCraftResourceSystem::Throw(platform::ecs::Entity entity) {
  CraftResource& resource = resourcePool_->Get(entity);
  const brevix::TransformRef& transform = transformPool_->Get(entity);
  platform::Random& random = engine_->GetRandom();
  // The axes are drawn separately, so the landing area is a square: with a range of -1 to 1 an
  // item can land about 1.41 away, at a corner.
  _jumpOffset.x = random.Range(resource.minValue, resource.maxValue);
  _jumpOffset.z = random.Range(resource.minValue, resource.maxValue);
  platform::Transform* live = transform.instance.Get();
  platform::Tweens* tweens = tweens_;
  if (live != nullptr && tweens != nullptr) {
    _jumpPosition = live->Position() + _jumpOffset;
    // The landing height is the stored initial one: an item now at y 3 with an initial y of 0
    // lands at 0.
    _jumpPosition.y = transform.InitialPosition.y;
    // An earlier move is stopped without being completed, so two tweens do not pull the same
    // transform.
    tweens->Kill(resource.moveTween, false);
    // The landing may come after the item went back to its pool and out again; the handle tells.
    const platform::ecs::PackedEntityWithWorld item = world_->PackEntityWithWorld(entity);
    resource.moveTween = tweens->Jump(*live, _jumpPosition, kJumpPower, 1, kJumpDuration).OnComplete([item] {
      if (const auto landed = item.Unpack()) item.world->GetPool<CraftResourceReady>().GetOrAdd(*landed);
    });
  }
  droppedPool_->Add(entity);
}

}  // namespace game
