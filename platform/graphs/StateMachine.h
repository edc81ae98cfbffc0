#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/graphs/ActionList.h"
#include "platform/graphs/ConditionTask.h"
#include "platform/graphs/Graph.h"

namespace platform::graphs {

// A move to another state. With conditions it is checked every frame while
// its state is current (all or any of them must hold); without any it is
// taken once its state's actions have ended.
struct Transition {
  std::size_t target = 0;
  std::vector<ConditionTask*> conditions;
  bool anyCondition = false;
};

struct State {
  std::string name;
  ActionList actions;
  // The actions start again each frame once they have ended, for as long as the state is current.
  bool repeatActions = false;
  // The machine finishes, with the actions' result, once they have ended here.
  bool finish = false;
  std::vector<Transition> transitions;
};

// A state machine: one current state at a time, entered at the start state.
// Every frame it checks the "any state" transitions (never into the current
// state), then the current state's transitions in order, and takes the first
// that holds; a state entered in a frame has its transitions checked from the
// next frame. Without a move, the current state's actions are updated.
class StateMachine final : public Graph {
 public:
  using Graph::Graph;

  [[nodiscard]] GraphKind Kind() const override { return GraphKind::StateMachine; }

  std::size_t AddState(State state);
  void SetStartState(std::size_t index) { start_ = index; }
  void AddAnyStateTransition(Transition transition) { anyState_.push_back(std::move(transition)); }

  [[nodiscard]] std::span<const State> States() const { return states_; }
  [[nodiscard]] const State* CurrentState() const;
  [[nodiscard]] std::optional<std::size_t> FindState(std::string_view name) const;
  // Raised with the state's name as each state is entered.
  [[nodiscard]] Signal<const std::string&>& StateEntered() { return stateEntered_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnStop() override;

 private:
  void Enter(std::size_t index);
  void Exit();
  void MoveTo(std::size_t index);
  // Whether the transition holds; false too when a condition failed and stopped the graph.
  bool Holds(const Transition& transition);
  void AfterActions();
  static void SetEnabled(const std::vector<Transition>& transitions, bool enabled);

  std::vector<State> states_;
  std::vector<Transition> anyState_;
  std::size_t start_ = 0;
  std::optional<std::size_t> current_;
  Signal<const std::string&> stateEntered_;
};

}  // namespace platform::graphs
