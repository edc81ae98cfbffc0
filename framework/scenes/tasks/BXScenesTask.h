#pragma once

#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/core/graphs/BXConditionTask.h"
#include "framework/core/graphs/BXServiceTask.h"
#include "framework/scenes/IBXScenesService.h"

namespace brevix {

// Base of the scene tasks of the graphs, category "Brevix/Scenes": each talks
// only to the scene service. `TaskBase` is BXActionTask or BXConditionTask.
template <class TaskBase>
class BXScenesTask : public BXServiceTask<TaskBase, IBXScenesService> {
 public:
  static constexpr const char* kCategory = "Brevix/Scenes";

  [[nodiscard]] std::string Category() const override { return kCategory; }

 protected:
  // Null without a scene service: the task then loads and reports nothing.
  [[nodiscard]] IBXScenesService* ScenesService() const { return this->ResolvedService(); }
};

using BXScenesActionTask = BXScenesTask<BXActionTask>;
using BXScenesConditionTask = BXScenesTask<BXConditionTask>;

}  // namespace brevix
