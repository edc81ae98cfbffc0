/*
 * Runs small state machines read from JSON and checks the order in which states are entered,
 * actions run and results are reported. Test actions write entries such as "a:execute" to a
 * journal, and TakeJournal hands over what has gathered since the last call, so each expectation
 * covers one stretch of updates. Tests change blackboard variables between updates to open
 * transitions. Start already enters the start state and executes its actions, which is why the
 * journal has entries before the first update.
 */
#include "GraphFixture.h"
#include "platform/graphs/StateMachine.h"

namespace platform::graphs::testing {
namespace {

using StateMachineTest = GraphFixture;

// The cast to a reference throws std::bad_cast if the graph is of another kind, so a wrong
// document ends the test instead of giving a null machine.
StateMachine& AsMachine(Graph& graph) { return dynamic_cast<StateMachine&>(graph); }

// Idle waits for "go"; Work runs two actions in sequence, the second for two
// frames, then moves on by itself to Done, which finishes the machine. "abort"
// leads from any state to Aborted.
constexpr const char* kFlow = R"({
  "graph": "stateMachine",
  "blackboard": [{"name": "go", "type": "bool"}, {"name": "abort", "type": "bool"}],
  "start": "Idle",
  "states": [
    {"name": "Idle", "actions": [{"class": "JournalAction", "name": "idle"}],
     "transitions": [{"to": "Work", "conditions": [{"class": "FlagCondition", "flag": {"variable": "go"}}]}]},
    {"name": "Work", "actions": [{"class": "JournalAction", "name": "a"},
                                 {"class": "JournalAction", "name": "b", "outcome": "frames", "frames": 2}],
     "transitions": [{"to": "Done"}]},
    {"name": "Done", "actions": [{"class": "JournalAction", "name": "done"}], "finish": true},
    {"name": "Aborted", "actions": [{"class": "JournalAction", "name": "aborted", "outcome": "running"}]}
  ],
  "anyState": [{"to": "Aborted", "conditions": [{"class": "FlagCondition", "flag": {"variable": "abort"}}]}]
})";

TEST_F(StateMachineTest, MovesOnItsConditionsAndItsActionsEndingThenFinishes) {
  auto graph = Read(kFlow);
  StateMachine& machine = AsMachine(*graph);
  std::vector<bool> finished;
  // Subscribed before Start, since a machine can enter states and even finish inside that call.
  // The vector is declared first and so outlives the subscription that writes to it.
  auto subscription = machine.Finished().Subscribe([&](bool success) { finished.push_back(success); });
  std::vector<std::string> entered;
  auto entries = machine.StateEntered().Subscribe([&](const std::string& name) { entered.push_back(name); });

  ASSERT_TRUE(machine.Start());
  EXPECT_EQ(machine.CurrentState()->name, "Idle");
  Run(machine, 3);
  EXPECT_EQ(machine.CurrentState()->name, "Idle") << "nothing lets it leave Idle yet";
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"idle:execute"}));

  machine.GetBlackboard().Set("go", true);
  Run(machine, 1);
  EXPECT_EQ(machine.CurrentState()->name, "Work");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:execute", "b:execute"})) << "a ends at once, so b starts";

  // The update that entered Work only executed b, so its two frames are counted from here. They
  // log b:update twice, and the state is still Work because the move follows in the next update.
  Run(machine, 2);
  EXPECT_EQ(machine.CurrentState()->name, "Work") << "b runs for two updates";
  // This one update leaves Work, enters Done, executes its action and finishes the machine, as
  // that action ends at once.
  Run(machine, 1);
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Work", "Done"}))
      << "the transition without conditions follows the actions' end";
  EXPECT_FALSE(machine.IsRunning()) << "Done finishes the machine once its actions end";
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_EQ(finished, (std::vector<bool>{true}));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"b:update", "b:update", "done:execute"}));
}

TEST_F(StateMachineTest, AnAnyStateTransitionLeavesWhateverStateIsCurrentAndStopsItsActions) {
  auto graph = Read(kFlow);
  StateMachine& machine = AsMachine(*graph);
  ASSERT_TRUE(machine.Start());
  machine.GetBlackboard().Set("go", true);
  Run(machine, 1);
  ASSERT_EQ(machine.CurrentState()->name, "Work");
  // Throws away the entries from Idle and from entering Work, so the next expectation starts with
  // the abort.
  TakeJournal();

  machine.GetBlackboard().Set("abort", true);
  Run(machine, 1);
  EXPECT_EQ(machine.CurrentState()->name, "Aborted");
  // There is no b:update before b:stop: the any-state transition is taken before the current
  // state's actions get their update. The old action is stopped before the new state's action
  // starts.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"b:stop", "aborted:execute"}));
  // The abort flag is still true during these updates. Re-entering Aborted would show as another
  // stop and execute instead of three plain updates.
  Run(machine, 3);
  EXPECT_EQ(machine.CurrentState()->name, "Aborted") << "an any-state move never re-enters the current state";
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"aborted:update", "aborted:update", "aborted:update"}));
}

TEST_F(StateMachineTest, StoppingStopsTheRunningActionAndReportsTheResultGiven) {
  auto graph = Read(kFlow);
  StateMachine& machine = AsMachine(*graph);
  std::vector<bool> finished;
  auto subscription = machine.Finished().Subscribe([&](bool success) { finished.push_back(success); });
  ASSERT_TRUE(machine.Start());
  machine.GetBlackboard().Set("go", true);
  Run(machine, 1);
  TakeJournal();

  // The argument is what Finished reports, so the result is true even though b was cut off before
  // its two frames were over.
  machine.Stop(true);
  EXPECT_FALSE(machine.IsRunning());
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"b:stop"}));
  EXPECT_EQ(finished, (std::vector<bool>{true}));
  Run(machine, 2);
  EXPECT_TRUE(TakeJournal().empty()) << "a stopped machine does nothing";

  ASSERT_TRUE(machine.Start()) << "it starts again, at the start state";
  EXPECT_EQ(machine.CurrentState()->name, "Idle");
}

TEST_F(StateMachineTest, RepeatingStateRunsItsActionsEveryFrameAndParallelActionsStartTogether) {
  // No start is given, so the first state, Poll, is current, and with no transitions Both is never
  // entered here. The second graph below names Both as its start.
  auto graph = Read(R"({
    "graph": "stateMachine",
    "states": [
      {"name": "Poll", "repeat": true, "actions": [{"class": "JournalAction", "name": "poll"}]},
      {"name": "Both", "run": "parallel", "actions": [
        {"class": "JournalAction", "name": "x", "outcome": "frames", "frames": 1},
        {"class": "JournalAction", "name": "y", "outcome": "frames", "frames": 2}]}
    ]
  })");
  ASSERT_TRUE(graph->Start());
  Run(*graph, 2);
  // One execute comes from Start and one from each of the two updates.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"poll:execute", "poll:execute", "poll:execute"}));

  auto parallel = Read(R"({
    "graph": "stateMachine", "start": "Both",
    "states": [
      {"name": "Both", "run": "parallel", "finish": true, "actions": [
        {"class": "JournalAction", "name": "x", "outcome": "frames", "frames": 1},
        {"class": "JournalAction", "name": "y", "outcome": "frames", "frames": 2}]}
    ]
  })");
  ASSERT_TRUE(parallel->Start());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"x:execute", "y:execute"}));
  Run(*parallel, 1);
  EXPECT_TRUE(parallel->IsRunning()) << "y still runs";
  // x ended in the first update and y ends in this one, so the journal holds x:update once and
  // y:update twice. The finish comes in the same update as the last action's end.
  Run(*parallel, 1);
  EXPECT_FALSE(parallel->IsRunning());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"x:update", "y:update", "y:update"}));
}

TEST_F(StateMachineTest, AFailedActionEndsTheSequenceAndTheFinishReportsFailure) {
  auto graph = Read(R"({
    "graph": "stateMachine",
    "states": [{"name": "Only", "finish": true, "actions": [
      {"class": "JournalAction", "name": "a", "outcome": "failure"},
      {"class": "JournalAction", "name": "never"}]}]
  })");
  std::vector<bool> finished;
  auto subscription = graph->Finished().Subscribe([&](bool success) { finished.push_back(success); });
  // Everything happens inside Start: a fails at once, the second action is skipped, and the
  // finishing state reports false without an update.
  ASSERT_TRUE(graph->Start());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a:execute"}));
  EXPECT_EQ(finished, (std::vector<bool>{false}));
}

TEST_F(StateMachineTest, AParameterBoundToAVariableIsReadWhenUsed) {
  auto graph = Read(R"({
    "graph": "stateMachine",
    "blackboard": [{"name": "count", "type": "int", "value": 3}],
    "states": [{"name": "Show", "repeat": true, "actions": [
      {"class": "ValueAction", "value": {"variable": "count"}},
      {"class": "ValueAction", "value": 7}]}]
  })");
  ASSERT_TRUE(graph->Start());
  graph->GetBlackboard().Set("count", 11);
  Run(*graph, 1);
  // Start runs both actions with count at 3. The update repeats them after count became 11, so the
  // bound value changes while the literal 7 stays.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"value:3", "value:7", "value:11", "value:7"}));

  // Without a name the search gives the first action, the bound one, as IsBound confirms.
  auto* action = FindTask<ValueAction>(*graph);
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->value.IsBound());
  EXPECT_EQ(action->value.ToString(), "$count");
  action->value.SetValue(20);
  EXPECT_EQ(*graph->GetBlackboard().Get<int>("count"), 20) << "writing a bound parameter writes the variable";
}

TEST_F(StateMachineTest, TwoGraphsFromOneFileKeepTheirOwnBlackboards) {
  auto first = Read(kFlow);
  auto second = Read(kFlow);
  first->GetBlackboard().Set("go", true);
  // The variable was declared without a value, so it reads false unless the write to the first
  // graph had leaked into this one.
  EXPECT_FALSE(*second->GetBlackboard().Get<bool>("go"));
}

}  // namespace
}  // namespace platform::graphs::testing
