#pragma once

#include <optional>
#include <string>

#include "framework/core/injection/IBXContainer.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/graphs/ActionTask.h"

namespace brevix {

// Base of the framework's and the game's graph actions: when the graph
// initialises the task, it injects itself from the context root's container,
// which calls its marked Init with the container, and then runs the package's
// own initialisation, whose result goes back to the graph.
class BXActionTask : public platform::graphs::ActionTask, public IBXInjectable {
 protected:
  BXActionTask() = default;

  std::optional<std::string> OnInit() override;
  // Resolves the services the task needs; runs once per initialisation of the task.
  virtual void Init(IBXContainer* container) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
