#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "framework/entities/BXECSSystem.h"
#include "game/root/ContextRoot.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class BrokenSetupSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems&, brevix::IBXContainer&) override {
    throw std::runtime_error("the broken system cannot set up");
  }
  void Tick(platform::ecs::Systems&) override { Journal().emplace_back("broken:tick"); }
};

class NextSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems&, brevix::IBXContainer&) override { Journal().emplace_back("next:setup"); }
  void Tick(platform::ecs::Systems&) override { Journal().emplace_back("next:tick"); }
};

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
  void TearDown() override {
    runtime.GetEngine().DestroyEverything();
    brevix::BXContextRoot::ReleaseContainers();
  }

  ContextRoot& StartRoot() {
    platform::Engine& engine = runtime.GetEngine();
    engine.BeginCreationBatch();
    auto& root = engine.CreateGameObject("Context Root").AddBehaviour<ContextRoot>();
    root.UseSystemRows(kRows);
    engine.EndCreationBatch();
    engine.Step();
    return root;
  }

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

  Journal().clear();
  runtime.GetEngine().Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"next:tick", "next:tick"}))
      << "the broken system stays out of the runs, the next one of each list runs";
}

}  // namespace
}  // namespace game
