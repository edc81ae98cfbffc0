/*
 * Checks how long a result handed to a condition through YieldReturn stays usable: it answers the
 * next check, is gone after two unused updates, and is dropped when the condition is disabled. The
 * parameterised cases and the first plain test drive a state machine, so checks happen inside its
 * updates and the answer shows in the current state. The last test adopts a lone condition into a
 * graph and calls Check by hand, which separates use from age.
 */
#include "GraphFixture.h"
#include "platform/graphs/StateMachine.h"

namespace platform::graphs::testing {
namespace {

using OneShotTest = GraphFixture;

// The flag never holds, so only a one-shot result can take the transition.
constexpr const char* kWaiting = R"({
  "graph": "stateMachine",
  "states": [
    {"name": "Wait", "transitions": [{"to": "Go", "conditions": [{"class": "FlagCondition", "name": "trigger"}]}]},
    {"name": "Go", "transitions": [{"to": "Wait", "conditions": [{"class": "FlagCondition", "name": "back"}]}]}
  ]
})";

struct OneShotCase {
  const char* name;
  bool invert;
  bool value;
  int updatesBeforeYield;  // the condition is enabled from the start
  int updatesAfterYield;
  bool expectMoved;
};

// googletest finds this by argument-dependent lookup and prints the name instead of raw bytes. The
// suite has no name generator, so its tests are numbered and this text tells them apart.
void PrintTo(const OneShotCase& c, std::ostream* out) { *out << c.name; }

class OneShotCaseTest : public GraphFixture, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShotCaseTest, IsHeldForTheNextCheckWithinOneFrame) {
  const OneShotCase c = GetParam();
  auto graph = Read(kWaiting);
  auto& machine = dynamic_cast<StateMachine&>(*graph);
  auto* trigger = FindTask<FlagCondition>(machine, "trigger");
  ASSERT_NE(trigger, nullptr);
  trigger->invert = c.invert;
  ASSERT_TRUE(machine.Start());
  // The inverted cases pass zero here: their flag is false, so the plain check already reads true
  // and one update would move the machine before the result is given.
  Run(machine, c.updatesBeforeYield);
  trigger->YieldReturn(c.value);
  Run(machine, c.updatesAfterYield);
  EXPECT_EQ(machine.CurrentState()->name, c.expectMoved ? "Go" : "Wait");
}

INSTANTIATE_TEST_SUITE_P(Cases, OneShotCaseTest,
                         ::testing::Values(OneShotCase{"TrueTakesTheTransitionAtTheNextUpdate", false, true, 2, 1,
                                                       true},
                                           OneShotCase{"FalseDoesNot", false, false, 2, 1, false},
                                           // Inverted, a true result reads as false for the check it answers.
                                           OneShotCase{"InvertedTrueReadsFalse", true, true, 0, 1, false},
                                           OneShotCase{"InvertedFalseIsTrue", true, false, 0, 1, true}));

TEST_F(OneShotTest, AResultGivenWhileTheConditionIsDisabledIsDropped) {
  auto graph = Read(kWaiting);
  auto& machine = dynamic_cast<StateMachine&>(*graph);
  auto* back = FindTask<FlagCondition>(machine, "back");
  ASSERT_TRUE(machine.Start());
  back->YieldReturn(true);  // "back" belongs to Go, which is not current
  auto* trigger = FindTask<FlagCondition>(machine, "trigger");
  trigger->YieldReturn(true);
  Run(machine, 1);
  ASSERT_EQ(machine.CurrentState()->name, "Go");
  // Go's condition is enabled now, so had the early true been kept, these updates would lead back
  // to Wait.
  Run(machine, 3);
  EXPECT_EQ(machine.CurrentState()->name, "Go") << "the result given before Go was entered is gone";
}

TEST_F(OneShotTest, IsConsumedByOneCheckAndThenThePlainCheckAnswers) {
  auto graph = Read(R"({"graph": "stateMachine",
    "states": [{"name": "Only"}]})");
  auto condition = std::make_unique<FlagCondition>();
  FlagCondition& flag = static_cast<FlagCondition&>(graph->Adopt(std::move(condition), "test"));
  ASSERT_TRUE(graph->Start());
  flag.Enable();
  flag.YieldReturn(true);
  EXPECT_TRUE(flag.Check());
  EXPECT_FALSE(flag.Check()) << "a one-shot answers one check";

  flag.YieldReturn(true);
  // No transition refers to this flag, so nothing checks it during the updates and the result can
  // go by age alone.
  Run(*graph, 2);
  EXPECT_FALSE(flag.Check()) << "held for at most one frame";

  flag.YieldReturn(true);
  flag.Disable();
  flag.Enable();
  EXPECT_FALSE(flag.Check()) << "disabling drops what was held";
}

}  // namespace
}  // namespace platform::graphs::testing
