/*
 * Redraws the pay-in zones each tick from the current building and player state, with nothing
 * remembered from the frame before. Tick asks the shared IsOpenForPayment rule whether a zone is
 * open, shows or hides the zone object to match, and goes on to the counters only for an open one.
 * ShowCounters pairs each counter line with a price entry of the next level by tag, then sets its
 * text, mark and bars from the price and the paid count.
 */
#include "game/world/buildings/UpdateUpgradableBuildingInteractionZoneGraphicSystem.h"

#include <algorithm>
#include <string>

#include "framework/core/tags/HasTag.h"
#include "game/world/buildings/UpgradeRules.h"
#include "game/world/components/ObjectVisibility.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Looks the count up without inserting, unlike Extensions::GetCurrentResourceCount, so drawing
// leaves the building unchanged; a tag never paid reads as 0.
int PaidCount(const UpgradableBuilding& building, const brevix::BXTag& tag) {
  const auto paid = building.currentResourceCounts.find(tag);
  return paid != building.currentResourceCounts.end() ? paid->second : 0;
}

// The share of a price paid, within [0, 1]; a free entry counts as paid.
float Fill(int paid, int price) {
  // The test also keeps a zero price out of the division below, where 3 paid of 4 gives 0.75 and 6
  // of 4 is held at 1.
  if (price <= 0) return 1.0f;
  return std::clamp(static_cast<float>(paid) / static_cast<float>(price), 0.0f, 1.0f);
}

void SetFill(const platform::ObjRef<platform::ui::Image>& image, float fill) {
  if (platform::ui::Image* bar = image.Get()) bar->SetFillAmount(fill);
}

}  // namespace

const platform::Registered UpdateUpgradableBuildingInteractionZoneGraphicSystem::registration_ =
    platform::Reflect<UpdateUpgradableBuildingInteractionZoneGraphicSystem>(
        "UpdateUpgradableBuildingInteractionZoneGraphicSystem")
        .Base<brevix::BXECSSystem>()
        .Register();

void UpdateUpgradableBuildingInteractionZoneGraphicSystem::Setup(platform::ecs::Systems& systems,
                                                                 brevix::IBXContainer& container) {
  platform::ecs::World& world = systems.GetWorld();
  playerService_ = container.Resolve<PlayerService>();
  buildings_ = &world.Filter<UpgradableBuilding, InteractionZoneGraphic>().End();
  buildingPool_ = &world.GetPool<UpgradableBuilding>();
  graphicPool_ = &world.GetPool<InteractionZoneGraphic>();
  wheelPool_ = &world.GetPool<StationWheel>();
  limitPool_ = &world.GetPool<EnergyLimit>();
}

void UpdateUpgradableBuildingInteractionZoneGraphicSystem::Tick(platform::ecs::Systems& /*systems*/) {
  for (const platform::ecs::Entity entity : *buildings_) {
    const UpgradableBuilding& building = buildingPool_->Get(entity);
    const InteractionZoneGraphic& graphic = graphicPool_->Get(entity);
    const bool open = TakesPayment(entity, building);
    SetShown(graphic.interactionZoneObject.Get(), open);
    if (open) ShowCounters(building, graphic);
  }
}

bool UpdateUpgradableBuildingInteractionZoneGraphicSystem::TakesPayment(platform::ecs::Entity entity,
                                                                        const UpgradableBuilding& building) const {
  // Without a player service the energy counts as 0: a building with a limit above 0 stays closed,
  // while one without a limit can still open.
  const int energy = playerService_ != nullptr ? playerService_->GetCurrentEnergyCount() : 0;
  return IsOpenForPayment(building, wheelPool_->Has(entity), limitPool_->Find(entity), energy);
}

void UpdateUpgradableBuildingInteractionZoneGraphicSystem::ShowCounters(const UpgradableBuilding& building,
                                                                        const InteractionZoneGraphic& graphic) const {
  const std::span<const UpgradePriceData> prices = NextLevelPrices(building);
  const auto& bars = graphic.resourceProgressBarImage;
  for (std::size_t j = 0; j < graphic.resourceCounters.size(); ++j) {
    const InteractionZoneResourceCounterData& line = graphic.resourceCounters[j];
    const auto entry = std::find_if(prices.begin(), prices.end(), [&line](const UpgradePriceData& price) {
      return brevix::BXExtensions::HasTag(price.resourceTag, line.resourceTag);
    });
    if (entry == prices.end()) {
      SetShown(line.resourceCounterContainer.Get(), false);
      continue;
    }
    const int paid = PaidCount(building, line.resourceTag);
    // A surplus (owed below 0) counts as paid, as it does for the upgrade itself.
    const int owed = entry->price - paid;
    platform::ui::Text* counter = line.counter.Get();
    SetShown(counter != nullptr ? &counter->GetGameObject() : nullptr, owed > 0);
    SetShown(line.markIcon.Get(), owed <= 0);
    // With a price of 10 and 4 paid the text reads 6 and the fill is 0.4; at 0 or less the text is
    // set too, but its object is hidden in favour of the mark.
    if (counter != nullptr) counter->SetText(std::to_string(owed));
    const float fill = Fill(paid, entry->price);
    // A single priced resource drives all the bars; with more, bar j belongs to counter line j,
    // and a line without a bar at its index gets only its text and mark.
    if (prices.size() == 1) {
      for (const auto& bar : bars) SetFill(bar, fill);
    } else if (j < bars.size()) {
      SetFill(bars[j], fill);
    }
    // Brings back a line that was hidden while an earlier level did not price its resource.
    SetShown(line.resourceCounterContainer.Get(), true);
  }
}

}  // namespace game
