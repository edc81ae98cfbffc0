#pragma once

#include <optional>
#include <string>

#include "platform/assets/AuthoredFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphs/ActionTask.h"
#include "platform/graphs/ConditionTask.h"

namespace platform::graphs {

namespace detail {
// Why a task that needs a T on its agent cannot run, or none.
template <class T>
std::optional<std::string> RequireAgent(const Task& task, T*& found) {
  GameObject* agent = task.Agent();
  found = agent != nullptr ? agent->GetBehaviour<T>() : nullptr;
  if (found != nullptr) return std::nullopt;
  return task.Label() + " needs a " + TypeNameOf(TypeOf<T>()) + " on its agent" +
         (agent != nullptr ? " \"" + agent->Name() + "\"" : std::string(", and the graph has no agent"));
}

// Registers one typed form the first time it is used, so that classes deriving
// from it can name it as their registered base.
template <class Self, class Base>
bool RegisterAgentTaskClass(const char* family) {
  if (TypeRegistry::Instance().Find<Self>() != nullptr) return true;
  (void)Reflect<Self>(std::string(family) + "<" + TypeNameOf(TypeOf<typename Self::AgentType>()) + ">")
      .template Base<Base>()
      .Register();
  return true;
}
}  // namespace detail

// A task of kind TaskBase (an action or a condition) bound to a behaviour of
// type T on the graph's agent: its initialisation finds that behaviour and
// refuses to start without one. Each typed form registers under its family's
// name, such as "AgentActionTask<Mover>".
template <class T, class TaskBase, const char* Family>
class AgentTask : public TaskBase {
 public:
  using AgentType = T;

  AgentTask() { (void)kRegistered; }
  [[nodiscard]] T* AgentBehaviour() const { return agent_.Get(); }

 protected:
  std::optional<std::string> OnInit() override {
    T* found = nullptr;
    auto error = detail::RequireAgent(*this, found);
    agent_ = found;
    return error;
  }

 private:
  static inline const bool kRegistered = detail::RegisterAgentTaskClass<AgentTask, TaskBase>(Family);

  ObjRef<T> agent_;
};

namespace detail {
inline constexpr char kAgentActionFamily[] = "AgentActionTask";
inline constexpr char kAgentConditionFamily[] = "AgentConditionTask";
}  // namespace detail

// An action bound to a behaviour of type T on the graph's agent.
template <class T>
using AgentActionTask = AgentTask<T, ActionTask, detail::kAgentActionFamily>;

// A condition bound to a behaviour of type T on the graph's agent.
template <class T>
using AgentConditionTask = AgentTask<T, ConditionTask, detail::kAgentConditionFamily>;

}  // namespace platform::graphs
