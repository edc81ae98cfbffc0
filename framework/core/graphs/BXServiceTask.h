#pragma once

#include "framework/core/injection/IBXContainer.h"

namespace brevix {

// Base of a graph task that talks to one service of the container: the
// service is resolved when the graph initialises the task and kept for the
// task's life. `TaskBase` is BXActionTask or BXConditionTask.
template <class TaskBase, class Service>
class BXServiceTask : public TaskBase {
 protected:
  BXServiceTask() = default;

  // A task that also subscribes to the service's events does so after this has run.
  void Init(IBXContainer* container) override { service_ = container->Resolve<Service>(); }
  // Null when the container holds no such service.
  [[nodiscard]] Service* ResolvedService() const { return service_; }

 private:
  Service* service_ = nullptr;
};

}  // namespace brevix
