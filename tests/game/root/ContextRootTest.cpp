/*
 * Boots the game's context root on a bare runtime and checks two things: a system that fails in
 * setup does not stop the others, and the root binds the modules of the engine it lives on. Small
 * fake systems write to a shared journal, from which the tests read who ran and in what order. The
 * containers are reached through static functions of BXContextRoot, so they must be released
 * between tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/entities/BXECSSystem.h"
#include "game/root/ContextRoot.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// The systems are created through MakeSystem and get no handle to the fixture, so they report
// through this one static list. SetUp clears it before each fixture test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class BrokenSetupSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems&, brevix::IBXContainer&) override {
    throw std::runtime_error("the broken system cannot set up");
  }
  // Writes to the journal so that a tick after the failed setup would be seen.
  void Tick(platform::ecs::Systems&) override { Journal().emplace_back("broken:tick"); }
};

class NextSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems&, brevix::IBXContainer&) override { Journal().emplace_back("next:setup"); }
  void Tick(platform::ecs::Systems&) override { Journal().emplace_back("next:tick"); }
};

// In both lists the broken system comes before the next one, so the next one runs only if the boot
// carries on after the exception.
constexpr std::array kRows{
    SystemRow{SystemList::Frame, 1, "BrokenSetupSystem", &MakeSystem<BrokenSetupSystem>},
    SystemRow{SystemList::Frame, 2, "NextSystem", &MakeSystem<NextSystem>},
    SystemRow{SystemList::Late, 1, "BrokenSetupSystem", &MakeSystem<BrokenSetupSystem>},
    SystemRow{SystemList::Late, 2, "NextSystem", &MakeSystem<NextSystem>},
};

platform::RuntimeSettings MakeSettings(const platform::testing::TempFolder& folder) {
  platform::RuntimeSettings settings;
  settings.userDataFolder = folder.Path();
  return settings;
}

// A context root alone in a scene of a bare runtime, built from the test's rows.
class ContextRootTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // Runs before the members are destroyed, so the objects go while the runtime is still whole, and
  // the containers are released after the objects that used them.
  void TearDown() override {
    runtime.GetEngine().DestroyEverything();
    brevix::BXContextRoot::ReleaseContainers();
  }

  // The batch holds back the root's start until EndCreationBatch, which leaves time to hand it the
  // test's rows first. The step that follows runs the systems once, so the journal already has
  // entries on return.
  ContextRoot& StartRoot() {
    platform::Engine& engine = runtime.GetEngine();
    engine.BeginCreationBatch();
    auto& root = engine.CreateGameObject("Context Root").AddBehaviour<ContextRoot>();
    root.UseSystemRows(kRows);
    engine.EndCreationBatch();
    engine.Step();
    return root;
  }

  // Member order matters: the runtime takes its path from folder, so folder must be built before
  // it and is destroyed after it.
  platform::testing::TempFolder folder{"ts-context-root"};
  platform::Runtime runtime{MakeSettings(folder)};
  platform::testing::LogCapture log;
};

TEST_F(ContextRootTest, ASystemWhoseSetupThrowsIsReportedAndTheNextOneStillRuns) {
  const ContextRoot& root = StartRoot();
  ASSERT_NE(root.UpdateSystems(), nullptr) << "the boot went on past the broken system";
  ASSERT_NE(root.LateUpdateSystems(), nullptr) << "the late list was still built";
  int reports = 0;
  for (const platform::LogEntry& entry : log.Entries()) {
    reports += entry.message.find("the broken system cannot set up") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reports, 2) << "one report for each list's broken system";

  // Drops the setup entries and ticks left by StartRoot. One further step then gives one tick from
  // the frame list and one from the late list.
  Journal().clear();
  runtime.GetEngine().Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"next:tick", "next:tick"}))
      << "the broken system stays out of the runs, the next one of each list runs";
}

// The root binds the modules of its own engine: not those of a runtime made
// later (the one that lives now), and on an engine with none plugged in it
// says which one it lacks.
TEST_F(ContextRootTest, TheRootBindsTheModulesOfItsOwnEngineNotOfTheRuntimeMadeLater) {
  platform::Engine& engine = runtime.GetEngine();
  engine.BeginCreationBatch();
  engine.CreateGameObject("Context Root").AddBehaviour<ContextRoot>().UseSystemRows(kRows);
  platform::testing::TempFolder otherFolder{"ts-context-root-later"};
  platform::Runtime later{MakeSettings(otherFolder)};
  // The root starts only here, when the later runtime already exists, so a lookup of the latest
  // runtime instead of the root's own engine would give the wrong addresses below.
  engine.EndCreationBatch();

  const brevix::BXContainer* container = brevix::BXContextRoot::Container();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(brevix::ResolveEngineModule<platform::Engine>(*container), &engine);
  EXPECT_EQ(brevix::ResolveEngineModule<platform::AssetStore>(*container), &runtime.Assets());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::Tweens>(*container), &runtime.GetTweens());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::PreferenceStore>(*container), runtime.Preferences().get());
  // TearDown only reaches the fixture's engine, so this one is emptied by hand before its runtime
  // and then its folder go out of scope.
  later.GetEngine().DestroyEverything();
}

// Does without the fixture, whose runtime has its modules plugged in, and so has to release the
// containers itself before and after.
TEST(ContextRootModulesTest, ARootOnAnEngineWithNoModulesPluggedInSaysWhichItLacks) {
  brevix::BXContextRoot::ReleaseContainers();
  platform::testing::LogCapture log;
  {
    platform::Engine engine;
    // With no creation batch open, the root starts within this call, so the message can be checked
    // straight away without a step.
    engine.CreateGameObject("Context Root").AddBehaviour<ContextRoot>();
    EXPECT_TRUE(log.Mentions("The context root needs the engine's asset store, and none is plugged into its engine"));
    engine.DestroyEverything();
  }
  brevix::BXContextRoot::ReleaseContainers();
}

}  // namespace
}  // namespace game
