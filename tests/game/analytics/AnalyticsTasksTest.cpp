/*
 * Runs the analytics action tasks of a small state machine graph in an engine and records what
 * reaches an analytics provider. The fixture hands its folder and provider to AnalyticsRoot
 * through static members; StartRun creates that root, which binds the services and registers the
 * provider, and a GraphDriver then loads kFlow. The order matters: the statics are set before
 * StartRun, and StartRun comes before the graph. One test starts the graph and compares the
 * recorded lines, the other reads the tasks' texts without starting it.
 */
#include <gtest/gtest.h>

#include <variant>

#include "framework/core/analytics/BXAnalyticsService.h"
#include "framework/core/analytics/IBXAnalyticsProvider.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "game/services/SaveService.h"
#include "game/services/TechService.h"
#include "platform/core/Engine.h"
#include "platform/graphs/ActionTask.h"
#include "platform/services/FacebookPlatform.h"
#include "platform/services/Outbox.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/GraphDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// Every event it is sent, as "name step_name=... first_start=...".
class RecordingProvider final : public platform::Object, public brevix::IBXAnalyticsProvider {
 public:
  void Connect(const std::optional<std::string>&) override {}
  void SendCustomAnalyticsEvent(const brevix::BXCustomAnalyticsEvent& event) override {
    std::string line = event.Name();
    for (const auto& parameter : event.AnalyticsParameters()) {
      line += " " + parameter.ParameterName() + "=";
      // Text is added as it stands and other values through std::to_string, giving lines such as
      // "technical step_name=level_start first_start=1". decay_t is needed because `value` is a
      // const reference, whose type would not match std::string.
      std::visit(
          [&](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
              line += value;
            } else {
              line += std::to_string(value);
            }
          },
          parameter.ParameterValue());
    }
    sent.push_back(line);
  }

  std::vector<std::string> sent;
};

// AddBehaviour is given no constructor arguments here, so the folder and the provider arrive
// through the statics.
class AnalyticsRoot final : public brevix::BXContextRoot {
 public:
  static inline std::filesystem::path folder;
  static inline std::shared_ptr<RecordingProvider> provider;

 protected:
  void PreInit() override {}
  void Setup(brevix::BXContainer& container) override {
    auto outbox = std::make_shared<platform::Outbox>(folder / "outbox.jsonl");
    container.Bind<brevix::IBXAnalyticsService>(std::make_shared<brevix::BXAnalyticsService>());
    container.Bind(std::make_shared<TechService>(
        std::make_shared<platform::FacebookPlatform>(outbox, platform::FacebookSettings{})));
    // prefs.db has the same path at each StartRun of one test, so a later run can find what an
    // earlier one stored.
    container.Bind(std::make_shared<SaveService>(std::make_shared<platform::PreferenceStore>(folder / "prefs.db")));
  }
  void Init(brevix::BXContainer& container) override {
    // Resolves the service that Setup bound, so it depends on Setup having run on this container.
    container.Resolve<brevix::IBXAnalyticsService>()->RegisterProvider(provider);
  }
};

class AnalyticsTasksTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the statics can take the folder path and share
  // the provider.
  AnalyticsTasksTest() {
    brevix::BXContextRoot::ReleaseContainers();
    AnalyticsRoot::folder = folder.Path();
    AnalyticsRoot::provider = provider;
  }
  ~AnalyticsTasksTest() override {
    engine.DestroyEverything();
    brevix::BXContextRoot::ReleaseContainers();
  }

  // Stands for a new launch of the game: the old objects and containers go, while the folder and
  // the provider stay. The engine takes one step before the test goes on.
  void StartRun() {
    engine.DestroyEverything();
    brevix::BXContextRoot::ReleaseContainers();
    engine.CreateGameObject("context").AddBehaviour<AnalyticsRoot>();
    engine.Step();
  }

  // Declared first and so destroyed last, after the engine whose services use files in it.
  platform::testing::TempFolder folder{"ts-analytics-tasks"};
  std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
  platform::Engine engine;
  platform::testing::LogCapture log;
};

// The tests rely on the order of these three actions: by index, the technical event is task 1,
// between the two level actions.
constexpr const char* kFlow = R"({"graph": "stateMachine", "states": [{"name": "A", "actions": [
  {"class": "LevelStartAnalyticsActionTask"},
  {"class": "SendTechnicalAnalyticsTask", "Step_Name": "level_start"},
  {"class": "LevelFinishedAnalyticsActionTask"}]}]})";

TEST_F(AnalyticsTasksTest, TheTechnicalEventCarriesTheStepAndTheFirstRunAndTheLevelActionsSendNothing) {
  // Both passes share one folder, so the second is not a first start and its event must carry 0.
  for (const char* firstStart : {"1", "0"}) {
    StartRun();
    // The provider is the same object in both passes; clearing it after StartRun leaves just what
    // the graph sends.
    provider->sent.clear();
    platform::testing::GraphDriver graph(engine, kFlow);
    ASSERT_TRUE(graph->Start());
    for (const auto& task : graph->Tasks()) {
      // The cast to a reference throws std::bad_cast if a task is not an ActionTask, which fails
      // the test.
      EXPECT_EQ(dynamic_cast<platform::graphs::ActionTask&>(*task).GetStatus(), platform::graphs::Status::Success);
    }
    // Comparing the whole list also proves that the level actions added no line, although they too
    // ended in Success.
    EXPECT_EQ(provider->sent,
              (std::vector<std::string>{std::string("technical step_name=level_start first_start=") + firstStart}));
  }
}

TEST_F(AnalyticsTasksTest, TheActionsCarryTheirNamesCategoriesAndLabels) {
  StartRun();
  platform::testing::GraphDriver graph(engine, kFlow);
  const auto tasks = graph->Tasks();
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0]->Name(), "Level Start Analytics");
  EXPECT_EQ(tasks[0]->Label(), "<color=green>Level Start Analytics</color>");
  EXPECT_EQ(tasks[1]->Name(), "Send technical event");
  // The end of this label is the Step_Name given in kFlow, so it also shows that the field was
  // read.
  EXPECT_EQ(tasks[1]->Label(), "<color=cyan>Send Technical Event:</color> level_start");
  EXPECT_EQ(tasks[2]->Name(), "Level Finished Analytics");
  EXPECT_EQ(tasks[2]->Label(), "<color=green>Level Finished Analytics</color>");
  for (const auto& task : tasks) EXPECT_EQ(task->Category(), "Brevix/Analytics");
}

}  // namespace
}  // namespace game
