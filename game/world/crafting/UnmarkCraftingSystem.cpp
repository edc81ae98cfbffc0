/*
 * Goes over the entities with IsCrafting, collects the listed points that no longer count, erases
 * them and drops the component once its list is empty. IsCraftingActive decides: the point must
 * not be marked empty, must have CanInteract and must list the character there. The remove list is
 * a member shared by all characters, so Unmark has to leave it empty for the next one.
 */
#include "game/world/crafting/UnmarkCraftingSystem.h"

#include <algorithm>

namespace game {

const platform::Registered UnmarkCraftingSystem::registration_ =
    platform::Reflect<UnmarkCraftingSystem>("UnmarkCraftingSystem").Base<brevix::BXECSSystem>().Register();

void UnmarkCraftingSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& /*container*/) {
  world_ = &systems.GetWorld();
  characters_ = &world_->Filter<IsCrafting>().End();
  craftingPool_ = &world_->GetPool<IsCrafting>();
  interactPool_ = &world_->GetPool<CanInteract>();
  emptyPool_ = &world_->GetPool<CraftResourcePointEmpty>();
}

void UnmarkCraftingSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity character : *characters_) Unmark(character);
}

bool UnmarkCraftingSystem::IsCraftingActive(platform::ecs::Entity character, platform::ecs::Entity point) const {
  if (emptyPool_->Has(point)) return false;
  const CanInteract* interact = interactPool_->Find(point);
  if (interact == nullptr) return false;
  return interact->InteractingPackedEntity.Contains(world_->PackEntity(character));
}

void UnmarkCraftingSystem::Unmark(platform::ecs::Entity character) {
  auto& listed = craftingPool_->Get(character).craftResourceGroupPackedEntities;
  // A point whose entity is gone can never be worked again; kept, it would
  // keep the character swinging at nothing for ever.
  for (const platform::ecs::PackedEntity handle : listed) {
    const auto point = platform::ecs::Unpack(world_, handle);
    // Handles are only collected here, since erasing from the vector would invalidate the
    // iterators of this loop.
    if (!point || !IsCraftingActive(character, *point)) _craftResourcePointsRemoveList.push_back(handle);
  }
  for (const platform::ecs::PackedEntity handle : _craftResourcePointsRemoveList) {
    const auto found = std::find(listed.begin(), listed.end(), handle);
    if (found != listed.end()) listed.erase(found);
  }
  _craftResourcePointsRemoveList.clear();
  // Del comes last because `listed` refers into the component it removes.
  if (listed.empty()) craftingPool_->Del(character);
}

}  // namespace game
