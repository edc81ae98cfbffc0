/*
 * Checks each portal that has admissions, and for a built one broadcasts the next-level event once
 * per living admitted entity. Nothing here records that an announcement was made, so it repeats
 * each tick while the conditions hold. Without an events service Tick does nothing.
 */
#include "game/world/lift/PortalSystem.h"

#include "framework/entities/BXEntityMappingService.h"
#include "game/data/generated/BXEvents.h"
#include "platform/core/GameObject.h"

namespace game {

const platform::Registered PortalSystem::registration_ =
    platform::Reflect<PortalSystem>("PortalSystem").Base<brevix::BXECSSystem>().Register();

void PortalSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  events_ = container.Resolve<brevix::IBXEventsService>();
  portals_ = &world_->Filter<Portal, CanInteract>().End();
  portalPool_ = &world_->GetPool<Portal>();
  interactPool_ = &world_->GetPool<CanInteract>();
  buildingPool_ = &world_->GetPool<UpgradableBuilding>();
  builtPool_ = &world_->GetPool<IsBuildingEvent>();
}

void PortalSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (events_ == nullptr) return;
  for (const platform::ecs::Entity entity : *portals_) {
    if (!IsBuilt(portalPool_->Get(entity))) continue;
    int alive = 0;
    for (const platform::ecs::PackedEntity handle : interactPool_->Get(entity).InteractingPackedEntity) {
      // Admitted handles can outlive their entities, so only live ones count: three handles with
      // one dead give two broadcasts, and all dead give none.
      if (platform::ecs::IsAlive(world_, handle)) ++alive;
    }
    // Counted first: a listener may change the zone's admissions while it is told.
    for (int i = 0; i < alive; ++i) events_->Broadcast(BXEvents::Other_Next_Level);
  }
}

bool PortalSystem::IsBuilt(const Portal& portal) const {
  const platform::GameObject* object = portal.upgradableBuildingObject.Get();
  platform::ecs::Entity building{};
  // A missing object or one not mapped to an entity counts as not built, which keeps the portal
  // silent.
  if (object == nullptr || !brevix::BXEntityMappingService::GetEntity(*object, world_, building)) return false;
  const UpgradableBuilding* upgradable = buildingPool_->Find(building);
  // The level alone is not enough; the building must also carry IsBuildingEvent.
  return upgradable != nullptr && upgradable->currentLevel >= 1 && builtPool_->Has(building);
}

}  // namespace game
