#pragma once

#include <optional>
#include <string>

#include "framework/core/graphs/GraphTaskInjection.h"
#include "framework/core/injection/IBXContainer.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/graphs/AgentTasks.h"

namespace brevix {

namespace graph_detail {
template <class Self, class Base>
bool RegisterInjectableAgentTask(const char* family) {
  if (platform::TypeRegistry::Instance().Find<Self>() != nullptr) return true;
  (void)platform::Reflect<Self>(std::string(family) + "<" +
                                platform::TypeNameOf(platform::TypeOf<typename Self::AgentType>()) + ">")
      .template Base<Base>()
      .template Base<IBXInjectable>()
      .InjectMethod("Init", &Self::Init)
      .Register();
  return true;
}
}  // namespace graph_detail

// BXActionTask for an action bound to a behaviour of type T on the graph's
// agent: injected first, then the package's check that the agent has a T.
// (C++ cannot give a class and a template one name, hence "Agent".)
template <class T>
class BXAgentActionTask : public platform::graphs::AgentActionTask<T>, public IBXInjectable {
 public:
  BXAgentActionTask() { (void)kRegistered; }

 protected:
  std::optional<std::string> OnInit() override {
    if (auto refused = InjectGraphTask(*this)) return refused;
    return platform::graphs::AgentActionTask<T>::OnInit();
  }
  virtual void Init(IBXContainer* container) = 0;

 private:
  template <class Self, class Base>
  friend bool graph_detail::RegisterInjectableAgentTask(const char* family);

  static inline const bool kRegistered =
      graph_detail::RegisterInjectableAgentTask<BXAgentActionTask, platform::graphs::AgentActionTask<T>>(
          "BXAgentActionTask");
};

// BXConditionTask for a condition bound to a behaviour of type T on the graph's agent.
template <class T>
class BXAgentConditionTask : public platform::graphs::AgentConditionTask<T>, public IBXInjectable {
 public:
  BXAgentConditionTask() { (void)kRegistered; }

 protected:
  std::optional<std::string> OnInit() override {
    if (auto refused = InjectGraphTask(*this)) return refused;
    return platform::graphs::AgentConditionTask<T>::OnInit();
  }
  virtual void Init(IBXContainer* container) = 0;

 private:
  template <class Self, class Base>
  friend bool graph_detail::RegisterInjectableAgentTask(const char* family);

  static inline const bool kRegistered =
      graph_detail::RegisterInjectableAgentTask<BXAgentConditionTask, platform::graphs::AgentConditionTask<T>>(
          "BXAgentConditionTask");
};

}  // namespace brevix
