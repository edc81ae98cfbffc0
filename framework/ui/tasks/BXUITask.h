#pragma once

#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/core/graphs/BXConditionTask.h"
#include "framework/core/graphs/BXServiceTask.h"
#include "framework/ui/service/IBXUIService.h"

namespace brevix {

// Base of the screen tasks of the graphs, category "Brevix/UI": each talks
// only to the screen service. `TaskBase` is BXActionTask or BXConditionTask.
template <class TaskBase>
class BXUITask : public BXServiceTask<TaskBase, IBXUIService> {
 public:
  static constexpr const char* kCategory = "Brevix/UI";

  [[nodiscard]] std::string Category() const override { return kCategory; }

 protected:
  // Null without a screen service: actions then change nothing.
  [[nodiscard]] IBXUIService* UIService() const { return this->ResolvedService(); }
};

using BXUIActionTask = BXUITask<BXActionTask>;
using BXUIConditionTask = BXUITask<BXConditionTask>;

}  // namespace brevix
