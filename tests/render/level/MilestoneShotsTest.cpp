#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "game/automation/MilestoneWatcher.h"
#include "platform/render/gl/Image.h"
#include "tests/app/ProgramRun.h"
#include "tests/render/GamePicture.h"
#include "tests/render/XvfbDisplay.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using app::testing::ProgramRun;
using app::testing::Quoted;

bool IsPortalRing(glm::u8vec4 p) { return p.r > p.g + 40 && p.b > p.r + 50 && p.b > 150; }

// What a milestone's screenshot shows in one region of the 540 x 960 window:
// the share of its pixels of one kind lies within [atLeast, atMost].
struct Sight {
  Milestone milestone;
  const char* shows;
  Box box;
  bool (*test)(glm::u8vec4);
  double atLeast = 0.0;
  double atMost = 1.0;
};

// The strip along the top of the task popup, under the HUD's counters.
constexpr Box kTaskPopup{120, 203, 430, 211};
constexpr Box kWholeScreen{0, 0, 540, 960};

// The bot plays the same run each time, so the camera stands where it stood
// when these were measured; the regions leave room around what they look at.
const Sight kSights[] = {
    {Milestone::FirstWood, "the river at the top left", {0, 35, 150, 90}, IsWater, 0.5},
    {Milestone::FirstWood, "the plateau's cliff beyond the trees", {170, 130, 470, 195}, IsCliff, 0.6},
    {Milestone::FirstWood, "the ground around the player", {0, 560, 540, 940}, IsGrass, 0.4},
    {Milestone::FirstWood, "the player by the tree", {220, 420, 320, 540}, IsShirt, 0.05},
    {Milestone::FirstWood, "the wood counter's log", kWoodIcon, IsBark, 0.12},
    {Milestone::FirstWood, "the wood counter's number", kWoodNumber, IsInk, 0.01},
    {Milestone::FirstWood, "no money yet: no money counter", kMoneyIcon, IsCoin, 0.0, 0.05},
    {Milestone::FirstWood, "no rock yet: no rock counter", kRockPanel, IsPanel, 0.0, 0.2},
    {Milestone::FirstWood, "the task popup", kTaskPopup, IsPanel, 0.8},
    {Milestone::FirstWood, "no seller hut stands anywhere yet", kWholeScreen, IsAwning, 0.0, 0.001},

    {Milestone::SellerBuilt, "the seller's red awning over the player", {215, 295, 365, 395}, IsAwning, 0.7},
    {Milestone::SellerBuilt, "the player in the seller's zone", {220, 440, 320, 540}, IsShirt, 0.05},
    {Milestone::SellerBuilt, "grass beside the hut", {90, 420, 200, 680}, IsGrass, 0.8},
    {Milestone::SellerBuilt, "the sky past the ground's near edge", {0, 720, 540, 940}, IsSky, 0.9},
    {Milestone::SellerBuilt, "the wood counter's log", kWoodIcon, IsBark, 0.12},
    {Milestone::SellerBuilt, "the wood counter's number", kWoodNumber, IsInk, 0.01},
    {Milestone::SellerBuilt, "the task popup", kTaskPopup, IsPanel, 0.8},

    {Milestone::LiftRidden, "the player up on the plateau", {150, 420, 330, 540}, IsShirt, 0.02},
    {Milestone::LiftRidden, "the plateau's cliff below the player", {0, 670, 230, 745}, IsCliff, 0.6},
    {Milestone::LiftRidden, "the plateau's grass around the player", {0, 300, 150, 640}, IsGrass, 0.8},
    {Milestone::LiftRidden, "the money counter's coin", kMoneyIcon, IsCoin, 0.3},
    {Milestone::LiftRidden, "the wood counter's log", kWoodIcon, IsBark, 0.12},
    {Milestone::LiftRidden, "the rock counter", kRockPanel, IsPanel, 0.5},
    {Milestone::LiftRidden, "the task popup", kTaskPopup, IsPanel, 0.8},

    {Milestone::PortalReached, "the portal gate's ring before the player", {160, 530, 340, 620}, IsPortalRing, 0.4},
    {Milestone::PortalReached, "the player in the gate", {220, 440, 320, 530}, IsShirt, 0.05},
    {Milestone::PortalReached, "the sky past the plateau's far edge", {0, 300, 540, 440}, IsSky, 0.9},
    {Milestone::PortalReached, "the plateau's grass under the gate", {0, 720, 540, 900}, IsGrass, 0.9},
    {Milestone::PortalReached, "the money counter's coin", kMoneyIcon, IsCoin, 0.3},
    {Milestone::PortalReached, "the wood counter's log", kWoodIcon, IsBark, 0.12},
    {Milestone::PortalReached, "every task done: no task popup", kTaskPopup, IsPanel, 0.0, 0.05},
};

// The built game in a 540 x 960 window on a private X server, played by its
// bot with screenshots at the milestones, its data and pictures kept beside
// the test binary to look at when a check fails.
class MilestoneShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.Installed()) GTEST_SKIP() << xvfb_.Problem();
    ASSERT_TRUE(xvfb_.Running()) << xvfb_.Problem();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(TS_TEST_BINARY_DIR) / (std::string("milestones-") + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "data");
  }

  [[nodiscard]] std::string DataDir() const { return "--data-dir " + Quoted((folder_ / "data").string()); }
  [[nodiscard]] fs::path Shots() const { return folder_ / "shots"; }

  ProgramRun PlayInWindow(const std::string& arguments) const {
    return app::testing::RunGame(
        "--autoplay --screenshot-at-milestones " + Quoted(Shots().string()) + " " + DataDir() + " " + arguments,
        "DISPLAY=" + xvfb_.Display());
  }

  // The milestone was told and its screenshot shows what the table says.
  void ExpectShot(const ProgramRun& run, Milestone milestone) const {
    const std::string name(MilestoneName(milestone));
    EXPECT_NE(run.output.find("milestone " + name + " at frame"), std::string::npos) << run.output;
    const auto image = platform::LoadPng(Shots() / (name + ".png"));
    ASSERT_TRUE(image.has_value()) << "no screenshot " << name;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    for (const Sight& sight : kSights) {
      if (sight.milestone != milestone) continue;
      const double share = Share(*image, sight.box, sight.test);
      EXPECT_GE(share, sight.atLeast) << name << ".png shows " << sight.shows;
      EXPECT_LE(share, sight.atMost) << name << ".png shows " << sight.shows;
    }
  }

  platform::testing::XvfbDisplay xvfb_;
  fs::path folder_;
};

TEST_F(MilestoneShotsTest, AFreshRunShowsItsFirstWoodAndThenTheSellerBuilt) {
  // The seller stands at frame 1,002; the frames run out on the way to the workshop.
  const ProgramRun run = PlayInWindow("--frames 1150");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("autoplay ran out of frames"), std::string::npos) << run.output;
  for (const Milestone milestone : {Milestone::FirstWood, Milestone::SellerBuilt}) ExpectShot(run, milestone);
  EXPECT_FALSE(fs::exists(Shots() / "lift-ridden.png")) << "the lift is not built yet";
}

// The whole playthrough in the window takes minutes, too long for the suite:
// its later milestones are reached from stores saved just after the lift and
// the portal gate were built. Headless runs are the same each time,
// so a first one tells at which frame to stop a second.
TEST_F(MilestoneShotsTest, ARunOnFromThePortalGateBuiltShowsThePlayerInTheGate) {
  const ProgramRun measured =
      app::testing::RunGame("--headless --autoplay --data-dir " + Quoted((folder_ / "measured").string()));
  ASSERT_EQ(measured.exitCode, 0) << measured.output;
  const std::string built = "\"Build the portal gate\" done at frame ";
  const auto at = measured.output.find(built);
  ASSERT_NE(at, std::string::npos) << measured.output;
  const long gateBuilt = std::stol(measured.output.substr(at + built.size()));
  // The gate stands; the player reaches it some 130 frames later.
  const ProgramRun stopped =
      app::testing::RunGame("--headless --autoplay --frames " + std::to_string(gateBuilt + 60) + " " + DataDir());
  ASSERT_EQ(stopped.exitCode, 1) << stopped.output;
  ASSERT_NE(stopped.output.find(built), std::string::npos) << stopped.output;
  ASSERT_EQ(stopped.output.find("reached the portal"), std::string::npos) << stopped.output;

  const ProgramRun run = PlayInWindow("");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay made 1 playthrough"), std::string::npos) << run.output;
  ExpectShot(run, Milestone::PortalReached);
}

// The lift's first ride up, from a store saved just after the lift was built:
// the bot gathers for the portal gate, rides up and starts paying into it, and
// the frames run out well before the gate stands.
TEST_F(MilestoneShotsTest, ARunOnFromTheLiftBuiltShowsThePlayerUpOnThePlateau) {
  const ProgramRun measured =
      app::testing::RunGame("--headless --autoplay --data-dir " + Quoted((folder_ / "measured").string()));
  ASSERT_EQ(measured.exitCode, 0) << measured.output;
  const std::string built = "\"Build the lift\" done at frame ";
  const std::string paying = "into the Portal Gate at frame ";
  const auto builtAt = measured.output.find(built);
  const auto payingAt = measured.output.find(paying);
  ASSERT_NE(builtAt, std::string::npos) << measured.output;
  ASSERT_NE(payingAt, std::string::npos) << measured.output;
  const long liftBuilt = std::stol(measured.output.substr(builtAt + built.size()));
  const long firstPayIntoGate = std::stol(measured.output.substr(payingAt + paying.size()));
  const ProgramRun stopped =
      app::testing::RunGame("--headless --autoplay --frames " + std::to_string(liftBuilt + 60) + " " + DataDir());
  ASSERT_EQ(stopped.exitCode, 1) << stopped.output;
  ASSERT_NE(stopped.output.find(built), std::string::npos) << stopped.output;

  // The gate is paid into only from the plateau, so the ride comes first; the
  // gate stands some 2,400 frames after the first payment.
  const long frames = firstPayIntoGate - liftBuilt + 600;
  const ProgramRun run = PlayInWindow("--frames " + std::to_string(frames));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("autoplay ran out of frames"), std::string::npos) << run.output;
  ExpectShot(run, Milestone::LiftRidden);
  EXPECT_FALSE(fs::exists(Shots() / "portal-reached.png")) << "the portal is not reached yet";
}

// By hand, some minutes long: build/bin/test_render_level --gtest_also_run_disabled_tests
// --gtest_filter='*WholePlaythrough*'
TEST_F(MilestoneShotsTest, DISABLED_AWholePlaythroughShowsEveryMilestone) {
  const ProgramRun run = PlayInWindow("");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const Milestone milestone : kMilestones) ExpectShot(run, milestone);
}

}  // namespace
}  // namespace game::testing
