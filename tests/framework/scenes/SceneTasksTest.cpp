/*
 * Runs the scene tasks inside small state machines built from JSON and checks when they end, hold
 * or keep waiting. The fixture puts its own scene service into a context root, where the graphs'
 * tasks get it; tests then start a graph, load or unload scenes and step the engine. Actions are
 * judged by their status, conditions by whether the machine has moved on from its first state, and
 * the service's work by the fixture's journal. Further suites run the tasks with no service at all
 * and compare their names, categories and labels.
 */
#include <gtest/gtest.h>

#include "ScenesFixture.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/scenes/tasks/LoadSceneActionTask.h"
#include "framework/scenes/tasks/LoadSceneConditionTask.h"
#include "framework/scenes/tasks/LoadedSceneConditionTask.h"
#include "framework/scenes/tasks/ReloadSceneActionTask.h"
#include "framework/scenes/tasks/UnloadActiveSceneActionTask.h"
#include "framework/scenes/tasks/UnloadSceneActionTask.h"
#include "platform/graphs/StateMachine.h"
#include "tests/framework/support/GraphTaskWithoutServices.h"
#include "tests/support/GraphDriver.h"

namespace brevix::scenes_test {
namespace {

using platform::graphs::ActionTask;
using platform::graphs::Status;
using platform::testing::GraphDriver;

// Binds the fixture's own engine modules, database and scene service, which
// the fixture outlives; injecting the service builds its registry from that
// database again.
class ServiceRoot final : public BXContextRoot {
 public:
  // These are static because AddBehaviour is given no arguments for the root. They must be set
  // before the root is added, since Setup dereferences the store.
  static inline platform::AssetStore* store = nullptr;
  static inline BXScenesDatabase* database = nullptr;
  static inline BXScenesService* service = nullptr;

 protected:
  void PreInit() override {}
  void Setup(BXContainer& container) override {
    BindEngineModule(container, GetGameObject().GetEngine());
    BindEngineModule(container, *store);
    // A shared pointer built from an empty owner and a raw address owns nothing, so releasing the
    // container does not delete the fixture's database. The service below is bound the same way.
    container.Bind(std::shared_ptr<platform::Object>(std::shared_ptr<void>(), database));
    container.Bind<IBXScenesService>(std::shared_ptr<platform::Object>(std::shared_ptr<void>(), service));
  }
  void Init(BXContainer&) override {}
};

// These name the same scenes as kLevel1 and kLevel2. Tests mix the two forms, such as loading
// through the service and unloading through a task, so they must stay in step.
constexpr const char* kLevel1Json = R"({"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})";
constexpr const char* kLevel2Json = R"({"name": "Levels/Level 2", "id": "5b0c1a7e-55a1-4f0e-9b8e-2a7d8f1e6c33"})";

// One state running `actions`, its transitions to "Next" on `conditions`.
std::string Machine(const std::string& actions, const std::string& conditions = "") {
  // Without conditions there is no way out of "Here", so the state stays current and the action's
  // status can still be read after it ends.
  std::string transitions;
  if (!conditions.empty()) transitions = R"(, "transitions": [{"to": "Next", "conditions": [)" + conditions + "]}]";
  return R"({"graph": "stateMachine", "states": [{"name": "Here", "actions": [)" + actions + "]" + transitions +
         R"(}, {"name": "Next"}]})";
}

class SceneTasksTest : public ScenesFixture {
 protected:
  SceneTasksTest() {
    // Containers left from an earlier test are dropped first, so that the root added below
    // supplies the services of this fixture.
    BXContextRoot::ReleaseContainers();
    ServiceRoot::store = &store;
    ServiceRoot::database = &database;
    ServiceRoot::service = &service;
    engine.CreateGameObject("context").AddBehaviour<ServiceRoot>();
  }
  ~SceneTasksTest() override {
    // This body runs before the base fixture's members are destroyed. Behaviours go first and
    // containers second, while the engine, store and service that they point to still exist.
    engine.DestroyEverything();
    BXContextRoot::ReleaseContainers();
  }

  // Finds the graph's action task, so it suits machines with a single action.
  static Status StatusOf(const GraphDriver& graph) { return graph.Find<ActionTask>()->GetStatus(); }
  static std::string StateOf(GraphDriver& graph) {
    // The cast to a reference throws if the graph is not a state machine, so a wrong graph ends
    // the test instead of giving a null pointer.
    return dynamic_cast<platform::graphs::StateMachine&>(*graph).CurrentState()->name;
  }
};

TEST_F(SceneTasksTest, LoadSceneEndsWhenTheServiceCallsBackWithTheSceneActive) {
  GraphDriver graph(engine, Machine(std::string(R"({"class": "LoadSceneActionTask", "SetActive": true, "_scene": )") +
                                    kLevel1Json + "}"));
  ASSERT_TRUE(graph->Start());
  // The load takes frames, so the task must still be running straight after the start and turn to
  // success once the service has called back.
  EXPECT_EQ(StatusOf(graph), Status::Running);
  RunUntilIdle();
  EXPECT_EQ(StatusOf(graph), Status::Success);
  ASSERT_NE(engine.ActiveScene(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Path(), kLevel1Path);
}

// A key that is not registered starts no load, so no call back comes and the task has nothing to
// end it. The state after ten frames is accepted as waiting.
TEST_F(SceneTasksTest, LoadSceneOfAKeyTheRegistryLacksKeepsRunning) {
  GraphDriver graph(
      engine,
      Machine(
          R"({"class": "LoadSceneActionTask", "_scene": {"name": "X", "id": "4d5e6f7a-8b9c-4d0e-9f2a-3b4c5d6e7f80"}})"));
  ASSERT_TRUE(graph->Start());
  engine.RunFrames(10);
  EXPECT_EQ(StatusOf(graph), Status::Running);
}

TEST_F(SceneTasksTest, UnloadSceneEndsAfterTheUnloadAndKeepsRunningForASceneNotLoaded) {
  Load(kLevel1);
  RunUntilIdle();
  GraphDriver unload(engine,
                     Machine(std::string(R"({"class": "UnloadSceneActionTask", "_scene": )") + kLevel1Json + "}"));
  ASSERT_TRUE(unload->Start());
  RunUntilIdle();
  // One more frame after the engine is idle lets the task's end show in its status.
  engine.Step();
  EXPECT_EQ(StatusOf(unload), Status::Success);
  EXPECT_FALSE(service.IsLoaded(kLevel1));

  // Level 2 was not loaded, so there is no unload to report back and the task goes on waiting.
  GraphDriver again(engine,
                    Machine(std::string(R"({"class": "UnloadSceneActionTask", "_scene": )") + kLevel2Json + "}"));
  ASSERT_TRUE(again->Start());
  engine.RunFrames(5);
  EXPECT_EQ(StatusOf(again), Status::Running);
}

// With no active scene from the service the task succeeds within Start and the journal stays
// empty. With one, it waits for the unload, which the journal shows as a start and an end.
TEST_F(SceneTasksTest, UnloadActiveSceneUnloadsTheServicesActiveSceneOrEndsAtOnce) {
  GraphDriver nothing(engine, Machine(R"({"class": "UnloadActiveSceneActionTask"})"));
  ASSERT_TRUE(nothing->Start());
  EXPECT_EQ(StatusOf(nothing), Status::Success) << "the active scene was not loaded through the service";
  EXPECT_TRUE(TakeJournal().empty());

  // The second argument makes the scene active, which the task needs, as it asks the service for
  // its active scene.
  Load(kLevel1, true);
  RunUntilIdle();
  (void)TakeJournal();
  GraphDriver active(engine, Machine(R"({"class": "UnloadActiveSceneActionTask"})"));
  ASSERT_TRUE(active->Start());
  RunUntilIdle();
  EXPECT_EQ(StatusOf(active), Status::Success);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"unload Levels/Level 1", "unloaded Levels/Level 1"}));
}

// Unlike unloading the active scene, reloading with none to reload does not end at once but keeps
// running.
TEST_F(SceneTasksTest, ReloadActiveSceneReloadsItOrKeepsRunningWhenThereIsNone) {
  GraphDriver none(engine, Machine(R"({"class": "ReloadSceneActionTask"})"));
  ASSERT_TRUE(none->Start());
  engine.RunFrames(5);
  EXPECT_EQ(StatusOf(none), Status::Running);
  EXPECT_TRUE(TakeJournal().empty());

  Load(kLevel1, true);
  RunUntilIdle();
  // The old scene is gone after the reload, so this pointer serves only for comparing addresses.
  const platform::Scene* before = engine.FindSceneByPath(kLevel1Path);
  (void)TakeJournal();
  GraphDriver reload(engine, Machine(R"({"class": "ReloadSceneActionTask"})"));
  ASSERT_TRUE(reload->Start());
  RunUntilIdle();
  EXPECT_EQ(StatusOf(reload), Status::Success);
  // The order matters: the unload must have finished before the load of the same scene begins.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"unload Levels/Level 1", "unloaded Levels/Level 1",
                                                     "load Levels/Level 1", "loaded Levels/Level 1"}));
  ASSERT_NE(engine.ActiveScene(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Path(), kLevel1Path);
  EXPECT_NE(engine.ActiveScene(), before) << "a new scene, active again";
}

TEST_F(SceneTasksTest, LoadedSceneWithASceneIsTrueWhileItIsLoaded) {
  GraphDriver graph(engine,
                    Machine("", std::string(R"({"class": "LoadedSceneConditionTask", "Scene": )") + kLevel1Json + "}"));
  ASSERT_TRUE(graph->Start());
  Load(kLevel2);
  RunUntilIdle();
  engine.Step();
  EXPECT_EQ(StateOf(graph), "Here") << "another scene's load does not count";
  // A single step is too short for the load to finish, so the machine must still be in "Here"; it
  // moves after the engine has run until idle.
  Load(kLevel1);
  engine.Step();
  EXPECT_EQ(StateOf(graph), "Here") << "false before the load finishes";
  RunUntilIdle();
  engine.Step();
  EXPECT_EQ(StateOf(graph), "Next");
}

// Without a scene the condition answers from its load listener, and with one it asks whether that
// scene is loaded. The load of Level 1 moves A to B through the listener, although Level 2, set by
// then, is not loaded. B's condition ignores that past load for three frames, then the load of
// Level 2 moves it to A. Back in A the check on Level 2 is true at once, so the next step gives B.
TEST_F(SceneTasksTest, LoadedSceneWithoutASceneIsTrueOnceAfterEachLoadAndKeepsItsListenerWhenASceneIsSet) {
  GraphDriver graph(engine, R"({"graph": "stateMachine", "states": [
    {"name": "A", "transitions": [{"to": "B", "conditions": [{"class": "LoadedSceneConditionTask"}]}]},
    {"name": "B", "transitions": [{"to": "A", "conditions": [{"class": "LoadedSceneConditionTask"}]}]}]})");
  ASSERT_TRUE(graph->Start());
  auto* first = graph.Find<LoadedSceneConditionTask>();
  first->Scene.SetValue(kLevel2);  // after Init: the listener stays, the check now asks about Level 2
  Load(kLevel1);
  RunUntilIdle();
  engine.RunFrames(3);
  EXPECT_EQ(StateOf(graph), "B") << "one finished load, one step";
  Load(kLevel2);
  RunUntilIdle();
  engine.Step();
  EXPECT_EQ(StateOf(graph), "A") << "the second condition's one true result";
  engine.Step();
  EXPECT_EQ(StateOf(graph), "B") << "in A, the first condition now checks IsLoaded(Level 2)";
}

TEST_F(SceneTasksTest, TheLoadConditionIsTrueOnceAtTheStartOfItsOwnScenesLoad) {
  GraphDriver graph(engine,
                    Machine("", std::string(R"({"class": "LoadSceneConditionTask", "Scene": )") + kLevel1Json + "}"));
  ASSERT_TRUE(graph->Start());
  Load(kLevel2);
  RunUntilIdle();
  engine.Step();
  EXPECT_EQ(StateOf(graph), "Here");
  // One step with no wait is enough here, while the loaded condition needs the load to finish.
  // Level 2's load before it shows that other scenes do not count.
  Load(kLevel1);
  engine.Step();
  EXPECT_EQ(StateOf(graph), "Next") << "true when the load starts";
}

TEST_F(SceneTasksTest, AGraphDestroyedWhileItsLoadRunsIsNotCalledBack) {
  // The driver is held by pointer so that it can be destroyed while the load runs. It has both an
  // action waiting for a call back and a condition listening for loads, and both must let go of
  // the service.
  auto graph = std::make_unique<GraphDriver>(
      engine, Machine(std::string(R"({"class": "LoadSceneActionTask", "_scene": )") + kLevel1Json + "}",
                      R"({"class": "LoadSceneConditionTask"})"));
  ASSERT_TRUE((*graph)->Start());
  graph.reset();
  Load(kLevel2);  // would reach the freed condition's listener
  RunUntilIdle();
  EXPECT_TRUE(service.IsLoaded(kLevel1)) << "the load itself goes on";
  EXPECT_EQ(service.OnSceneLoad().ListenerCount(), 1u) << "only the fixture's journal listens";
}

using framework_test::NoServiceCase;

// A suite of its own gives these rows their own test name. It does not derive from the scenes
// fixture, so no scene service is bound by it.
class SceneTaskWithoutServiceTest : public framework_test::GraphTaskWithoutServicesTest {};

// Without a scene service nothing is loaded or unloaded: an action that waits
// for the service's call back keeps running, unloading the active scene ends
// at once as when there is none, and no condition holds.
TEST_P(SceneTaskWithoutServiceTest, LoadsNothingAndReportsNothing) { EXPECT_EQ(Outcome(2), GetParam().outcome); }

// Actions read their scene from "_scene" and conditions from "Scene", so each row below must use
// the fragment of its kind.
#define SCENE R"("_scene": {"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})"
#define CONDITION_SCENE R"("Scene": {"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})"

// The loaded condition has two rows because it works in two ways, by asking about a given scene
// and by listening for loads. Both must fail without a service.
INSTANTIATE_TEST_SUITE_P(Cases, SceneTaskWithoutServiceTest,
                         ::testing::Values(NoServiceCase{"LoadSceneActionTask", SCENE, "runs"},
                                           NoServiceCase{"UnloadSceneActionTask", SCENE, "runs"},
                                           NoServiceCase{"UnloadActiveSceneActionTask", "", "ends"},
                                           NoServiceCase{"ReloadSceneActionTask", "", "runs"},
                                           NoServiceCase{"LoadedSceneConditionTask", CONDITION_SCENE, "fails"},
                                           NoServiceCase{"LoadedSceneConditionTask", "", "fails"},
                                           NoServiceCase{"LoadSceneConditionTask", CONDITION_SCENE, "fails"}),
                         framework_test::NoServiceCaseName);

#undef SCENE
#undef CONDITION_SCENE

// The fields text is placed right after the class name, so it is either empty or starts with a
// comma. The name and label are compared character by character, colour tags included.
struct LabelCase {
  const char* task;
  const char* fields;
  const char* name;
  const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.task; }

class SceneTaskLabelTest : public SceneTasksTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(SceneTaskLabelTest, HasItsNameCategoryAndLabel) {
  const LabelCase c = GetParam();
  // The class name decides where the task goes: one containing "Condition" must sit on a
  // transition, any other is an action of the state.
  const bool condition = std::string(c.task).find("Condition") != std::string::npos;
  // With empty fields this gives {"class": "ReloadSceneActionTask"}; otherwise the scene follows
  // the class inside the same braces.
  const std::string task = std::string(R"({"class": ")") + c.task + "\"" + c.fields + "}";
  GraphDriver graph(engine, condition ? Machine("", task) : Machine(task));
  // The machine holds one task, so the first is the one under test. The graph is not started, as
  // the texts come from the task's data alone.
  const auto& made = *graph->Tasks().front();
  EXPECT_EQ(made.Name(), c.name);
  EXPECT_EQ(made.Category(), "Brevix/Scenes");
  EXPECT_EQ(made.Label(), c.label);
}

// No name function is given, so the rows are numbered 0 to 5 in the test names, and PrintTo shows
// which task a number means.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTaskLabelTest,
    ::testing::Values(
        LabelCase{"LoadSceneActionTask",
                  R"(, "_scene": {"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})",
                  "Load Scene", "<color=green>Load</color> <color=yellow>Levels/Level 1</color> Scene"},
        LabelCase{"UnloadSceneActionTask",
                  R"(, "_scene": {"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})",
                  "Unload Scene", "<color=red>Unload</color> <color=yellow>Levels/Level 1</color> Scene"},
        LabelCase{"UnloadActiveSceneActionTask", "", "Unload Active Scene",
                  "<color=red>Unload</color> <color=yellow>ACTIVE</color> Scene"},
        LabelCase{"ReloadSceneActionTask", "", "Reload Active Scene",
                  "<color=green>Reload</color> <color=yellow>Active</color> Scene"},
        LabelCase{"LoadedSceneConditionTask",
                  R"(, "Scene": {"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})",
                  "Loaded Scene", "Loaded Levels/Level 1 Scene"},
        LabelCase{"LoadSceneConditionTask",
                  R"(, "Scene": {"name": "Levels/Level 1", "id": "cd15f76f-2312-4154-9f63-41d73493d028"})",
                  "Load Scene", "Load Levels/Level 1 Scene"}));

}  // namespace
}  // namespace brevix::scenes_test
