/*
 * Turns each hit event of a crafting character into hit power on the points it works, then removes
 * the event.
 */
#include "game/world/crafting/CraftHitSystem.h"

namespace game {

const platform::Registered CraftHitSystem::registration_ =
    platform::Reflect<CraftHitSystem>("CraftHitSystem").Base<brevix::BXECSSystem>().Register();

void CraftHitSystem::Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) {
  world_ = &systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  vibrationsService_ = container.Resolve<VibrationsService>();
  // Requiring IsCrafting keeps an early event pending until crafting starts.
  characters_ = &world_->Filter<IsCrafting, CanCraft, CraftHitEvent>().End();
  craftingPool_ = &world_->GetPool<IsCrafting>();
  hitEventPool_ = &world_->GetPool<CraftHitEvent>();
  pointPool_ = &world_->GetPool<CraftResourcePoint>();
  getHitPool_ = &world_->GetPool<GetCraftHit>();
}

void CraftHitSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity character : *characters_) {
    HitPoints(character);
    // Removed after the points are hit, so one swing counts once; it goes even when no point was
    // hit.
    hitEventPool_->Del(character);
  }
}

void CraftHitSystem::HitPoints(platform::ecs::Entity character) {
  if (playerService_ == nullptr) return;
  for (const platform::ecs::PackedEntity handle : craftingPool_->Get(character).craftResourceGroupPackedEntities) {
    const auto point = platform::ecs::Unpack(world_, handle);
    // A handle may outlive its entity, or the entity may have lost its point component.
    if (!point || !pointPool_->Has(*point)) continue;
    const brevix::BXTag& tool = pointPool_->Get(*point).craftToolTag;
    const int level = playerService_->GetCraftToolLevel(tool);
    // Adds to a pending hit instead of replacing it: powers 2 and 3 on one point raise hitPower by
    // 5.
    getHitPool_->GetOrAdd(*point).hitPower += playerService_->GetCraftToolUpgradeData(tool, level).HitPower();
    if (vibrationsService_ != nullptr) vibrationsService_->PlayVibro(platform::HapticPreset::SoftImpact);
  }
}

}  // namespace game
