#include "platform/graphs/ConditionTask.h"

namespace platform::graphs {

const Registered ConditionTask::registration_ =
    Reflect<ConditionTask>("ConditionTask").Base<Task>().Field("invert", &ConditionTask::invert).Register();

void ConditionTask::YieldReturn(bool value) {
  if (!enabled_) return;
  held_ = value != invert;
  heldAt_ = GraphTicks();
}

bool ConditionTask::Check() {
  if (held_) {
    const bool result = *held_;
    held_.reset();
    // Given during update n, or between updates n and n + 1: good for those two updates only.
    if (GraphTicks() <= heldAt_ + 1) return result;
  }
  return OnCheck() != invert;
}

void ConditionTask::Disable() {
  enabled_ = false;
  held_.reset();
}

}  // namespace platform::graphs
