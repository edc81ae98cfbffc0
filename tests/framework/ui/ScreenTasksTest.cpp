/*
 * Checks the graph tasks that show, close and watch screens, buttons and toggles by running them
 * in small state machines built from JSON. Task writes one task, Machine wraps it as an action of
 * state "Here" or as the condition of a move to "Next", and StateOf tells whether that move
 * happened. Actions are judged by the screen service's state and journal, conditions by the state
 * the graph ends in. Further suites run the tasks without a screen service and compare their
 * names, categories and labels.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "framework/ui/views/ScreenView.h"
#include "platform/graphs/ActionTask.h"
#include "platform/graphs/StateMachine.h"
#include "tests/framework/support/GraphTaskWithoutServices.h"
#include "tests/support/GraphDriver.h"

namespace brevix::ui_test {
namespace {

using platform::testing::GraphDriver;

// These are bare JSON values to be placed after a field name. kPopupJson and kCloseJson have to
// denote the same keys as the fixture's kPopup and kClose, because the tests drive the service
// with one form and the graph with the other.
constexpr const char* kPopupJson = R"({"name": "Screens/Popup", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0001"})";
constexpr const char* kCloseJson = R"({"name": "Screens/Popup/Close", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0003"})";
constexpr const char* kSellJson = R"({"name": "Screens/Popup/Sell", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0004"})";
constexpr const char* kOtherJsonText = R"({"name": "Screens/Other", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0002"})";
constexpr const char* kMusicJson = R"({"name": "Screens/Popup/Music", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0005"})";

// `fields` is pasted in as raw JSON, so the caller supplies quotes and field names. Empty fields
// leave out the comma too: Task("X", "") gives {"class": "X"}.
std::string Task(const std::string& cls, const std::string& fields) {
  return R"({"class": ")" + cls + "\"" + (fields.empty() ? "" : ", " + fields) + "}";
}

// A state running `actions`; a move to "Next" when `condition` holds.
std::string Machine(const std::string& actions, const std::string& condition = "") {
  // With no condition the "transitions" key is left out altogether, so "Next" exists but cannot be
  // reached. An empty `actions` gives an empty list, which is how a condition is tested alone.
  std::string transitions;
  if (!condition.empty()) transitions = R"(, "transitions": [{"to": "Next", "conditions": [)" + condition + "]}]";
  return R"({"graph": "stateMachine", "states": [{"name": "Here", "actions": [)" + actions + "]" + transitions +
         R"(}, {"name": "Next"}]})";
}

// StateOf needs a started graph, since it reads through the current state's pointer. The cast to a
// reference throws if the graph is not a state machine.
class ScreenTasksTest : public UiTest {
 protected:
  static std::string StateOf(GraphDriver& graph) {
    return dynamic_cast<platform::graphs::StateMachine&>(*graph).CurrentState()->name;
  }
};

TEST_F(ScreenTasksTest, ShowAndCloseActionsAskTheServiceAndEndAtOnce) {
  MakeScreen<ScreenView>(kPopup);
  Frames(1);  // the view registers its screen when it starts
  ServiceJournal journal(Service());
  GraphDriver show(Engine(), Machine(Task("ShowScreenActionTask", std::string("\"_screen\": ") + kPopupJson)));
  ASSERT_TRUE(show->Start());
  // The action has already succeeded when Start returns. It does not wait for the screen, which is
  // still Showing and needs another frame to become Shown.
  EXPECT_EQ(show.Find<platform::graphs::ActionTask>()->GetStatus(), platform::graphs::Status::Success);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Showing);
  Frames(1);
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Shown);

  GraphDriver close(Engine(), Machine(Task("CloseScreenActionTask", std::string("\"_screen\": ") + kPopupJson)));
  ASSERT_TRUE(close->Start());
  EXPECT_EQ(Service().GetScreenState(kPopup), BXScreenState::Closing);
  // No frame runs after the close, so the screen is still Closing and the journal stops at the
  // close request.
  EXPECT_EQ(journal.Take(),
            (std::vector<std::string>{"show:Screens/Popup", "shown:Screens/Popup", "close:Screens/Popup"}));
}

// No view is made in this test, so the service knows no screen by this key. The action must still
// report success, or a graph would fail on a screen that is not there, and the journal must stay
// empty.
TEST_F(ScreenTasksTest, ShowingAScreenNoViewRegisteredEndsAndChangesNothing) {
  ServiceJournal journal(Service());
  GraphDriver show(Engine(), Machine(Task("ShowScreenActionTask", std::string("\"_screen\": ") + kOtherJsonText)));
  ASSERT_TRUE(show->Start());
  EXPECT_EQ(show.Find<platform::graphs::ActionTask>()->GetStatus(), platform::graphs::Status::Success);
  EXPECT_TRUE(journal.Take().empty());
}

// One condition class and the single screen state in which it must hold.
struct StateCase {
  const char* condition;
  BXScreenState state;
};

// GoogleTest finds this overload through the parameter's type and prints the class name when a
// case fails; without it the struct would be dumped as raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.condition; }

class ScreenStateConditionTest : public ScreenTasksTest, public ::testing::WithParamInterface<StateCase> {};

// Each state condition holds in its own state only; a key no view registered reads as Closed.
TEST_P(ScreenStateConditionTest, HoldsInItsStateOnly) {
  const StateCase c = GetParam();
  MakeScreen<ScreenView>(kPopup);
  Frames(1);  // the view registers its screen when it starts
  // Moves the screen on by calling the service directly. No frame runs between the steps, so the
  // view cannot move the state on by itself.
  auto reached = [&](BXScreenState state) {
    switch (state) {
      case BXScreenState::Showing: Service().ShowScreen(kPopup); break;
      case BXScreenState::Shown: Service().ScreenShownCallback(kPopup); break;
      case BXScreenState::Closing: Service().CloseScreen(kPopup); break;
      case BXScreenState::Closed: Service().ScreenClosedCallback(kPopup); break;
    }
  };
  // The order follows a screen's life, as each call carries on from the state the one before it
  // left.
  for (BXScreenState state :
       {BXScreenState::Showing, BXScreenState::Shown, BXScreenState::Closing, BXScreenState::Closed}) {
    // A new graph for each state, because one that has reached "Next" has no way back to "Here".
    GraphDriver graph(Engine(), Machine("", Task(c.condition, std::string("\"_screen\": ") + kPopupJson)));
    reached(state);
    ASSERT_TRUE(graph->Start());
    graph->Update();
    // Comparing two truth values checks both directions: the condition must hold in its own state
    // and must not hold in the other three. ScreenShownConditionTask, for example, reaches "Next"
    // in the second pass and stays in "Here" in the rest.
    EXPECT_EQ(StateOf(graph) == "Next", state == c.state) << "in state " << static_cast<int>(state);
  }
  GraphDriver unknown(Engine(), Machine("", Task(c.condition, std::string("\"_screen\": ") + kOtherJsonText)));
  ASSERT_TRUE(unknown->Start());
  unknown->Update();
  EXPECT_EQ(StateOf(unknown) == "Next", c.state == BXScreenState::Closed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenStateConditionTest,
                         ::testing::Values(StateCase{"ShowScreenConditionTask", BXScreenState::Showing},
                                           StateCase{"CloseScreenConditionTask", BXScreenState::Closing},
                                           StateCase{"ScreenShownConditionTask", BXScreenState::Shown},
                                           StateCase{"ScreenClosedConditionTask", BXScreenState::Closed}));

// The first graph stays alive through both clicks, so the click on Sell must leave it in "Here"
// and still listening. The second click comes from an action in another graph and reaches the
// first one through the service.
TEST_F(ScreenTasksTest, ButtonClickedReactsToItsOwnButtonOnlyAndToTheClickAction) {
  GraphDriver graph(Engine(),
                    Machine("", Task("ButtonClickedScreenConditionTask", std::string("\"Button\": ") + kCloseJson)));
  ASSERT_TRUE(graph->Start());
  Service().ButtonClickCallback(kSell);
  Frames(2);
  EXPECT_EQ(StateOf(graph), "Here") << "another button";
  GraphDriver click(Engine(), Machine(Task("ButtonClickActionTask", std::string("\"Button\": ") + kCloseJson)));
  ASSERT_TRUE(click->Start());
  // Frames update the graph here, with no call to Update; the move to "Next" takes place in this
  // one.
  Frames(1);
  EXPECT_EQ(StateOf(graph), "Next");
}

// The condition must react to true and false alike, so the graph alone cannot tell which value was
// sent. The journal does that, with its toggle-on and toggle-off entries.
TEST_F(ScreenTasksTest, ToggleClickedReactsToEitherValueAndTheToggleActionReportsItsValue) {
  for (const bool value : {false, true}) {
    ServiceJournal journal(Service());
    GraphDriver graph(Engine(),
                      Machine("", Task("ToggleClickedScreenConditionTask", std::string("\"Toggle\": ") + kMusicJson)));
    ASSERT_TRUE(graph->Start());
    GraphDriver toggle(Engine(),
                       Machine(Task("ToggleClickActionTask", std::string("\"Toggle\": ") + kMusicJson +
                                                                 ", \"Value\": " + (value ? "true" : "false"))));
    ASSERT_TRUE(toggle->Start());
    Frames(1);
    EXPECT_EQ(StateOf(graph), "Next");
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{value ? "toggle-on:Screens/Popup/Music" : "toggle-off:Screens/Popup/Music"}));
  }
}

// Busy moves on to Listen without a condition, but the click comes right after Start, while Busy
// is still current. Had the condition kept the click, the graph would have gone on to Next within
// the three frames.
TEST_F(ScreenTasksTest, AClickWhileTheConditionIsNotEnabledIsLost) {
  GraphDriver graph(Engine(), R"({"graph": "stateMachine", "states": [
    {"name": "Busy", "actions": [{"class": "ShowScreenActionTask"}], "transitions": [{"to": "Listen"}]},
    {"name": "Listen", "transitions": [{"to": "Next", "conditions": [)" +
                                  Task("ButtonClickedScreenConditionTask", std::string("\"Button\": ") + kCloseJson) +
                                  R"(]}]}, {"name": "Next"}]})");
  ASSERT_TRUE(graph->Start());
  Service().ButtonClickCallback(kClose);  // Listen is not current: dropped
  Frames(3);
  EXPECT_EQ(StateOf(graph), "Listen");
}

TEST_F(ScreenTasksTest, ADestroyedGraphLeavesNoListenerWithTheService) {
  // Counts are compared with this starting value, so listeners that others have added do not
  // matter.
  const std::size_t before = Service().OnButtonClick().ListenerCount();
  {
    GraphDriver graph(Engine(),
                      Machine("", Task("ButtonClickedScreenConditionTask", std::string("\"Button\": ") + kCloseJson)));
    ASSERT_TRUE(graph->Start());
    // The condition starts to listen when the graph starts and adds exactly one listener.
    EXPECT_EQ(Service().OnButtonClick().ListenerCount(), before + 1);
  }
  EXPECT_EQ(Service().OnButtonClick().ListenerCount(), before);
  // A listener left behind would be called now, after its graph is gone.
  Service().ButtonClickCallback(kClose);
}

using framework_test::NoServiceCase;

// Adds nothing to its base; it gives these cases a suite name of their own to be instantiated
// under.
class ScreenTaskWithoutServiceTest : public framework_test::GraphTaskWithoutServicesTest {};

// Without a screen service every action still ends at once, changing nothing,
// and a condition holds only where a screen nobody registered would: Closed.
TEST_P(ScreenTaskWithoutServiceTest, ActsAsIfNoScreenWereRegistered) { EXPECT_EQ(Outcome(1), GetParam().outcome); }

// Unlike the constants above, these hold the field name together with its value, ready to be used
// as the fields of a case. They are undefined again at the end, as macros ignore namespaces.
#define SCREEN R"("_screen": {"name": "Screens/Popup", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0001"})"
#define BUTTON R"("Button": {"name": "Screens/Popup/Close", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0003"})"
#define TOGGLE R"("Toggle": {"name": "Screens/Popup/Music", "id": "0b6d6c5e-4d1c-4a36-9a53-6f1f3c1e0005"})"

// The third value is the outcome: "ends" for the four actions, "holds" or "fails" for the
// conditions. ScreenClosedConditionTask is the one that holds, matching how an unregistered key
// reads as Closed.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenTaskWithoutServiceTest,
                         ::testing::Values(NoServiceCase{"ShowScreenActionTask", SCREEN, "ends"},
                                           NoServiceCase{"CloseScreenActionTask", SCREEN, "ends"},
                                           NoServiceCase{"ButtonClickActionTask", BUTTON, "ends"},
                                           NoServiceCase{"ToggleClickActionTask", TOGGLE, "ends"},
                                           NoServiceCase{"ShowScreenConditionTask", SCREEN, "fails"},
                                           NoServiceCase{"CloseScreenConditionTask", SCREEN, "fails"},
                                           NoServiceCase{"ScreenShownConditionTask", SCREEN, "fails"},
                                           NoServiceCase{"ScreenClosedConditionTask", SCREEN, "holds"},
                                           NoServiceCase{"ButtonClickedScreenConditionTask", BUTTON, "fails"},
                                           NoServiceCase{"ToggleClickedScreenConditionTask", TOGGLE, "fails"}),
                         framework_test::NoServiceCaseName);

// `task` is the class name used in the JSON, `name` the title the task reports, and `label` its
// text with colour tags and the key's name filled in.
struct LabelCase {
  const char* task;
  const char* fields;
  const char* name;
  const char* label;
};

// Prints the class name for a failing case, as for StateCase.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.task; }

class ScreenTaskLabelTest : public ScreenTasksTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ScreenTaskLabelTest, HasItsNameCategoryAndLabel) {
  const LabelCase c = GetParam();
  // The class name decides where the task goes: with "Condition" in it, it becomes the
  // transition's condition, otherwise an action of "Here". A new condition class without that word
  // would end up in the list of actions.
  const bool condition = std::string(c.task).find("Condition") != std::string::npos;
  const std::string task = Task(c.task, c.fields);
  GraphDriver graph(Engine(), condition ? Machine("", task) : Machine(task));
  // Each graph holds a single task, so the first one is the task under test. The graph is not
  // started, so the texts must be ready once it is built, and `made` refers into the graph, which
  // has to outlive it.
  const auto& made = *graph->Tasks().front();
  EXPECT_EQ(made.Name(), c.name);
  EXPECT_EQ(made.Category(), "Brevix/UI");
  EXPECT_EQ(made.Label(), c.label);
}

// Labels are compared character by character, tags included. The actions put the space after the
// first closing tag, the conditions inside it, and closing is red for the action but green for the
// condition. "Show Screen" and "Close Screen" each name both an action and a condition, so the
// label is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenTaskLabelTest,
    ::testing::Values(LabelCase{"ShowScreenActionTask", SCREEN, "Show Screen",
                                "<color=green>Show</color> <color=yellow>Screens/Popup</color> Screen"},
                      LabelCase{"CloseScreenActionTask", SCREEN, "Close Screen",
                                "<color=red>Close</color> <color=yellow>Screens/Popup</color> Screen"},
                      LabelCase{"ButtonClickActionTask", BUTTON, "Button Click",
                                "<color=green>Click</color> <color=yellow>Screens/Popup/Close</color> Button"},
                      LabelCase{"ToggleClickActionTask", TOGGLE, "Toggle Click",
                                "<color=green>Click</color> <color=yellow>Screens/Popup/Music</color> Toggle"},
                      LabelCase{"ShowScreenConditionTask", SCREEN, "Show Screen",
                                "<color=green>Show </color><color=yellow>Screens/Popup</color> Screen"},
                      LabelCase{"CloseScreenConditionTask", SCREEN, "Close Screen",
                                "<color=green>Close </color><color=yellow>Screens/Popup</color> Screen"},
                      LabelCase{"ScreenShownConditionTask", SCREEN, "Screen Shown",
                                "<color=green>Screen </color><color=yellow>Screens/Popup</color> Shown"},
                      LabelCase{"ScreenClosedConditionTask", SCREEN, "Screen Closed",
                                "<color=green>Screen </color><color=yellow>Screens/Popup</color> Closed"},
                      LabelCase{"ButtonClickedScreenConditionTask", BUTTON, "Button Clicked",
                                "<color=green>Clicked </color><color=yellow>Screens/Popup/Close</color> Button"},
                      LabelCase{"ToggleClickedScreenConditionTask", TOGGLE, "Toggle Clicked",
                                "<color=green>Clicked </color><color=yellow>Screens/Popup/Music</color> Toggle"}));

#undef SCREEN
#undef BUTTON
#undef TOGGLE

}  // namespace
}  // namespace brevix::ui_test
