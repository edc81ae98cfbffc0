/*
 * Implements the tasks that the graph tests name in their JSON, together with the journal they
 * write to. Static registration objects tie each class and its fields to the names used in the
 * files, so the reader can create and fill them. The graph then calls the hooks, which append to
 * the journal, end the action, or throw.
 */
#include "GraphTestTasks.h"

#include <stdexcept>

namespace platform::graphs::testing {

// A function-local static is built on first use, so it is ready whichever file's statics are
// initialised first. One journal serves the whole process, so tests must empty it themselves.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

int CountingAction::initialisations = 0;
int CountingAction::destroyed = 0;

// The string given to Reflect is what a file writes under "class", and each Field string is the
// key that fills the member.
const Registered JournalAction::registration_ = Reflect<JournalAction>("JournalAction")
                                                    .Base<ActionTask>()
                                                    .Field("name", &JournalAction::name)
                                                    .Field("outcome", &JournalAction::outcome)
                                                    .Field("frames", &JournalAction::frames)
                                                    .Register();
const Registered ValueAction::registration_ =
    Reflect<ValueAction>("ValueAction").Base<ActionTask>().Field("value", &ValueAction::value).Register();
const Registered FlagCondition::registration_ = Reflect<FlagCondition>("FlagCondition")
                                                    .Base<ConditionTask>()
                                                    .Field("name", &FlagCondition::name)
                                                    .Field("flag", &FlagCondition::flag)
                                                    .Register();
const Registered ThrowingAction::registration_ =
    Reflect<ThrowingAction>("ThrowingAction").Base<ActionTask>().Field("message", &ThrowingAction::message).Register();
const Registered RefusingAction::registration_ =
    Reflect<RefusingAction>("RefusingAction").Base<ActionTask>().Register();
const Registered CountingAction::registration_ =
    Reflect<CountingAction>("CountingAction").Base<ActionTask>().Register();

void JournalAction::OnExecute() {
  Journal().push_back(name + ":execute");
  // A restarted action counts from zero again; a repeat node relies on this to get the same number
  // of updates in each pass. "running" matches none of the tests below, so the action stays
  // active.
  updates_ = 0;
  if (outcome == "success") EndAction(true);
  if (outcome == "failure") EndAction(false);
  if (outcome == "frames" && frames <= 0) EndAction(true);
}

void JournalAction::OnUpdate() {
  Journal().push_back(name + ":update");
  // With frames at 2, the first update gives 1 >= 2 and continues, the second 2 >= 2 and ends.
  // Other outcomes never touch the counter.
  if (outcome == "frames" && ++updates_ >= frames) EndAction(true);
}

void JournalAction::OnStop() { Journal().push_back(name + ":stop"); }

void ValueAction::OnExecute() {
  Journal().push_back("value:" + std::to_string(value.Value()));
  EndAction(true);
}

// Leaves without calling EndAction, so ending the graph is up to whoever catches the exception.
void ThrowingAction::OnExecute() { throw std::runtime_error(message); }

}  // namespace platform::graphs::testing
