#pragma once

#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/core/graphs/BXConditionTask.h"
#include "framework/core/injection/IBXContainer.h"
#include "framework/ui/service/IBXUIService.h"

namespace brevix {

// Base of the screen tasks of the graphs, category "Brevix/UI": each talks
// only to the screen service, which it resolves from the container when its
// graph initialises it. `TaskBase` is BXActionTask or BXConditionTask.
template <class TaskBase>
class BXUITask : public TaskBase {
 public:
  static constexpr const char* kCategory = "Brevix/UI";

  [[nodiscard]] std::string Category() const override { return kCategory; }

 protected:
  BXUITask() = default;

  // A task that subscribes to the service's events does so after this has run.
  void Init(IBXContainer* container) override { _uiService = container->Resolve<IBXUIService>(); }
  // Null when the container holds no screen service: actions then change nothing.
  [[nodiscard]] IBXUIService* UIService() const { return _uiService; }

 private:
  IBXUIService* _uiService = nullptr;
};

using BXUIActionTask = BXUITask<BXActionTask>;
using BXUIConditionTask = BXUITask<BXConditionTask>;

}  // namespace brevix
