#pragma once

#include "framework/entities/BXECSSystem.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftResource.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/InventoryResourceDropInProgress.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/Spawned.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform {
class Tweens;
}  // namespace platform

namespace game {

// What a token's landing reaches, captured when its throw starts: the tween
// engine runs the landing outside the system lists, possibly after the
// character, the building or the item is gone, so each is a packed handle
// tested for life when the token lands.
struct PayInTokenLanding {
  platform::ecs::World* world = nullptr;
  platform::ecs::PackedEntity character;
  platform::ecs::PackedEntity building;
  platform::ObjRef<platform::GameObject> itemObject;
  CraftResourcesService* resources = nullptr;
  const PlayerService* player = nullptr;
  brevix::IBXPoolsService* pools = nullptr;
  SaveService* save = nullptr;
  SaveControllerService* saveController = nullptr;

  // Pays the landed batch into the building, ends the character's request and puts the token away.
  void operator()() const;

 private:
  // Takes the units out of the wallet and writes the building's record with them, in one transaction: a
  // process killed before the frame's end then neither loses the units nor pays them twice.
  void MoveUnits(platform::ecs::Entity building, const UpgradableBuilding& paidInto, const brevix::BXTag& tag,
                 int units) const;
};

// Frame: throws each token just made onto the building its character pays
// into (0.2 s); its landing moves a batch of units from the wallet into the
// building's paid counts and ends the request, so that the next one can be
// made. A token whose character, request or building is gone ends its request
// and goes back to its pool: a building unloaded with its level never blocks
// paying elsewhere.
class ResourceDroppingSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  void Throw(platform::ecs::Entity item);

  brevix::IBXPoolsService* pools_ = nullptr;
  CraftResourcesService* resources_ = nullptr;
  const PlayerService* player_ = nullptr;
  SaveService* save_ = nullptr;
  SaveControllerService* saveController_ = nullptr;
  platform::ecs::World* world_ = nullptr;
  platform::ecs::Filter* items_ = nullptr;
  platform::ecs::Pool<CraftResource>* resourcePool_ = nullptr;
  platform::ecs::Pool<InventoryResourceDropStarted>* startedPool_ = nullptr;
  platform::ecs::Pool<InventoryResourceDropInProgress>* inProgressPool_ = nullptr;
  platform::ecs::Pool<IsDropping>* droppingPool_ = nullptr;
  platform::ecs::Pool<brevix::TransformRef>* transformPool_ = nullptr;
  platform::ecs::Pool<brevix::SceneObjectRef>* sceneObjectPool_ = nullptr;

  // Null without a tween engine: the effects are skipped.
  platform::Tweens* tweens_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
