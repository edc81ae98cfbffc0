#include "game/automation/MilestoneWatcher.h"

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/entities/IBXWorldsService.h"
#include "game/data/generated/BXEvents.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/world/components/Elevator.h"
#include "game/world/components/IsBuildingEvent.h"
#include "game/world/components/ResourceConverter.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/core/Engine.h"

namespace game {

std::string_view MilestoneName(Milestone milestone) {
  switch (milestone) {
    case Milestone::FirstWood: return "first-wood";
    case Milestone::SellerBuilt: return "seller-built";
    case Milestone::LiftRidden: return "lift-ridden";
    case Milestone::PortalReached: return "portal-reached";
  }
  return "unknown";
}

MilestoneWatcher::MilestoneWatcher(platform::Engine& engine, Reached reached) : reached_(std::move(reached)) {
  // After the frame's systems and the graphs, before the frame is drawn.
  graphsStage_ = engine.AddStageHandler(platform::Stage::Graphs, [this] { Watch(); });
}

void MilestoneWatcher::Report(Milestone milestone) {
  if (seen_[Index(milestone)]) return;
  seen_[Index(milestone)] = true;
  if (reached_) reached_(milestone);
}

void MilestoneWatcher::Watch() {
  brevix::IBXContainer* container = brevix::BXContextRoot::Container();
  if (container == nullptr) return;
  // The portal tells of itself on every frame the player stands in it; the first is the one.
  if (!portal_.IsActive()) {
    if (auto* events = container->Resolve<brevix::IBXEventsService>()) {
      portal_ = events->AddScopedListener<>(BXEvents::Other_Next_Level,
                                            [this](const brevix::BXEvent&) { Report(Milestone::PortalReached); });
    }
  }
  if (const auto* wallet = container->Resolve<CraftResourcesService>()) {
    // A rise, not a count: a run on saved progress may start with wood in the backpack.
    const int wood = wallet->GetResourceCount(BXTags::Resource_Wood);
    if (wood_ && wood > *wood_) Report(Milestone::FirstWood);
    wood_ = wood;
  }
  auto* worlds = container->Resolve<brevix::IBXWorldsService>();
  if (worlds == nullptr) return;
  platform::ecs::World& world = worlds->Default();
  if (!Seen(Milestone::SellerBuilt) && SellerBuilt(world)) Report(Milestone::SellerBuilt);
  if (RiddenUp(world)) Report(Milestone::LiftRidden);
}

bool MilestoneWatcher::SellerBuilt(platform::ecs::World& world) const {
  const auto* built = world.FindPool<IsBuildingEvent>();
  if (built == nullptr) return false;
  const auto& buildings = world.GetPool<UpgradableBuilding>();
  for (const platform::ecs::Entity seller : world.Filter<ResourceConverter, UpgradableBuilding>().End()) {
    if (buildings.Get(seller).currentLevel >= 1 && built->Has(seller)) return true;
  }
  return false;
}

bool MilestoneWatcher::RiddenUp(platform::ecs::World& world) {
  auto& lifts = world.GetPool<Elevator>();
  if (riding_) {
    const platform::ecs::Entity lift = *riding_;
    if (lifts.Has(lift) && platform::ecs::IsAlive(&world, lifts.Get(lift).movedCharacterPackedEntity)) return false;
    // The ride ends on the frame the lift lets go of its rider; it went up when the lift is up after it.
    riding_.reset();
    return lifts.Has(lift) && lifts.Get(lift).isUp;
  }
  for (const platform::ecs::Entity lift : world.Filter<Elevator>().End()) {
    if (platform::ecs::IsAlive(&world, lifts.Get(lift).movedCharacterPackedEntity)) riding_ = lift;
  }
  return false;
}

}  // namespace game
