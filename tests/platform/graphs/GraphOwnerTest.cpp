/*
 * Tests graph owners on scene objects from loading to destruction, with real graph files in a
 * temporary folder. SetUp writes the files, MakeOwner creates an object whose owner names one of
 * them, and the engine's frames then update the graphs that are running. Results are read from the
 * shared journal, the CountingAction counters, the graph's last error, and the engine's error
 * count or captured log. Further tests cover owners on other engines and files that cannot be
 * used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GraphTestTasks.h"
#include "platform/core/Engine.h"
#include "platform/graphs/GraphError.h"
#include "platform/graphs/GraphOwner.h"
#include "platform/graphs/Graphs.h"
#include "platform/graphs/StateMachine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace platform::graphs::testing {
namespace {

// Graph files in a folder of their own, a graph module over it and scene objects that own graphs.
class GraphOwnerTest : public ::testing::Test {
 protected:
  // The journal and both counters are static and outlast a test, so they are reset before each
  // one. The directory must exist before Write, because an ofstream does not create folders.
  void SetUp() override {
    Journal().clear();
    CountingAction::initialisations = 0;
    CountingAction::destroyed = 0;
    std::filesystem::create_directories(folder / "graphs");
    Write("graphs/Worker.json", R"({"graph": "stateMachine", "states": [
      {"name": "Work", "actions": [{"class": "CountingAction"}, {"class": "JournalAction", "name": "work", "outcome": "running"}]}]})");
    // Fails late on purpose: "Fine" needs two updates before its transition leads to the throwing
    // state, so the graph starts well and breaks in a later frame.
    Write("graphs/Broken.json", R"({"graph": "stateMachine", "states": [
      {"name": "Fine", "actions": [{"class": "JournalAction", "name": "fine", "outcome": "frames", "frames": 2}],
       "transitions": [{"to": "Break"}]},
      {"name": "Break", "actions": [{"class": "ThrowingAction", "message": "the bridge is out"}]}]})");
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before an
  // owner reads it.
  void Write(const std::string& key, const std::string& text) { std::ofstream(folder / key) << text; }

  template <class Owner = StateMachineOwner>
  Owner& MakeOwner(const std::string& key, bool startOnEnable) {
    GameObject& object = engine.CreateGameObject("Owner of " + key);
    // The batch holds back enabling until both fields are set. Without it AddBehaviour would
    // enable the owner while it still has no graph.
    engine.BeginCreationBatch();
    auto& owner = object.AddBehaviour<Owner>();
    owner.graph = GraphRef(key);
    owner.startOnEnable = startOnEnable;
    engine.EndCreationBatch();
    return owner;
  }

  // The order counts: graphs needs the folder's path and the engine, so it follows both and is
  // destroyed before them.
  platform::testing::TempFolder folder{"ts-graphs"};
  Engine engine;
  Graphs graphs{engine, folder.Path()};
  platform::testing::LogCapture log;
};

// Starting belongs to enabling, so "work:execute" is written before the first frame; the two
// frames then add one update each.
TEST_F(GraphOwnerTest, AnOwnerThatStartsOnEnableRunsEveryFrameAtTheGraphStage) {
  auto& owner = MakeOwner("graphs/Worker.json", true);
  EXPECT_TRUE(owner.IsRunning());
  EXPECT_EQ(CountingAction::initialisations, 1);
  engine.RunFrames(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"work:execute", "work:update", "work:update"}));
}

TEST_F(GraphOwnerTest, AnOwnerThatDoesNotStartByItselfWaitsAndItsTasksInitialiseOnce) {
  auto& owner = MakeOwner("graphs/Worker.json", false);
  engine.RunFrames(2);
  EXPECT_FALSE(owner.IsRunning());
  EXPECT_TRUE(Journal().empty());

  owner.StartBehaviour();
  // A second start of a running graph is harmless; the owner stays running, and one stop is enough
  // to end it.
  owner.StartBehaviour();
  EXPECT_TRUE(owner.IsRunning());
  owner.StopBehaviour();
  EXPECT_FALSE(owner.IsRunning());
  EXPECT_EQ(Journal().back(), "work:stop");
  owner.StartBehaviour();
  EXPECT_EQ(CountingAction::initialisations, 1) << "a restart does not initialise again";
  // Starting, stopping and starting again must leave the graph counted once.
  EXPECT_EQ(graphs.RunningCount(), 1u);
}

TEST_F(GraphOwnerTest, DestroyingTheOwnerStopsTheGraphAndDestroysItsTasks) {
  auto& owner = MakeOwner("graphs/Worker.json", true);
  engine.Destroy(owner.GetGameObject());
  engine.Step();
  EXPECT_EQ(Journal().back(), "work:stop");
  // The counter rises in the task's destructor, so it shows that the task object itself is gone,
  // not merely stopped.
  EXPECT_EQ(CountingAction::destroyed, 1);
  EXPECT_EQ(graphs.RunningCount(), 0u);
}

TEST_F(GraphOwnerTest, AThrowingTaskIsReportedWithFileAndNodeAndStopsOnlyItsGraph) {
  auto& broken = MakeOwner("graphs/Broken.json", true);
  auto& worker = MakeOwner("graphs/Worker.json", true);
  std::vector<bool> finished;
  auto subscription = broken.GetGraph()->Finished().Subscribe([&](bool success) { finished.push_back(success); });
  // Five frames are enough for the two updates of "Fine", the transition and the throw. The worker
  // must still collect five updates, one for each frame, including the one in which the other
  // graph fails.
  engine.RunFrames(5);

  EXPECT_FALSE(broken.IsRunning());
  EXPECT_EQ(finished, (std::vector<bool>{false}));
  EXPECT_TRUE(worker.IsRunning()) << "the other graph goes on";
  // The text names the file, the state, the position in its action list, the task class and the
  // exception's message, in that order.
  EXPECT_EQ(broken.GetGraph()->LastError(),
            "graphs/Broken.json: state \"Break\".actions[0] (ThrowingAction): the bridge is out");
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "work:update"), 5);
}

// A second engine made after the owners' own, with a graph module over a
// folder that holds none of their files: the owners load from, run on and
// report to their own engine.
TEST_F(GraphOwnerTest, OwnersUseTheGraphModuleAndErrorReportOfTheirOwnEngine) {
  platform::testing::TempFolder elsewhere{"ts-graphs-later"};
  Engine later;
  Graphs laterGraphs{later, elsewhere.Path()};
  auto& worker = MakeOwner("graphs/Worker.json", true);
  auto& broken = MakeOwner("graphs/Broken.json", true);
  // The file exists only in the first engine's folder, so a running worker proves that it was
  // loaded from there.
  ASSERT_TRUE(worker.IsRunning());
  later.RunFrames(3);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "work:update"), 0) << "the later engine's frames run none";
  engine.RunFrames(5);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "work:update"), 5);
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_EQ(engine.ErrorCount(), 1);
  EXPECT_EQ(later.ErrorCount(), 0);
  // Only the worker is left, since the broken graph stopped itself within the five frames.
  EXPECT_EQ(graphs.RunningCount(), 1);
  EXPECT_EQ(laterGraphs.RunningCount(), 0);
}

TEST_F(GraphOwnerTest, AnOwnerOnAnEngineWithoutAGraphModuleSaysSo) {
  Engine bare;
  GameObject& object = bare.CreateGameObject("Lonely");
  // Added outside a batch, so the owner is enabled, and its complaint logged, before this call
  // returns.
  const auto& owner = object.AddBehaviour<StateMachineOwner>();
  EXPECT_FALSE(owner.IsRunning());
  EXPECT_EQ(bare.ErrorCount(), 1);
  // The report goes to the engine that holds the object, so the fixture's own engine counts
  // nothing.
  EXPECT_EQ(engine.ErrorCount(), 0);
  const std::vector<std::string> messages = log.Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
    return message.find("No behaviour-graph module runs on the engine of \"Lonely\"") != std::string::npos;
  })) << ::testing::PrintToString(messages);
}

// All tasks initialise before any of them executes: the first action is able to run, yet the
// refusal of the second keeps the journal empty. The file itself loaded, so the graph exists and
// carries the error.
TEST_F(GraphOwnerTest, ATaskThatRefusesToInitialiseKeepsTheGraphFromStarting) {
  Write("graphs/Refusing.json", R"({"graph": "stateMachine", "states": [
    {"name": "A", "actions": [{"class": "JournalAction", "name": "a"}, {"class": "RefusingAction"}]}]})");
  auto& owner = MakeOwner("graphs/Refusing.json", true);
  EXPECT_FALSE(owner.IsRunning());
  EXPECT_TRUE(Journal().empty()) << "nothing of it ran";
  EXPECT_EQ(owner.GetGraph()->LastError(),
            "graphs/Refusing.json: state \"A\".actions[1] (RefusingAction): could not initialise: not ready");
}

struct OwnerRefusal {
  const char* name;
  const char* key;
  const char* text;  // written to the key unless empty
  bool tree;         // owned by a behaviour-tree owner
  const char* expected;
};

// Found by GoogleTest through argument-dependent lookup; failures then show the case's name
// instead of the raw bytes of the struct.
void PrintTo(const OwnerRefusal& c, std::ostream* out) { *out << c.name; }

class RefusedOwnerTest : public GraphOwnerTest, public ::testing::WithParamInterface<OwnerRefusal> {};

TEST_P(RefusedOwnerTest, ReportsTheFileAndNeverRuns) {
  const OwnerRefusal c = GetParam();
  if (std::string(c.text).size() > 0) Write(c.key, c.text);
  // The two calls return different owner types, so both branches are cast to the base pointer to
  // give the conditional one type.
  GraphOwner* owner = c.tree ? static_cast<GraphOwner*>(&MakeOwner<BehaviourTreeOwner>(c.key, true))
                             : static_cast<GraphOwner*>(&MakeOwner<StateMachineOwner>(c.key, true));
  // Runs a frame after the refusal; the single message expected below shows that the frame neither
  // retries nor reports again.
  engine.Step();
  EXPECT_EQ(owner->GetGraph(), nullptr);
  EXPECT_FALSE(owner->IsRunning());
  const auto messages = log.Messages();
  // Must be an ASSERT: calling front() on an empty vector is undefined, so the test has to end
  // here when nothing was logged.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages.front().find(c.key), std::string::npos) << messages.front();
  EXPECT_NE(messages.front().find(c.expected), std::string::npos) << messages.front();
}

// The cases fail at successive stages: no file, a file that is not valid JSON, and a valid graph
// of the wrong kind. SetUp has already written Worker.json for the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOwnerTest,
    ::testing::Values(OwnerRefusal{"MissingFile", "graphs/Nowhere.json", "", false, "expected an existing file"},
                      OwnerRefusal{"BadJson", "graphs/Torn.json", "{\"graph\": ", false, "well-formed JSON"},
                      OwnerRefusal{"StateMachineForATreeOwner", "graphs/Worker.json", "", true,
                                   "expected a behaviour tree"}));

}  // namespace
}  // namespace platform::graphs::testing
