/*
 * Checks three small pieces of the game's root on their own: how a version string is joined, how
 * long the frame limiter sleeps, and how the debug overlay starts, obeys its commands and goes
 * away. The first two are plain calls driven by value tables. The overlay tests use a bare engine,
 * a container and a console, and follow one order: set the debug flag, build the objects in a
 * creation batch, inject, then run frames.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/core/context/BXDebug.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "game/root/BuildVersionData.h"
#include "game/root/DebugUI.h"
#include "game/root/FrameRateLimiter.h"
#include "platform/core/Engine.h"
#include "platform/services/DeveloperConsole.h"

namespace game {
namespace {

struct VersionCase {
  const char* commit;
  const char* expected;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << '"' << c.commit << '"'; }

class BuildVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(BuildVersionTest, JoinsTheBuildFieldsAndTheApplicationVersion) {
  BuildVersionData data;
  data.Build_Machine_Number = "7";
  data.Build_Machine_Branch = "main";
  data.Commit_Hash = GetParam().commit;
  data.BUILD_NUMBER = 42;
  EXPECT_EQ(data.Version("1.4.2"), GetParam().expected);
}

// The commit is cut to its first seven characters, so the forty-character hash gives 0123456,
// while "abc" and "NONE" are short enough to stay whole. An empty commit keeps its separators,
// which leaves two underscores in a row.
INSTANTIATE_TEST_SUITE_P(
    Commits, BuildVersionTest,
    ::testing::Values(VersionCase{"NONE", "#7_main_NONE_1.4.2_42"}, VersionCase{"", "#7_main__1.4.2_42"},
                      VersionCase{"0123456789abcdef0123456789abcdef01234567", "#7_main_0123456_1.4.2_42"},
                      VersionCase{"abc", "#7_main_abc_1.4.2_42"}));

struct LimiterCase {
  float maxFrames;
  double frameTime;
  int sleep;
  float storedMaxFrames;
};

void PrintTo(const LimiterCase& c, std::ostream* out) { *out << c.maxFrames << " fps after " << c.frameTime << " s"; }

class FrameRateLimiterTest : public ::testing::TestWithParam<LimiterCase> {};

TEST_P(FrameRateLimiterTest, SleepsOutTheRestOfTheFrame) {
  const LimiterCase c = GetParam();
  // The call takes the limit by reference and may raise it, so it gets a copy to change: 2 fps
  // comes back as 4.
  float maxFrames = c.maxFrames;
  EXPECT_EQ(FrameRateLimiter::SleepMilliseconds(maxFrames, c.frameTime), c.sleep);
  EXPECT_FLOAT_EQ(maxFrames, c.storedMaxFrames);
}

// The sleep is the frame's length less the time already used, in whole milliseconds. A limit of 2
// is raised to 4, so 250 ms less 100 ms leaves 150; at 30 fps, 33.3 less 10 gives 23. A frame that
// ran over (40 ms at 30 fps), a zero frame time and an infinite one all give no sleep.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRateLimiterTest,
                         ::testing::Values(LimiterCase{2.0f, 0.1, 150, 4.0f}, LimiterCase{60.0f, 0.0, 0, 60.0f},
                                           LimiterCase{9999.0f, 0.0, 0, 9999.0f}, LimiterCase{30.0f, 0.04, 0, 30.0f},
                                           LimiterCase{30.0f, 0.01, 23, 30.0f},
                                           LimiterCase{10.0f, std::numeric_limits<double>::infinity(), 0, 10.0f}));

class DebugUITest : public ::testing::Test {
 protected:
  DebugUITest() { brevix::BindEngineModule(container, console); }

  platform::DeveloperConsole console;
  brevix::BXContainer container;
  platform::Engine engine;
  platform::GameObject& overlay = engine.CreateGameObject("overlay");
  platform::GameObject& fps = engine.CreateGameObject("fps", overlay);
  platform::GameObject& version = engine.CreateGameObject("version", overlay);

  // The labels are set inside the creation batch and the injection follows it, both before the
  // first frame, so the overlay has its labels and console by the time it starts.
  DebugUI& Build() {
    engine.BeginCreationBatch();
    auto& fpsText = fps.AddBehaviour<platform::ui::Text>();
    auto& versionText = version.AddBehaviour<platform::ui::Text>();
    auto& debug = overlay.AddBehaviour<DebugUI>();
    debug.fpsLabel = &fpsText;
    debug.versionLabel = &versionText;
    engine.EndCreationBatch();
    container.Inject(&debug);
    return debug;
  }
  // The debug flag is static and outlives a test, so the case that turns it off must not leave it
  // off for the next.
  void TearDown() override { brevix::BXDebug::SetDebug(true); }
};

TEST_F(DebugUITest, ShowsTheFrameRateAndObeysItsConsoleCommands) {
  brevix::BXDebug::SetDebug(true);
  DebugUI& debug = Build();
  engine.RunFrames(2);
  EXPECT_EQ(fps.GetBehaviour<platform::ui::Text>()->GetText(), "FPS: 64");
  EXPECT_EQ(version.GetBehaviour<platform::ui::Text>()->GetText(), "#NONE_NONE_NONE_0.1.0_0");

  EXPECT_EQ(console.Execute("DisableDebugView"), platform::CommandOutcome::Ran);
  EXPECT_FALSE(debug.IsShown());
  EXPECT_FALSE(fps.ActiveSelf());
  EXPECT_FALSE(version.ActiveSelf());
  EXPECT_EQ(console.Execute("EnableDebugView"), platform::CommandOutcome::Ran);
  EXPECT_TRUE(fps.ActiveSelf());
}

TEST_F(DebugUITest, WithoutAConsoleItStillShowsAndHasNoCommands) {
  brevix::BXDebug::SetDebug(true);
  // This container has no console bound, though the fixture's own console exists. The labels are
  // left unset too, so the frames below also run without them.
  brevix::BXContainer bare;
  engine.BeginCreationBatch();
  auto& debug = overlay.AddBehaviour<DebugUI>();
  engine.EndCreationBatch();
  bare.Inject(&debug);
  engine.RunFrames(2);
  EXPECT_TRUE(debug.IsShown());
  EXPECT_FALSE(console.HasCommand("EnableDebugView")) << "a console nobody handed it is not reached for";
}

TEST_F(DebugUITest, AReleaseBuildRemovesTheOverlayAndItsCommands) {
  brevix::BXDebug::SetDebug(false);
  Build();
  // Injection alone registers the commands, even with debug off; they go when the overlay is
  // destroyed in its first frame.
  EXPECT_TRUE(console.HasCommand("EnableDebugView"));
  const platform::ObjRef<platform::GameObject> overlayRef(overlay);
  engine.Step();  // starts, destroys its object, which is freed at the end of the frame
  EXPECT_FALSE(overlayRef);
  EXPECT_FALSE(console.HasCommand("EnableDebugView"));
  EXPECT_FALSE(console.HasCommand("DisableDebugView"));
}

}  // namespace
}  // namespace game
