/*
 * Turns a character's drop request into an item in the scene, ready to be thrown. Tick visits
 * characters that have both CanDropResource and IsDropping, and SpawnToken serves those whose
 * request has no item yet. The request's resourceSpawned flag prevents a second item, and the
 * InventoryResourceDropStarted put on the item points back to the character, through which the
 * throw finds the request.
 */
#include "game/world/buildings/CharacterDropResourceSystem.h"

#include "framework/core/context/BXDebug.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/ReferenceComponents.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

constexpr float kTokenVibrationInterval = 0.5f;

}  // namespace

const platform::Registered CharacterDropResourceSystem::registration_ =
    platform::Reflect<CharacterDropResourceSystem>("CharacterDropResourceSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void CharacterDropResourceSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  pools_ = container.Resolve<brevix::IBXPoolsService>();
  resources_ = container.Resolve<CraftResourcesService>();
  vibrations_ = container.Resolve<VibrationsService>();
  characters_ = &world_->Filter<CanDropResource, IsDropping>().End();
  canDropPool_ = &world_->GetPool<CanDropResource>();
  droppingPool_ = &world_->GetPool<IsDropping>();
  startedPool_ = &world_->GetPool<InventoryResourceDropStarted>();
  sceneObjectPool_ = &world_->GetPool<brevix::SceneObjectRef>();
}

void CharacterDropResourceSystem::Tick(platform::ecs::Systems& /*systems*/) {
  // Without pools or resource records no item can be made. The vibration service is optional and
  // is tested where it is used.
  if (pools_ == nullptr || resources_ == nullptr) return;
  for (const platform::ecs::Entity character : *characters_) {
    if (!droppingPool_->Get(character).resourceSpawned) SpawnToken(character);
  }
}

void CharacterDropResourceSystem::SpawnToken(platform::ecs::Entity character) {
  IsDropping& request = droppingPool_->Get(character);
  const CraftResourceData* record = resources_->GetCraftResourceData(request.resourceTag);
  if (record == nullptr) {
    // The warning reads the tag out of the request, so it has to come before Del removes that
    // request.
    brevix::BXDebug::LogWarning("No resource record for \"{0}\": nothing of it can be paid in",
                                request.resourceTag.Name());
    droppingPool_->Del(character);
    return;
  }
  // Without its drop point the character pays from where it stands.
  const platform::GameObject* origin = canDropPool_->Get(character).dropPoint.Get();
  if (origin == nullptr) {
    const brevix::SceneObjectRef* own = sceneObjectPool_->Find(character);
    origin = own != nullptr ? own->instance.Get() : nullptr;
  }
  brevix::BXPrefabSpawnSettings settings;
  if (origin != nullptr) settings.Position = origin->GetTransform().Position();
  settings.Rotation = platform::IdentityRotation();
  platform::GameObject* token = nullptr;
  // A failed spawn leaves the request in place with resourceSpawned still false, so the next tick
  // tries again.
  if (!pools_->Spawn(record->ItemTemplate(), settings, token) || token == nullptr) return;
  request.resourceSpawned = true;

  platform::ecs::Entity item{};
  if (!brevix::BXEntityMappingService::GetEntity(*token, world_, item)) {
    brevix::BXDebug::LogWarning(token, "Paid item \"{0}\" has no entity: it cannot be thrown", token->Name());
    // The request is already flagged as spawned here. If it stayed, it would wait for an item that
    // no longer exists and no new one would be made for it.
    pools_->Despawn(token);
    droppingPool_->Del(character);
    return;
  }
  // An item that is already marked keeps the character it points to and plays no second vibration.
  if (startedPool_->Has(item)) return;
  startedPool_->Add(item).characterPackedEntity = world_->PackEntity(character);
  if (vibrations_ != nullptr) vibrations_->PlayVibro(platform::HapticPreset::Selection, kTokenVibrationInterval);
}

}  // namespace game
