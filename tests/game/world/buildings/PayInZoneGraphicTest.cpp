/*
 * Checks the graphic of a building's interaction zone, which shows what the next level still
 * costs. One system runs each frame: it decides whether the zone object is active and, if so,
 * fills the counter lines and progress bars from the building's prices and paid counts. Tests set
 * up the building, run a frame and read the objects back through View and bars_. The parameterised
 * tests start from values the system would not produce itself, so an element it left alone can be
 * told from one it wrote.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/GameTaskService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveControllerService.h"
#include "game/world/buildings/UpdateUpgradableBuildingInteractionZoneGraphicSystem.h"
#include "game/world/components/EnergyLimit.h"
#include "game/world/components/InteractionZoneGraphic.h"
#include "game/world/components/StationWheel.h"
#include "game/world/components/UpgradableBuilding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {
namespace {

using brevix::BXTag;

// One counter line as the player sees it: hidden, or a number or a tick.
struct LineView {
  bool shown = false;
  std::string number;  // "" while the tick shows instead
  friend bool operator==(const LineView&, const LineView&) = default;
};
// Found by the test library through argument lookup, so a failed comparison prints "hidden",
// "tick" or the number instead of raw bytes.
void PrintTo(const LineView& line, std::ostream* out) {
  *out << (!line.shown ? "hidden" : line.number.empty() ? "tick" : line.number);
}

// Prices and payments for one frame, with what the lines and bars must then show. A bar expected
// at 0.5 is one the system must not touch, since the test sets every bar to 0.5 beforehand.
struct CounterCase {
  std::string name;
  std::vector<UpgradePriceData> prices;  // of level 1
  std::vector<std::pair<BXTag, int>> paid;
  std::vector<LineView> lines;  // wood, rock, money
  std::vector<float> bars;      // three bars
};
void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

// Sets the two fields by name and leaves the others of the price entry at their defaults.
UpgradePriceData Price(const BXTag& tag, int price) {
  UpgradePriceData data;
  data.resourceTag = tag;
  data.price = price;
  return data;
}

// A building of three levels whose zone has wood, rock and money lines and three bars.
class PayInZoneFixture : public WorldFixture, public game::testing::StoreFixture {
 protected:
  PayInZoneFixture() {
    // The player's progress holds the energy that the zone's limit is compared with. It has to be
    // bound before Inject, which hands the services out.
    player_ = game::testing::BindPlayerProgress(Container(), Save());
    Container().Inject();
    AddList<UpdateUpgradableBuildingInteractionZoneGraphicSystem>(ListStage::Frame);

    building_ = NewEntity();
    World().GetPool<UpgradableBuilding>().Add(building_).upgradesData.resize(3);
    zone_ = &engine.CreateGameObject("Zone");
    // Starts hidden, so finding the zone active later shows that the system turned it on.
    zone_->SetActive(false);
    InteractionZoneGraphic& graphic = World().GetPool<InteractionZoneGraphic>().Add(building_);
    graphic.interactionZoneObject = zone_;
    for (const BXTag& tag : {BXTags::Resource_Wood, BXTags::Resource_Rock, BXTags::Resource_Money}) {
      InteractionZoneResourceCounterData line;
      line.resourceTag = tag;
      platform::GameObject& container = engine.CreateGameObject("Line", *zone_);
      line.resourceCounterContainer = &container;
      line.markIcon = &engine.CreateGameObject("Tick", container);
      line.counter = &engine.CreateGameObject("Number", container).AddBehaviour<platform::ui::Text>();
      graphic.resourceCounters.push_back(line);
      // Kept here as well as in the component, so a test can shorten the component's list and
      // still reach every bar.
      bars_.push_back(&engine.CreateGameObject("Bar", *zone_).AddBehaviour<platform::ui::Image>());
      graphic.resourceProgressBarImage.emplace_back(bars_.back());
    }
  }

  UpgradableBuilding& Building() const { return World().GetPool<UpgradableBuilding>().Get(building_); }
  // The level is the one being bought, so a building at level 0 is charged the prices set for
  // level 1.
  void SetPrices(int level, std::vector<UpgradePriceData> prices) {
    Building().upgradesData[static_cast<std::size_t>(level)].upgradePricesData = std::move(prices);
  }
  [[nodiscard]] const InteractionZoneResourceCounterData& Line(std::size_t j) const {
    return World().GetPool<InteractionZoneGraphic>().Get(building_).resourceCounters[j];
  }
  // Reads a line back as the player would see it. A hidden container is reported at once, because
  // the state of its children does not matter then. Otherwise exactly one of number and tick must
  // be active, and the text counts only while the number shows.
  [[nodiscard]] LineView View(std::size_t j) const {
    const InteractionZoneResourceCounterData& line = Line(j);
    LineView view;
    view.shown = line.resourceCounterContainer->ActiveSelf();
    if (!view.shown) return view;
    const bool number = line.counter->GetGameObject().ActiveSelf();
    EXPECT_NE(number, line.markIcon->ActiveSelf()) << "line " << j << ": a number or a tick, never both";
    if (number) view.number = line.counter->GetText();
    return view;
  }

  std::shared_ptr<PlayerService> player_;
  platform::ecs::Entity building_ = -1;
  platform::GameObject* zone_ = nullptr;
  std::vector<platform::ui::Image*> bars_;
};

class CounterLinesTest : public PayInZoneFixture, public ::testing::WithParamInterface<CounterCase> {};

// Lines show price minus paid, or a tick once that is 0 or less. Bars show paid divided by price,
// held at 1.
TEST_P(CounterLinesTest, EachLineShowsWhatIsStillOwedOrATickAndItsBarTheSharePaid) {
  SetPrices(1, GetParam().prices);
  for (const auto& [tag, count] : GetParam().paid) Building().currentResourceCounts[tag] = count;
  // A value that no case produces as a share, which marks the bars that were not written.
  for (platform::ui::Image* bar : bars_) bar->SetFillAmount(0.5f);
  Frames(1);
  EXPECT_TRUE(zone_->ActiveSelf());
  for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(View(j), GetParam().lines[j]) << "line " << j;
  for (std::size_t j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(bars_[j]->FillAmount(), GetParam().bars[j]) << "bar " << j;
}

const BXTag& kWood = BXTags::Resource_Wood;
const BXTag& kRock = BXTags::Resource_Rock;
const LineView kHidden{false, ""};
// An empty number on a shown line stands for the tick, as in View.
const LineView kTick{true, ""};
LineView Owed(int owed) { return {true, std::to_string(owed)}; }

// With 4 of 10 wood paid, the line shows 6 and the bar 0.4. A surplus of 13 against 10 still gives
// a full bar, and a price of 0 counts as paid without a division by zero. A single entry drives
// all three bars, so 5 of 20 rock puts each at 0.25. An entry without a tag is matched by every
// line with that line's own count: 8 less 2 wood is 6, less 8 rock is a tick, and less no money is
// 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterLinesTest,
    ::testing::Values(
        CounterCase{
            "NothingPaid", {Price(kWood, 10), Price(kRock, 10)}, {}, {Owed(10), Owed(10), kHidden}, {0.0f, 0.0f, 0.5f}},
        CounterCase{"PartlyPaid",
                    {Price(kWood, 10), Price(kRock, 20)},
                    {{kWood, 4}, {kRock, 5}},
                    {Owed(6), Owed(15), kHidden},
                    {0.4f, 0.25f, 0.5f}},
        CounterCase{"PaidShowsTheTick",
                    {Price(kWood, 10), Price(kRock, 10)},
                    {{kWood, 10}},
                    {kTick, Owed(10), kHidden},
                    {1.0f, 0.0f, 0.5f}},
        CounterCase{"ASurplusShowsTheTickAndAFullBar",
                    {Price(kWood, 10), Price(kRock, 10)},
                    {{kWood, 13}},
                    {kTick, Owed(10), kHidden},
                    {1.0f, 0.0f, 0.5f}},
        CounterCase{"OneEntryFillsEveryBar",
                    {Price(kRock, 20)},
                    {{kRock, 5}},
                    {kHidden, Owed(15), kHidden},
                    {0.25f, 0.25f, 0.25f}},
        CounterCase{"AnEntryWithoutATagMatchesEveryLine",
                    {Price(BXTag{}, 8)},
                    {{kWood, 2}, {kRock, 8}},
                    {Owed(6), kTick, Owed(8)},
                    {0.0f, 0.0f, 0.0f}},
        CounterCase{
            "AFreeEntryIsPaid", {Price(kWood, 0), Price(kRock, 5)}, {}, {kTick, Owed(5), kHidden}, {1.0f, 0.0f, 0.5f}},
        CounterCase{
            "AnEmptyPriceListHidesEveryLine", {}, {{kWood, 3}}, {kHidden, kHidden, kHidden}, {0.5f, 0.5f, 0.5f}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

// A tick is not final. After the level is bought, the same line has to hide its tick and show a
// number for the new price.
TEST_F(PayInZoneFixture, TheNextLevelsPriceBringsTheNumberBackForAResourceAlreadyPaid) {
  SetPrices(1, {Price(kWood, 5)});
  SetPrices(2, {Price(kWood, 20)});
  Building().currentResourceCounts[kWood] = 5;
  Frames(1);
  ASSERT_EQ(View(0), kTick);
  // Does by hand what buying the level would do: the level rises and the 5 paid are used up.
  Building().currentLevel = 1;
  Building().currentResourceCounts[kWood] = 0;
  Frames(1);
  EXPECT_EQ(View(0), Owed(20));
}

// Lines and bars are separate lists and may differ in length. With one bar for three lines, the
// rock line must still show 10 less 5, and the remaining bar must show wood's share of 0.
TEST_F(PayInZoneFixture, MoreBarsThanLinesOrFewerAreNeverReadPastTheirEnd) {
  SetPrices(1, {Price(kWood, 10), Price(kRock, 10), Price(BXTags::Resource_Money, 10)});
  World().GetPool<InteractionZoneGraphic>().Get(building_).resourceProgressBarImage.resize(1);
  Building().currentResourceCounts[kRock] = 5;
  Frames(1);
  EXPECT_EQ(View(1), Owed(5));
  EXPECT_FLOAT_EQ(bars_[0]->FillAmount(), 0.0f);
}

// One state of the building and whether its zone must be open. An empty limit means that no
// EnergyLimit component is added, which differs from a limit of 0.
struct ClosedCase {
  std::string name;
  int level = 0;
  bool wheel = false;
  std::optional<int> limit;
  bool open = false;
};
void PrintTo(const ClosedCase& c, std::ostream* out) { *out << c.name; }

class ZoneOpenTest : public PayInZoneFixture, public ::testing::WithParamInterface<ClosedCase> {};

// A closed zone is hidden and its lines are not updated, so old text stays until it opens again.
TEST_P(ZoneOpenTest, TheZoneShowsOnlyWhilePaymentIsPossibleAndLeavesItsLinesAloneOtherwise) {
  SetPrices(1, {Price(kWood, 10)});
  // Level 2 has a price too, so a case at level 1 is open because there is something left to pay.
  SetPrices(2, {Price(kWood, 10)});
  Building().currentLevel = GetParam().level;
  if (GetParam().wheel) World().GetPool<StationWheel>().Add(building_);
  if (GetParam().limit) World().GetPool<EnergyLimit>().Add(building_).energyLimitValue = *GetParam().limit;
  player_->SetCurrentEnergyCount(2);
  // Serves as a marker: any update of the line replaces it with the owed amount.
  Line(0).counter->SetText("untouched");
  Frames(1);
  EXPECT_EQ(zone_->ActiveSelf(), GetParam().open);
  // Compares two truths: the marker must survive exactly when the zone is closed.
  EXPECT_EQ(Line(0).counter->GetText() == "untouched", !GetParam().open);
}

// Three levels make index 2 the last, so levels 2 and 7 have nothing left to buy. A wheel at level
// 0 is closed but opens once built. The player has 2 energy, which falls short of a limit of 3 and
// meets a limit of 2.
INSTANTIATE_TEST_SUITE_P(Cases, ZoneOpenTest,
                         ::testing::Values(ClosedCase{"Unbuilt", 0, false, std::nullopt, true},
                                           ClosedCase{"Built", 1, false, std::nullopt, true},
                                           ClosedCase{"AtTheLastLevel", 2, false, std::nullopt, false},
                                           ClosedCase{"PastTheLastLevel", 7, false, std::nullopt, false},
                                           ClosedCase{"ANegativeLevel", -1, false, std::nullopt, false},
                                           ClosedCase{"AnUnbuiltWheel", 0, true, std::nullopt, false},
                                           ClosedCase{"ABuiltWheel", 1, true, std::nullopt, true},
                                           ClosedCase{"EnergyBelowTheLimit", 0, false, 3, false},
                                           ClosedCase{"EnergyAtTheLimit", 0, false, 2, true}),
                         [](const ::testing::TestParamInfo<ClosedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game::world_test
