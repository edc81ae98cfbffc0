/*
 * Feeds malformed graph documents to the reader and checks that each is refused with a LoadError
 * that helps the person editing the file. Every case passes through the same test body, which
 * parses the JSON, builds the graph and compares the error's file, path and problem text with the
 * table. The cases cover the top level, state machines with their blackboard and tasks, and
 * behaviour trees with their links between nodes.
 */
#include <gtest/gtest.h>

#include "GraphTestTasks.h"
#include "platform/assets/AssetFile.h"
#include "platform/assets/LoadError.h"
#include "platform/graphs/GraphReader.h"

namespace platform::graphs::testing {
namespace {

// One bad document and the error it must cause. The pointers refer to string literals, so copying
// a case is cheap and nothing has to be freed.
struct RefusalCase {
  const char* name;
  const char* json;
  const char* path;     // where the error points
  const char* problem;  // part of what it says
};

// Shows the case's name in googletest's output; without it a failure would print the struct's
// bytes beside a bare index.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusedGraphFileTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedGraphFileTest, IsRefusedWithTheFileAndTheNode) {
  const RefusalCase c = GetParam();
  const std::string file = "graphs/Bad.json";
  try {
    // Parsing and reading both sit inside the try, and both are given the file name, because
    // either step may be the one that finds the mistake and has to name the file.
    auto graph = ReadGraph(ParseAssetJson(c.json, file), file);
    // Reached when nothing was thrown. FAIL records the failure and returns from the test, so an
    // accepted document can't pass unnoticed.
    FAIL() << "the file was accepted";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), file);
    // The path is compared whole, since it is what leads an author to the faulty place. The full
    // message is printed on a mismatch to show what was reported instead.
    EXPECT_EQ(error.Path(), c.path) << error.what();
    // A substring is enough here, so the wording around it can change without breaking the table.
    // "expected" is the loosest, used where a value has the wrong type.
    EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
  }
}

// Adjacent string literals are joined at compile time, so the argument must itself be a literal
// holding the comma-separated state objects. Commas inside that literal don't split the macro
// argument.
#define STATE_MACHINE(states) R"({"graph": "stateMachine", "states": [)" states "]}"
// Builds a tree document the same way from its node objects. No case here names a root: the
// expected errors treat the node with the id "root", listed first, as the root.
#define TREE(nodes) R"({"graph": "behaviourTree", "nodes": [)" nodes "]}"

// Paths name a state or node by its name or id, as in state "A".actions[0].class, but use the
// index where the name itself is at fault: the second "A" is reported at states[1].name. The tree
// cases tell apart three kinds of loop. In CycleInATree, b claims a, which root already holds, so
// it fails as a second parent. In LoopBackToTheRoot the link returns to the root, which has no
// parent. In DetachedCycle, a and b hold each other while the root is a leaf, so the fault is
// reported on a node rather than on a link.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGraphFileTest,
    ::testing::Values(
        RefusalCase{"UnknownGraphKind", R"({"graph": "flowchart"})", "graph", "expected \"stateMachine\" or"},
        RefusalCase{"UnknownTopLevelKey", R"({"graph": "stateMachine", "stats": []})", "stats", "unknown key"},
        RefusalCase{"NoStates", R"({"graph": "stateMachine", "states": []})", "states", "at least one state"},
        RefusalCase{"UnknownTaskClass", STATE_MACHINE(R"({"name": "A", "actions": [{"class": "JournalActoin"}]})"),
                    "state \"A\".actions[0].class", "unknown class \"JournalActoin\""},
        RefusalCase{"ConditionWhereAnActionGoes",
                    STATE_MACHINE(R"({"name": "A", "actions": [{"class": "FlagCondition"}]})"),
                    "state \"A\".actions[0].class", "is not action task"},
        RefusalCase{"AbstractTask", STATE_MACHINE(R"({"name": "A", "actions": [{"class": "GraphTask"}]})"),
                    "state \"A\".actions[0].class", "is not action task"},
        RefusalCase{"UnknownField",
                    STATE_MACHINE(R"({"name": "A", "actions": [{"class": "JournalAction", "nmae": "x"}]})"),
                    "state \"A\".actions[0].nmae", "unknown field of JournalAction"},
        RefusalCase{"FieldOfTheWrongType",
                    STATE_MACHINE(R"({"name": "A", "actions": [{"class": "JournalAction", "frames": "two"}]})"),
                    "state \"A\".actions[0].frames", "expected"},
        RefusalCase{"TransitionToAMissingState", STATE_MACHINE(R"({"name": "A", "transitions": [{"to": "B"}]})"),
                    "state \"A\".transitions[0].to", "no state is named \"B\""},
        RefusalCase{"MissingStartState", R"({"graph": "stateMachine", "start": "Z", "states": [{"name": "A"}]})",
                    "start", "no state is named \"Z\""},
        RefusalCase{"TwoStatesOfOneName", STATE_MACHINE(R"({"name": "A"}, {"name": "A"})"), "states[1].name",
                    "a second state named \"A\""},
        RefusalCase{"AnyStateWithoutConditions",
                    R"({"graph": "stateMachine", "states": [{"name": "A"}], "anyState": [{"to": "A"}]})",
                    "anyState[0].conditions", "at least one condition"},
        RefusalCase{
            "UnknownVariableType",
            R"({"graph": "stateMachine", "blackboard": [{"name": "v", "type": "colour"}], "states": [{"name": "A"}]})",
            "blackboard[0].type", "unknown variable type \"colour\""},
        RefusalCase{
            "VariableValueOfTheWrongType",
            R"({"graph": "stateMachine", "blackboard": [{"name": "v", "type": "int", "value": "x"}], "states": [{"name": "A"}]})",
            "blackboard[0].value", "expected"},
        RefusalCase{
            "ParameterBoundToAMissingVariable",
            STATE_MACHINE(R"({"name": "A", "actions": [{"class": "ValueAction", "value": {"variable": "n"}}]})"),
            "state \"A\".actions[0].value", "no blackboard variable is named \"n\""},
        RefusalCase{"ParameterBoundToAVariableOfAnotherType",
                    R"({"graph": "stateMachine", "blackboard": [{"name": "n", "type": "bool"}],
                        "states": [{"name": "A", "actions": [{"class": "ValueAction", "value": {"variable": "n"}}]}]})",
                    "state \"A\".actions[0].value", "holds a bool; expected a int"},
        RefusalCase{"CycleInATree", TREE(R"({"id": "root", "kind": "sequence", "children": ["a"]},
                            {"id": "a", "kind": "sequence", "children": ["b"]},
                            {"id": "b", "kind": "selector", "children": ["a"]})"),
                    "node \"b\".children[0]", "already a child of node \"root\""},
        RefusalCase{"LoopBackToTheRoot", TREE(R"({"id": "root", "kind": "sequence", "children": ["a"]},
                            {"id": "a", "kind": "repeat", "child": "root"})"),
                    "node \"a\".child", "the tree would have a cycle"},
        RefusalCase{"DetachedCycle", TREE(R"({"id": "root", "kind": "action", "task": {"class": "JournalAction"}},
                            {"id": "a", "kind": "repeat", "child": "b"},
                            {"id": "b", "kind": "repeat", "child": "a"})"),
                    "node \"a\"", "the tree has a cycle"},
        RefusalCase{"NodeTheRootCannotReach",
                    TREE(R"({"id": "root", "kind": "action", "task": {"class": "JournalAction"}},
                            {"id": "lost", "kind": "action", "task": {"class": "JournalAction"}})"),
                    "node \"lost\"", "does not reach this node"},
        RefusalCase{"MissingChild", TREE(R"({"id": "root", "kind": "sequence", "children": ["ghost"]})"),
                    "node \"root\".children[0]", "no node has the id \"ghost\""},
        RefusalCase{"UnknownNodeKind", TREE(R"({"id": "root", "kind": "loop"})"), "node \"root\".kind",
                    "unknown kind \"loop\""},
        RefusalCase{"CompositeWithoutChildren", TREE(R"({"id": "root", "kind": "parallel"})"), "node \"root\".children",
                    "at least one child"},
        RefusalCase{"LeafWithoutTask", TREE(R"({"id": "root", "kind": "condition"})"), "node \"root\".task",
                    "expected a condition task"},
        RefusalCase{"BadTaskInATree",
                    TREE(R"({"id": "root", "kind": "condition", "task": {"class": "FlagCondition", "flag": 3}})"),
                    "node \"root\".task.flag", "expected"}));

#undef STATE_MACHINE
#undef TREE

}  // namespace
}  // namespace platform::graphs::testing
