/*
 * Gives graph conditions the same start as graph actions: the class is registered with its bases
 * and injection method, and each initialisation injects first.
 */
#include "framework/core/graphs/BXConditionTask.h"

#include "framework/core/graphs/GraphTaskInjection.h"

namespace brevix {

const platform::Registered BXConditionTask::registration_ = platform::Reflect<BXConditionTask>("BXConditionTask")
                                                                .Base<platform::graphs::ConditionTask>()
                                                                .Base<IBXInjectable>()
                                                                .InjectMethod("Init", &BXConditionTask::Init)
                                                                .Register();

std::optional<std::string> BXConditionTask::OnInit() {
  // Injection comes first, and its refusal is handed back unchanged in place of the package's
  // result.
  if (auto refused = InjectGraphTask(*this)) return refused;
  return ConditionTask::OnInit();
}

}  // namespace brevix
