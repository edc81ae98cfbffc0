/*
 * Turns changes in a point's health into looks, dropped items and the stump state. UpdatePoint
 * compares the parts for previousHP with those for currentHP, and the difference drives
 * ShowOnlyPart and SpawnItems; Deplete then takes over once no health is left. Whatever lowers
 * currentHP has to leave previousHP alone, because the loss is measured between the two.
 * CraftResourcePointEmpty is shared with RespawnCraftResourcePointSystem, which removes it after
 * the rise and so lets damage count again.
 */
#include "game/world/resources/UpdateCraftResourcePointSystem.h"

#include <algorithm>
#include <cstddef>

#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXEntityMappingService.h"
#include "game/world/resources/ResourcePointParts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

// Shows the part look of that index alone; an index outside the parts (none left) hides them all.
void ShowOnlyPart(const CraftResourcePoint& point, int index) {
  int part = 0;
  for (const platform::ObjRef<platform::GameObject>& graphic : point.resourcePointGraphicParts) {
    if (platform::GameObject* live = graphic.Get()) live->SetActive(part == index);
    // Counted for dead references too, so that the index keeps matching the position in the list.
    ++part;
  }
}

}  // namespace

const platform::Registered UpdateCraftResourcePointSystem::registration_ =
    platform::Reflect<UpdateCraftResourcePointSystem>("UpdateCraftResourcePointSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpdateCraftResourcePointSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  engine_ = &brevix::RequireEngineModule<platform::Engine>(container, "UpdateCraftResourcePointSystem");
  world_ = &systems.GetWorld();
  pools_ = container.Resolve<brevix::IBXPoolsService>();
  // Requiring NavMeshObstacleRef here lets Deplete call Get on the obstacle pool without a check;
  // a point without that component is not updated at all.
  points_ = &world_->Filter<CraftResourcePoint, NavMeshObstacleRef>().End();
  pointPool_ = &world_->GetPool<CraftResourcePoint>();
  emptyPool_ = &world_->GetPool<CraftResourcePointEmpty>();
  obstaclePool_ = &world_->GetPool<NavMeshObstacleRef>();
  transformPool_ = &world_->GetPool<brevix::TransformRef>();
  resourcePool_ = &world_->GetPool<CraftResource>();
  craftedPool_ = &world_->GetPool<IsCrafted>();
  destroyPool_ = &world_->GetPool<Destroy>();
}

void UpdateCraftResourcePointSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *points_) UpdatePoint(entity, pointPool_->Get(entity));
}

void UpdateCraftResourcePointSystem::UpdatePoint(platform::ecs::Entity entity, CraftResourcePoint& point) {
  const int partCount = static_cast<int>(point.resourcePointGraphicParts.size());
  const int previousParts = ResourcePointParts(point.previousHP, point.maxHP, partCount);
  const int currentParts = ResourcePointParts(point.currentHP, point.maxHP, partCount);
  // Runs before the stump check so that a rising point, still marked empty, gets its look back.
  // The index is one less than the part count: 3 parts show index 2, and 0 parts give -1, which
  // matches nothing.
  if (previousParts != currentParts) ShowOnlyPart(point, currentParts - 1);
  // A stump keeps the health it was felled at until it rises.
  if (emptyPool_->Has(entity)) return;
  // Negative when health went up, as after a respawn, and then nothing is dropped. Going from 3
  // parts to 1 loses 2, and with resourcesByPartCount at 4 that makes 8 items.
  const int lostParts = previousParts - currentParts;
  if (lostParts > 0) SpawnItems(entity, point, currentParts, lostParts * point.resourcesByPartCount);
  // Must follow the comparison above, otherwise the loss would come out as zero. It also comes
  // before Deplete, so the stump holds its emptied health in previousHP.
  point.previousHP = point.currentHP;
  // Written as a negated comparison, so a NaN health also counts as gone.
  if (!(point.currentHP > 0.0f)) Deplete(entity, point);
}

void UpdateCraftResourcePointSystem::SpawnItems(platform::ecs::Entity entity, const CraftResourcePoint& point,
                                                int currentParts, int count) {
  if (pools_ == nullptr || count <= 0) return;
  const brevix::TransformRef* pointTransform = transformPool_->Find(entity);
  const platform::Transform* pointLive = pointTransform != nullptr ? pointTransform->instance.Get() : nullptr;
  const platform::Vec3 pointPosition = pointLive != nullptr ? pointLive->Position() : platform::Vec3{0.0f};
  // The items leave from the highest look still standing (the last one when the point is felled).
  const auto from = static_cast<std::size_t>(std::max(currentParts, 1) - 1);
  // With 2 parts left this is index 1, with 0 left it is index 0. In the second case ShowOnlyPart
  // has already hidden the part, but its position can still be read.
  const platform::GameObject* graphic = point.resourcePointGraphicParts[from].Get();
  brevix::BXPrefabSpawnSettings settings;
  settings.Position = graphic != nullptr ? graphic->GetTransform().Position() : pointPosition;
  settings.Rotation = platform::Quat{1.0f, 0.0f, 0.0f, 0.0f};
  for (int made = 0; made < count; ++made) {
    platform::GameObject* object = nullptr;
    // A failed spawn is skipped and not retried, so fewer than count items may appear.
    if (!pools_->Spawn(point.resourcePrefab, settings, object) || object == nullptr) continue;
    platform::ecs::Entity item = 0;
    if (!brevix::BXEntityMappingService::GetEntity(*object, world_, item)) continue;
    // The drop-out lands at the point's own height.
    if (brevix::TransformRef* itemTransform = transformPool_->Find(item))
      itemTransform->InitialPosition = pointPosition;
    craftedPool_->GetOrAdd(item);
    const CraftResource* resource = resourcePool_->Find(item);
    // A destroyTime of zero or less sets no timed removal, and a Destroy already on the item keeps
    // its own delay.
    if (resource != nullptr && resource->destroyTime > 0.0f && !destroyPool_->Has(item)) {
      destroyPool_->Add(item).DelayTimer = resource->destroyTime;
    }
  }
}

void UpdateCraftResourcePointSystem::Deplete(platform::ecs::Entity entity, const CraftResourcePoint& point) {
  // Add relies on the mark being absent, which the early return for stumps in UpdatePoint ensures.
  CraftResourcePointEmpty& empty = emptyPool_->Add(entity);
  empty.respawnTimer = engine_->GetRandom().Range(point.minRespawnTime, point.maxRespawnTime);
  empty.respawnTimerEnds = false;
  if (platform::navigation::INavObstacle* obstacle = obstaclePool_->Get(entity).instance.Get()) {
    obstacle->SetObstacleEnabled(false);
  }
  // The part looks are hidden by now if the last part was lost this frame, so the stump takes
  // their place. RespawnCraftResourcePointSystem hides it again when the rise ends.
  if (platform::GameObject* stump = point.resourcePointBaseGraphic.Get()) stump->SetActive(true);
}

}  // namespace game
