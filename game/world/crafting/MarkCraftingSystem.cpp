/*
 * Works from points to characters: Tick passes over points whose tool level is not positive,
 * MarkCharacters resolves the characters listed in a point's zone, and StartCrafting adds
 * IsCrafting and sets the tool models on first contact. Nothing is removed here, so a point stays
 * in a character's list until other code takes it out.
 */
#include "game/world/crafting/MarkCraftingSystem.h"

#include <algorithm>

#include "framework/core/tags/HasTag.h"
#include "platform/core/GameObject.h"

namespace game {

const platform::Registered MarkCraftingSystem::registration_ =
    platform::Reflect<MarkCraftingSystem>("MarkCraftingSystem").Base<brevix::BXECSSystem>().Register();

void MarkCraftingSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  points_ = &world_->Filter<CraftResourcePoint, CanInteract>().End();
  pointPool_ = &world_->GetPool<CraftResourcePoint>();
  interactPool_ = &world_->GetPool<CanInteract>();
  canCraftPool_ = &world_->GetPool<CanCraft>();
  craftingPool_ = &world_->GetPool<IsCrafting>();
}

void MarkCraftingSystem::Tick(platform::ecs::Systems& /*systems*/) {
  if (playerService_ == nullptr) return;
  for (const platform::ecs::Entity point : *points_) {
    // The level belongs to the player service and not to a character, so 0 or less skips the point
    // for everyone in its zone.
    if (playerService_->GetCraftToolLevel(pointPool_->Get(point).craftToolTag) <= 0) continue;
    MarkCharacters(point);
  }
}

void MarkCraftingSystem::MarkCharacters(platform::ecs::Entity point) {
  const CraftResourcePoint& resourcePoint = pointPool_->Get(point);
  const platform::ecs::PackedEntity pointHandle = world_->PackEntity(point);
  for (const platform::ecs::PackedEntity handle : interactPool_->Get(point).InteractingPackedEntity) {
    const auto character = platform::ecs::Unpack(world_, handle);
    if (!character || !canCraftPool_->Has(*character)) continue;
    // The component has to exist before the Get below, which takes a reference into it.
    if (!craftingPool_->Has(*character)) StartCrafting(*character, resourcePoint);
    auto& listed = craftingPool_->Get(*character).craftResourceGroupPackedEntities;
    // The same pair comes round on each tick spent in the zone; without the search the list would
    // grow every time.
    if (std::find(listed.begin(), listed.end(), pointHandle) == listed.end()) listed.push_back(pointHandle);
  }
}

// The tool model is chosen here only: a character that also enters a point of
// another tool while working keeps the model it took first.
void MarkCraftingSystem::StartCrafting(platform::ecs::Entity character, const CraftResourcePoint& point) {
  craftingPool_->Add(character);
  for (const CraftToolGraphicData& tool : canCraftPool_->Get(character).craftToolGraphicsData) {
    platform::GameObject* graphic = tool.graphic.Get();
    if (graphic == nullptr) continue;
    // Models that do not match are switched off as well, so one left active from earlier work
    // disappears.
    graphic->SetActive(brevix::BXExtensions::HasTag(tool.craftToolTag, point.craftToolTag));
  }
}

}  // namespace game
