/*
 * Runs the event tasks inside real graphs and checks how they meet the messenger of the context
 * container. The fixture builds an engine with a context root that binds the messenger; the tests
 * then drive graphs from JSON text or files, broadcast or listen through Events(), and step
 * frames. They cover starting, failing to start, teardown and the order in which the owner view
 * starts its graphs. A typed agent task is tested last, on a machine built in code.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/BXEventsExceptions.h"
#include "framework/core/events/BXEventsService.h"
#include "framework/core/graphs/BXAgentTasks.h"
#include "framework/core/graphs/BXGraphOwnerView.h"
#include "framework/core/graphs/BroadcastEventActionTask.h"
#include "framework/core/graphs/EventReceivedConditionTask.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/Engine.h"
#include "platform/graphs/GraphOwner.h"
#include "platform/graphs/Graphs.h"
#include "platform/graphs/StateMachine.h"
#include "tests/support/GraphDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace brevix {
namespace {

const BXEvent kPing{"6a1d2c4e-0000-4000-8000-000000000001", "Test/Ping"};
const BXEvent kStarted{"6a1d2c4e-0000-4000-8000-000000000002", "Test/Started"};

class EventsRoot final : public BXContextRoot {
 protected:
  void PreInit() override {}
  // Bound as one shared instance under the interface, so a test's listeners and the graph tasks
  // meet on the same messenger.
  void Setup(BXContainer& container) override { container.Bind<IBXEventsService>(std::make_shared<BXEventsService>()); }
  void Init(BXContainer&) override {}
};

// A context root binding the messenger, a graph module over a folder of graph files.
class GraphTaskBridgeTest : public ::testing::Test {
 protected:
  GraphTaskBridgeTest() {
    // Containers are reached through static calls and can outlast a test in the same process, so
    // leftovers are released before this test's root is added.
    BXContextRoot::ReleaseContainers();
    engine.CreateGameObject("context").AddBehaviour<EventsRoot>();
    std::filesystem::create_directories(folder / "graphs");
  }
  ~GraphTaskBridgeTest() override {
    engine.DestroyEverything();
    BXContextRoot::ReleaseContainers();
  }

  IBXEventsService& Events() { return *BXContextRoot::Container()->Resolve<IBXEventsService>(); }
  void Write(const std::string& key, const std::string& text) { std::ofstream(folder / key) << text; }

  // Declaration order matters: graphs is built from engine and the folder's path, so both must
  // come before it and are destroyed after it.
  platform::Engine engine;
  platform::testing::TempFolder folder{"ts-bridge"};
  platform::graphs::Graphs graphs{engine, folder.Path()};
  platform::testing::LogCapture log;
};

// Both transitions wait for the same event, so a condition that stayed true after one broadcast
// would bounce the machine back to Wait.
constexpr const char* kWaitForPing = R"({
  "graph": "stateMachine",
  "states": [
    {"name": "Wait", "transitions": [{"to": "Heard", "conditions": [
      {"class": "EventReceivedConditionTask", "Event": {"name": "Test/Ping", "id": "6a1d2c4e-0000-4000-8000-000000000001"}}]}]},
    {"name": "Heard", "transitions": [{"to": "Wait", "conditions": [
      {"class": "EventReceivedConditionTask", "Event": {"name": "Test/Ping", "id": "6a1d2c4e-0000-4000-8000-000000000001"}}]}]}
  ]})";

std::string StateOf(platform::testing::GraphDriver& graph) {
  return dynamic_cast<platform::graphs::StateMachine&>(*graph).CurrentState()->name;
}

TEST_F(GraphTaskBridgeTest, EventReceivedIsTrueOnceAfterItsEventAndFalseAtPlainChecks) {
  platform::testing::GraphDriver graph(engine, kWaitForPing);
  ASSERT_TRUE(graph->Start());
  engine.RunFrames(3);
  EXPECT_EQ(StateOf(graph), "Wait") << "a plain check is false";

  Events().Broadcast<>(kPing);
  // Three frames give the machine time to take a wrong step back; with only one, an echo of the
  // same broadcast could go unseen.
  engine.RunFrames(3);
  EXPECT_EQ(StateOf(graph), "Heard") << "one broadcast moves one step, not back again";
  Events().Broadcast<>(kPing);
  engine.RunFrames(1);
  EXPECT_EQ(StateOf(graph), "Wait");
}

TEST_F(GraphTaskBridgeTest, BroadcastEventBroadcastsAndEndsAtOnceAndANoneEventOnlyEnds) {
  int heard = 0;
  Events().AddListener<>(kPing, [&](const BXEvent&) { ++heard; });
  platform::testing::GraphDriver graph(engine, R"({"graph": "stateMachine", "states": [{"name": "A", "actions": [
    {"class": "BroadcastEventActionTask", "Event": {"name": "Test/Ping", "id": "6a1d2c4e-0000-4000-8000-000000000001"}},
    {"class": "BroadcastEventActionTask"}]}]})");
  ASSERT_TRUE(graph->Start());
  // Counted right after Start, before a frame has run, so the broadcast must happen inside Start
  // itself. The second task names no event and must add nothing to the count.
  EXPECT_EQ(heard, 1);
  for (const auto& task : graph->Tasks()) {
    EXPECT_EQ(dynamic_cast<platform::graphs::ActionTask&>(*task).GetStatus(), platform::graphs::Status::Success);
  }
}

TEST_F(GraphTaskBridgeTest, AListenerOfAnotherSignatureKeepsTheConditionsGraphFromStarting) {
  // This first listener fixes the event's signature as one int. The condition needs a listener
  // without arguments, so its registration is refused and Start fails with the place of the
  // condition within the graph.
  Events().AddListener<int>(kPing, [](const BXEvent&, const int&) {});
  platform::testing::GraphDriver graph(engine, kWaitForPing);
  EXPECT_FALSE(graph->Start());
  EXPECT_NE(graph->LastError().find("inconsistent signature"), std::string::npos) << graph->LastError();
  EXPECT_NE(graph->LastError().find("graphs/Test.json: state \"Wait\".transitions[0].conditions[0]"), std::string::npos)
      << graph->LastError();
}

TEST_F(GraphTaskBridgeTest, ADestroyedGraphLeavesNoListenerBehind) {
  {
    // The scope destroys the driver, and the graph with it, before the broadcast below; the
    // condition has to remove its listener on the way.
    platform::testing::GraphDriver graph(engine, kWaitForPing);
    ASSERT_TRUE(graph->Start());
  }
  Events().Broadcast<>(kPing);  // would reach a freed task
  // With the no-argument listeners gone, listeners of another signature are welcome again.
  EXPECT_NO_THROW(Events().AddListener<int>(kPing, [](const BXEvent&, const int&) {}));
}

TEST_F(GraphTaskBridgeTest, WithoutAContainerTheTasksRefuseToInitialise) {
  BXContextRoot::ReleaseContainers();
  platform::testing::GraphDriver graph(engine, kWaitForPing);
  EXPECT_FALSE(graph->Start());
  EXPECT_NE(graph->LastError().find("no context root"), std::string::npos) << graph->LastError();
}

TEST_F(GraphTaskBridgeTest, TheOwnerViewStartsStateMachinesThenTreesAndStopsThemWhenDestroyed) {
  const std::string started = R"({"name": "Test/Started", "id": "6a1d2c4e-0000-4000-8000-000000000002"})";
  // The event's JSON is spliced in, and the tail closes in turn the action, the action list, the
  // state, the state list and the graph.
  Write("graphs/Machine.json", R"({"graph": "stateMachine", "states": [{"name": "A", "actions": [
    {"class": "BroadcastEventActionTask", "Event": )" +
                                   started + "}]}]}");
  Write("graphs/Tree.json", R"({"graph": "behaviourTree", "repeat": false, "nodes": [{"id": "a", "kind": "action",
    "task": {"class": "BroadcastEventActionTask", "Event": {"name": "Test/Ping", "id": "6a1d2c4e-0000-4000-8000-000000000001"}}}]})");
  std::vector<std::string> order;
  Events().AddListener<>(kStarted, [&](const BXEvent&) { order.push_back("machine"); });
  Events().AddListener<>(kPing, [&](const BXEvent&) { order.push_back("tree"); });

  // Inside the batch the owners receive their graphs and startOnEnable = false before their
  // start-up runs, so that starting is left to the view.
  engine.BeginCreationBatch();
  platform::GameObject& object = engine.CreateGameObject("flow");
  auto& tree = object.AddBehaviour<platform::graphs::BehaviourTreeOwner>();
  tree.graph = platform::graphs::GraphRef("graphs/Tree.json");
  tree.startOnEnable = false;
  auto& machine = object.AddBehaviour<platform::graphs::StateMachineOwner>();
  machine.graph = platform::graphs::GraphRef("graphs/Machine.json");
  machine.startOnEnable = false;
  object.AddBehaviour<BXGraphOwnerView>();
  engine.EndCreationBatch();
  EXPECT_FALSE(machine.IsRunning()) << "nothing starts before the view is injected";

  std::vector<std::string> stops;
  auto machineStop =
      machine.GetGraph()->Finished().Subscribe([&](bool ok) { stops.push_back(ok ? "machine ok" : "machine"); });
  // One step starts the view, which starts both graphs, and then reaches the graph stage; that is
  // why the tick count below is already 1.
  engine.Step();
  EXPECT_TRUE(machine.IsRunning());
  EXPECT_EQ(order, (std::vector<std::string>{"machine", "tree"})) << "machines first, whatever the component order";
  EXPECT_EQ(machine.GetGraph()->Ticks(), 1) << "started when the view started, before this frame's graph stage";

  engine.Destroy(object);
  engine.Step();
  // Destroying the owner's object counts as a successful finish: the handler gets true and writes
  // "machine ok", once.
  EXPECT_EQ(stops, (std::vector<std::string>{"machine ok"}));
}

TEST_F(GraphTaskBridgeTest, TheEventTasksCarryTheirNamesCategoriesAndLabels) {
  platform::testing::GraphDriver graph(engine,
                                       R"({"graph": "stateMachine", "blackboard": [{"name": "e", "type": "BXEvent"}],
    "states": [{"name": "A",
      "actions": [{"class": "BroadcastEventActionTask", "Event": {"name": "Test/Ping", "id": "6a1d2c4e-0000-4000-8000-000000000001"}},
                  {"class": "BroadcastEventActionTask", "Event": {"variable": "e"}}],
      "transitions": [{"to": "A", "conditions": [{"class": "EventReceivedConditionTask", "Event": {"name": "Test/Ping", "id": "6a1d2c4e-0000-4000-8000-000000000001"}}]}]}]})");
  // Tasks come in graph order: the two actions of state A, then the condition on its transition.
  // The size is asserted first because the indexing below relies on it.
  const auto tasks = graph->Tasks();
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0]->Name(), "Broadcast Event");
  EXPECT_EQ(tasks[0]->Category(), "Brevix/Events");
  EXPECT_EQ(tasks[0]->Label(), "<color=green>Broadcast</color> <color=yellow>Test/Ping</color> Event");
  EXPECT_EQ(tasks[1]->Label(), "<color=green>Broadcast</color> <color=yellow>$e</color> Event");
  EXPECT_EQ(tasks[2]->Name(), "Event Received");
  EXPECT_EQ(tasks[2]->Category(), "Brevix/Events");
  EXPECT_EQ(tasks[2]->Label(), "<color=green>Received </color><color=yellow>Test/Ping</color> Event");
}

// A typed task needing a camera-like behaviour on its agent.
class Lens final : public platform::Behaviour {
 private:
  static const platform::Registered registration_;
};
const platform::Registered Lens::registration_ =
    platform::Reflect<Lens>("TestLens").Base<platform::Behaviour>().Register();

class FocusTask final : public BXAgentActionTask<Lens> {
 public:
  IBXContainer* seen = nullptr;

 protected:
  void Init(IBXContainer* container) override { seen = container; }
};

TEST_F(GraphTaskBridgeTest, ATypedTaskIsInjectedAndNeedsItsBehaviourOnTheAgent) {
  for (const bool withLens : {false, true}) {
    platform::graphs::StateMachine machine("graphs/Typed.json");
    // The machine owns the adopted task, so this reference is valid only as long as the machine,
    // which is one pass of the loop.
    auto& task = static_cast<FocusTask&>(machine.Adopt(std::make_unique<FocusTask>(), "focus"));
    platform::GameObject& agent = engine.CreateGameObject("agent");
    if (withLens) agent.AddBehaviour<Lens>();
    machine.SetAgent(&agent);
    platform::graphs::State only;
    only.name = "A";
    machine.AddState(std::move(only));
    // Start fails on the pass without the lens, yet injection has already happened by then, so
    // Init must not count on AgentBehaviour being set.
    EXPECT_EQ(machine.Start(), withLens);
    EXPECT_EQ(task.seen, static_cast<IBXContainer*>(BXContextRoot::Container())) << "injected either way";
    EXPECT_EQ(task.AgentBehaviour() != nullptr, withLens);
    if (!withLens) {
      EXPECT_NE(machine.LastError().find("needs a TestLens on its agent \"agent\""), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace brevix
