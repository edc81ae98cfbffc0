#pragma once

#include <optional>
#include <string>

#include "framework/core/injection/IBXContainer.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/graphs/ConditionTask.h"

namespace brevix {

// Base of the framework's and the game's graph conditions; injected like BXActionTask.
class BXConditionTask : public platform::graphs::ConditionTask, public IBXInjectable {
 protected:
  BXConditionTask() = default;

  std::optional<std::string> OnInit() override;
  // Resolves the services the task needs and may subscribe to their events; runs once per initialisation.
  virtual void Init(IBXContainer* container) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
