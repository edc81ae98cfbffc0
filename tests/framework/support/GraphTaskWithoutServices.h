#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/Engine.h"
#include "platform/graphs/ActionTask.h"
#include "platform/graphs/StateMachine.h"
#include "platform/graphs/Status.h"
#include "tests/support/GraphDriver.h"

namespace brevix::framework_test {

// A context root that binds nothing, so graph tasks find none of their services.
class EmptyContextRoot final : public BXContextRoot {
 protected:
  void PreInit() override {}
  void Setup(BXContainer& /*container*/) override {}
  void Init(BXContainer& /*container*/) override {}
};

// One graph task made with no service bound, and what it must do then.
struct NoServiceCase {
  const char* task;
  // Its authored fields as JSON members (`"name": value, ...`), or empty.
  const char* fields;
  // "ends" or "runs" for an action after its start, "holds" or "fails" for a condition.
  const char* outcome;
};

inline void PrintTo(const NoServiceCase& c, std::ostream* out) { *out << c.task; }

inline std::string NoServiceCaseName(const ::testing::TestParamInfo<NoServiceCase>& info) {
  return std::string(info.param.task) + (*info.param.fields == '\0' ? "" : "WithAKey");
}

// An engine whose context root binds nothing. The case's task stands alone in
// a state machine: an action among the first state's actions, a condition on
// its one transition.
class GraphTaskWithoutServicesTest : public ::testing::TestWithParam<NoServiceCase> {
 protected:
  GraphTaskWithoutServicesTest() {
    BXContextRoot::ReleaseContainers();
    engine_.CreateGameObject("context").AddBehaviour<EmptyContextRoot>();
  }
  ~GraphTaskWithoutServicesTest() override {
    engine_.DestroyEverything();
    BXContextRoot::ReleaseContainers();
  }

  // What the case's task did in its graph's start and the `frames` frames after.
  std::string Outcome(int frames) {
    const NoServiceCase& c = GetParam();
    const std::string task =
        std::string(R"({"class": ")") + c.task + "\"" + (*c.fields == '\0' ? "" : ", ") + c.fields + "}";
    const bool condition = std::string(c.task).find("Condition") != std::string::npos;
    const std::string actions = condition ? "" : task;
    const std::string transitions =
        condition ? R"(, "transitions": [{"to": "Next", "conditions": [)" + task + "]}]" : "";
    platform::testing::GraphDriver graph(
        engine_, R"({"graph": "stateMachine", "states": [{"name": "Here", "actions": [)" + actions + "]" + transitions +
                     R"(}, {"name": "Next"}]})");
    if (!graph->Start()) return "not started";
    engine_.RunFrames(frames);
    if (condition) {
      const auto& machine = dynamic_cast<platform::graphs::StateMachine&>(*graph);
      return machine.CurrentState()->name == "Next" ? "holds" : "fails";
    }
    const auto* action = graph.Find<platform::graphs::ActionTask>();
    return action->GetStatus() == platform::graphs::Status::Success ? "ends" : "runs";
  }

 private:
  platform::Engine engine_;
};

}  // namespace brevix::framework_test
