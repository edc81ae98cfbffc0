/*
 * Runs one state at a time. Enter enables the state's transition conditions and resets its
 * actions, Exit disables and resets them again, and MoveTo joins the two. Tasks and signal
 * handlers called on the way may stop the graph, and OnStop empties current_, so IsRunning is
 * tested again before the state is used further.
 */
#include "platform/graphs/StateMachine.h"

#include <stdexcept>

namespace platform::graphs {

std::size_t StateMachine::AddState(State state) {
  states_.push_back(std::move(state));
  return states_.size() - 1;
}

const State* StateMachine::CurrentState() const { return current_ ? &states_[*current_] : nullptr; }

std::optional<std::size_t> StateMachine::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return i;
  }
  return std::nullopt;
}

void StateMachine::SetEnabled(const std::vector<Transition>& transitions, bool enabled) {
  for (const Transition& transition : transitions) {
    for (ConditionTask* condition : transition.conditions) {
      if (enabled) {
        condition->Enable();
      } else {
        condition->Disable();
      }
    }
  }
}

void StateMachine::OnStart() {
  if (states_.empty()) throw std::logic_error("A state machine needs at least one state: " + File());
  SetEnabled(anyState_, true);
  Enter(start_);
}

void StateMachine::OnStop() {
  Exit();
  SetEnabled(anyState_, false);
}

void StateMachine::Enter(std::size_t index) {
  current_ = index;
  State& state = states_[index];
  SetEnabled(state.transitions, true);
  state.actions.Reset(*this);
  stateEntered_.Raise(state.name);
  if (!IsRunning()) return;
  state.actions.Update(*this);
  if (IsRunning()) AfterActions();
}

void StateMachine::Exit() {
  if (!current_) return;
  State& state = states_[*current_];
  // Emptied before the actions are reset, so an Exit reached again from that reset returns at
  // once.
  current_.reset();
  SetEnabled(state.transitions, false);
  state.actions.Reset(*this);
}

void StateMachine::MoveTo(std::size_t index) {
  Exit();
  if (IsRunning()) Enter(index);
}

bool StateMachine::Holds(const Transition& transition) {
  for (ConditionTask* condition : transition.conditions) {
    bool result = false;
    if (!Guard(*condition, [&] { result = condition->Check(); })) return false;
    // The first false decides for "all", the first true for "any". Results true, false give false
    // for "all" at the second condition, but true for "any" at the first.
    if (result == transition.anyCondition) return result;
  }
  // Nothing decided it, so an empty list holds for "all" and not for "any".
  return !transition.anyCondition;
}

void StateMachine::OnUpdate() {
  if (!current_) return;
  const std::size_t here = *current_;
  for (const Transition& transition : anyState_) {
    if (transition.target == here) continue;
    const bool holds = Holds(transition);
    if (!IsRunning()) return;
    if (holds) {
      MoveTo(transition.target);
      return;
    }
  }
  State& state = states_[here];
  // This is the status left by the last update: actions that end in frame 5 let a transition
  // without conditions go in frame 6, ahead of a repeat.
  const bool actionsEnded = HasEnded(state.actions.GetStatus());
  for (const Transition& transition : state.transitions) {
    const bool holds = transition.conditions.empty() ? actionsEnded : Holds(transition);
    if (!IsRunning()) return;
    if (holds) {
      MoveTo(transition.target);
      return;
    }
  }
  if (actionsEnded && state.repeatActions) state.actions.Reset(*this);
  if (!IsRunning()) return;
  state.actions.Update(*this);
  if (IsRunning()) AfterActions();
}

void StateMachine::AfterActions() {
  // Needs a current state. Finishing happens in the frame the actions end, so in a `finish` state
  // it comes before a transition without conditions could be taken.
  const State& state = states_[*current_];
  const Status status = state.actions.GetStatus();
  if (state.finish && HasEnded(status)) Finish(status == Status::Success);
}

}  // namespace platform::graphs
