/*
 * Runs behaviour trees read from JSON and compares the journal their actions write after Start and
 * after each update. Start already executes nodes until something has to wait, and every Run call
 * then advances the tree by a number of updates. TakeJournal empties the journal as it returns it,
 * so each expectation lists only what happened since the one before.
 */
#include "GraphFixture.h"
#include "platform/graphs/BehaviourTree.h"

namespace platform::graphs::testing {
namespace {

using BehaviourTreeTest = GraphFixture;

// With "frames" at 1, the slow action ends on its first update, so a pass takes one update to
// finish and the next pass starts an update later. Two passes therefore need Start plus three
// updates.
TEST_F(BehaviourTreeTest, ASequenceWaitsForItsRunningChildAndARepeatStartsItAgainNextFrame) {
  auto graph = Read(R"({
    "graph": "behaviourTree", "root": "loop",
    "nodes": [
      {"id": "loop", "kind": "repeat", "times": 2, "child": "steps"},
      {"id": "steps", "kind": "sequence", "children": ["first", "slow"]},
      {"id": "first", "kind": "action", "task": {"class": "JournalAction", "name": "first"}},
      {"id": "slow", "kind": "action", "task": {"class": "JournalAction", "name": "slow", "outcome": "frames", "frames": 1}}
    ]})");
  auto& tree = dynamic_cast<BehaviourTree&>(*graph);
  // A tree starts over by default once its root has ended; with that off, the second pass of the
  // repeat node ends the whole run.
  tree.SetRepeat(false);
  std::vector<bool> finished;
  auto subscription = tree.Finished().Subscribe([&](bool success) { finished.push_back(success); });

  ASSERT_TRUE(tree.Start());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first:execute", "slow:execute"}));
  Run(tree, 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"slow:update"})) << "the first run ends; the repeat waits a frame";
  Run(tree, 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first:execute", "slow:execute"}));
  Run(tree, 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"slow:update"}));
  EXPECT_FALSE(tree.IsRunning());
  // One entry only: Finished fires when the tree ends, not for each pass of the repeat node.
  EXPECT_EQ(finished, (std::vector<bool>{true}));
}

// No root is named, and the tree begins at "pick", which is listed first and is no other node's
// child. Every task here ends at once, so Start alone decides the result and no update is needed.
TEST_F(BehaviourTreeTest, ASelectorTakesTheFirstChildThatSucceeds) {
  auto graph = Read(R"({
    "graph": "behaviourTree", "repeat": false,
    "blackboard": [{"name": "open", "type": "bool", "value": false}],
    "nodes": [
      {"id": "pick", "kind": "selector", "children": ["guarded", "fallback"]},
      {"id": "guarded", "kind": "sequence", "children": ["is open", "enter"]},
      {"id": "is open", "kind": "condition", "task": {"class": "FlagCondition", "flag": {"variable": "open"}}},
      {"id": "enter", "kind": "action", "task": {"class": "JournalAction", "name": "enter"}},
      {"id": "fallback", "kind": "action", "task": {"class": "JournalAction", "name": "knock"}}
    ]})");
  // The flag is false, so the condition fails the sequence before "enter" is reached, and the
  // selector moves on to the fallback.
  ASSERT_TRUE(graph->Start());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"knock:execute"}));

  auto open = Read(R"({
    "graph": "behaviourTree", "repeat": false,
    "blackboard": [{"name": "open", "type": "bool", "value": true}],
    "nodes": [
      {"id": "pick", "kind": "selector", "children": ["guarded", "fallback"]},
      {"id": "guarded", "kind": "sequence", "children": ["is open", "enter"]},
      {"id": "is open", "kind": "condition", "task": {"class": "FlagCondition", "flag": {"variable": "open"}}},
      {"id": "enter", "kind": "action", "task": {"class": "JournalAction", "name": "enter"}},
      {"id": "fallback", "kind": "action", "task": {"class": "JournalAction", "name": "knock"}}
    ]})");
  // With the flag true the sequence succeeds, and the selector never executes the fallback.
  ASSERT_TRUE(open->Start());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"enter:execute"}));
}

// While "heard" does not hold, "untilSuccess" keeps the first branch waiting, so the first three
// updates reach only the guard.
TEST_F(BehaviourTreeTest, UntilSuccessWaitsForAOneShotAndAParallelStopsTheOthersWhenOneFails) {
  auto graph = Read(R"({
    "graph": "behaviourTree",
    "nodes": [
      {"id": "both", "kind": "parallel", "children": ["watch", "guard"]},
      {"id": "watch", "kind": "sequence", "children": ["wait", "react"]},
      {"id": "wait", "kind": "untilSuccess", "child": "heard"},
      {"id": "heard", "kind": "condition", "task": {"class": "FlagCondition", "name": "heard"}},
      {"id": "react", "kind": "action", "task": {"class": "JournalAction", "name": "react", "outcome": "failure"}},
      {"id": "guard", "kind": "action", "task": {"class": "JournalAction", "name": "guard", "outcome": "running"}}
    ]})");
  ASSERT_TRUE(graph->Start());
  Run(*graph, 3);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"guard:execute", "guard:update", "guard:update", "guard:update"}));

  // Makes the condition hold for one check. In the next update "react" executes and fails its
  // sequence; the guard still gets its update in that frame before the parallel stops it.
  FindTask<FlagCondition>(*graph, "heard")->YieldReturn(true);
  Run(*graph, 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"react:execute", "guard:update", "guard:stop"}))
      << "the failing branch ends the parallel and the running one is stopped";
  // The one-shot is used up by now, so the new pass waits at "heard" again and "react" leaves no
  // entry.
  Run(*graph, 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"guard:execute"})) << "the repeating tree starts over";
}

// An action that ends by itself leaves no ":stop" entry, so the one expected here comes from
// stopping the tree while the action was running.
TEST_F(BehaviourTreeTest, StoppingTheTreeStopsItsRunningActions) {
  auto graph = Read(R"({"graph": "behaviourTree",
    "nodes": [{"id": "only", "kind": "action", "task": {"class": "JournalAction", "name": "work", "outcome": "running"}}]})");
  ASSERT_TRUE(graph->Start());
  graph->Stop(true);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"work:execute", "work:stop"}));
}

}  // namespace
}  // namespace platform::graphs::testing
