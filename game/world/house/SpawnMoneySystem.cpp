/*
 * Works off the CanSpawnMoney batches that HouseMoneyGenerationSystem orders. Tick paces each
 * house, Throw takes a coin from the pool and enters it in the pile's list, and Fly starts its
 * tweens. The coin carries IgnoreSorting until Land runs at the end of the jump, which keeps
 * SortResourcesStackSystem from moving it in the air.
 */
#include "game/world/house/SpawnMoneySystem.h"

#include <cmath>
#include <numbers>

#include "framework/core/context/BXDebug.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/ReferenceComponents.h"
#include "game/data/generated/AnimatorHashStrings.h"
#include "game/data/generated/BXTags.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/UpgradableBuilding.h"
#include "game/world/house/StackCells.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// A rotation drawn uniformly over all orientations (Shoemake's method).
platform::Quat RandomRotation(platform::Random& random) {
  // The squares of a and b sum to 1, so the result has unit length without normalizing: u1 = 0.25
  // gives a of about 0.866 and b = 0.5.
  const float u1 = random.Value();
  const float u2 = random.Value() * 2.0f * std::numbers::pi_v<float>;
  const float u3 = random.Value() * 2.0f * std::numbers::pi_v<float>;
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return {a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)};
}

// Runs from the tween engine once the coin is on its cell; the coin may have
// gone back to its pool or died meanwhile, so its handle is tested again.
void Land(platform::ecs::World* world, platform::ecs::PackedEntity coin) {
  const auto entity = platform::ecs::Unpack(world, coin);
  if (!entity) return;
  // From here SortResourcesStackSystem holds the coin on the cell of its current list place, which
  // may have changed during the flight.
  world->GetPool<IgnoreSorting>().Del(*entity);
  world->GetPool<CraftResourceReady>().GetOrAdd(*entity);
}

}  // namespace

const platform::Registered SpawnMoneySystem::registration_ =
    platform::Reflect<SpawnMoneySystem>("SpawnMoneySystem").Base<brevix::BXECSSystem>().Register();

void SpawnMoneySystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "SpawnMoneySystem");
  tweens_ = brevix::ResolveEngineModule<platform::Tweens>(container);
  world_ = &systems.GetWorld();
  pools_ = container.Resolve<brevix::IBXPoolsService>();
  resources_ = container.Resolve<CraftResourcesService>();
  houses_ = &world_->Filter<House, UpgradableBuilding, ResourcesStack, CanSpawnMoney>().End();
  housePool_ = &world_->GetPool<House>();
  stackPool_ = &world_->GetPool<ResourcesStack>();
  spawnPool_ = &world_->GetPool<CanSpawnMoney>();
  animatorPool_ = &world_->GetPool<AnimatorRef>();
  boundsPool_ = &world_->GetPool<BoundsRef>();
  ignorePool_ = &world_->GetPool<IgnoreSorting>();
}

void SpawnMoneySystem::Tick(platform::ecs::Systems& /*systems*/) {
  platform::Tweens* tweens = tweens_;
  // A missing service stops the timers as well, so batches stay pending instead of running down
  // without coins.
  if (tweens == nullptr || pools_ == nullptr || resources_ == nullptr) return;
  const float frameTime = engine_->GetTime().DeltaTime();
  for (const platform::ecs::Entity house : *houses_) {
    CanSpawnMoney& batch = spawnPool_->Get(house);
    batch.Timer += frameTime;
    // The timer restarts only after a successful throw, so a failed one is retried without a new
    // wait. At most one coin leaves per house and frame, and surplus time is dropped: a 0.6 second
    // frame with a 0.25 delay throws one coin and resets to 0.
    if (batch.Timer < batch.Delay || !Throw(*tweens, house)) continue;
    batch.SpawnCount -= 1;
    batch.Timer = 0.0f;
    // Ends the batch and lets HouseMoneyGenerationSystem time the house again. The batch reference
    // must not be used after this.
    if (batch.SpawnCount < 1) spawnPool_->Del(house);
  }
}

bool SpawnMoneySystem::Throw(platform::Tweens& tweens, platform::ecs::Entity house) {
  const House& authored = housePool_->Get(house);
  const platform::GameObject* from = authored.moneyGenerationPos.Get();
  brevix::BXPrefabSpawnSettings settings;
  if (from != nullptr) settings.Position = from->GetTransform().Position();
  settings.Rotation = platform::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  platform::GameObject* coin = nullptr;
  if (!pools_->Spawn(resources_->GetPrefab(BXTags::Resource_Money), settings, coin) || coin == nullptr) return false;

  ResourcesStack& stack = stackPool_->Get(house);
  platform::ecs::Entity entity{};
  if (!brevix::BXEntityMappingService::GetEntity(*coin, world_, entity)) {
    // Thrown anyway, so that a template without an entity cannot make the house throw for ever.
    if (!warned_) {
      warned_ = true;
      brevix::BXDebug::LogWarning("The money template \"{0}\" has no entity; its coins cannot join a pile",
                                  coin->Name());
    }
    return true;
  }
  // Without this mark the sort pass would put the coin straight on its cell and spoil the jump.
  ignorePool_->GetOrAdd(entity);
  const platform::ecs::PackedEntity handle = world_->PackEntity(entity);
  stack.resourcesList.push_back(handle);
  // Done before Fly, because the cell and the tweens are in the parent's local space.
  if (platform::GameObject* parent = stack.resourcesParent.Get()) coin->SetParent(parent, true);
  if (const AnimatorRef* animator = animatorPool_->Find(house); animator != nullptr && animator->instance) {
    animator->instance->SetTrigger(AnimatorHashStrings::Throw_Money_t);
  }
  const BoundsRef* bounds = boundsPool_->Find(entity);
  const int index = static_cast<int>(stack.resourcesList.size()) - 1;
  // The coin is already listed, so its index is the size minus one: the fifth coin gets index 4.
  // The cell size comes from the coin's own box, not from the first item's.
  Fly(tweens, *coin, handle, GetItemLocalPosition(stack, index, bounds != nullptr ? bounds->instance : brevix::Box{}));
  return true;
}

void SpawnMoneySystem::Fly(platform::Tweens& tweens, platform::GameObject& coin, platform::ecs::PackedEntity handle,
                           platform::Vec3 cell) {
  platform::Transform& transform = coin.GetTransform();
  // Scale and rotation are set to their starting values before their tweens begin. All three
  // tweens run together, and the jump's end alone marks the landing.
  transform.SetLocalScale(platform::Vec3(0.0f));
  tweens.Scale(transform, 1.0f, kGrowSeconds);
  transform.SetLocalRotation(RandomRotation(engine_->GetRandom()));
  tweens.LocalRotateQuaternion(transform, platform::Quat(1.0f, 0.0f, 0.0f, 0.0f), kTurnSeconds);
  platform::ecs::World* world = world_;
  // The callback holds the packed handle, not the coin, since the coin may be gone by then. The
  // world pointer is not tested, so the world must outlive the tween.
  tweens.LocalJump(transform, cell, kJumpPower, 1, kJumpSeconds).OnComplete([world, handle] { Land(world, handle); });
}

}  // namespace game
