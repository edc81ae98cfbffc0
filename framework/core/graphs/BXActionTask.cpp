/*
 * Registers the action task base with its two bases and its injection method, and puts injection
 * ahead of the package's own initialisation.
 */
#include "framework/core/graphs/BXActionTask.h"

#include "framework/core/graphs/GraphTaskInjection.h"

namespace brevix {

const platform::Registered BXActionTask::registration_ = platform::Reflect<BXActionTask>("BXActionTask")
                                                             .Base<platform::graphs::ActionTask>()
                                                             .Base<IBXInjectable>()
                                                             .InjectMethod("Init", &BXActionTask::Init)
                                                             .Register();

std::optional<std::string> BXActionTask::OnInit() {
  // A returned text ends initialisation here, so the package's part never runs on a refused task.
  if (auto refused = InjectGraphTask(*this)) return refused;
  return ActionTask::OnInit();
}

}  // namespace brevix
