#pragma once

#include <cstdint>

#include "framework/scenes/IBXScenesService.h"
#include "platform/core/ObjRef.h"
#include "platform/graphs/ActionTask.h"

namespace brevix {

// The service keeps a callback until its operation ends, which may be after
// the graph that asked is gone (its scene unloaded) or has run the action
// again: the callback ends the action only while it lives and still runs the
// execution that asked. `currentRun` is the action's count of executions.
template <class Action>
IBXScenesService::LoadCallback EndOnLoad(Action& action, const std::uint64_t& currentRun) {
  return [self = platform::ObjRef<Action>(action), run = currentRun, &currentRun](platform::Scene&) {
    if (Action* live = self.Get(); live != nullptr && currentRun == run) live->EndAction(true);
  };
}

template <class Action>
IBXScenesService::UnloadCallback EndOnUnload(Action& action, const std::uint64_t& currentRun) {
  return [self = platform::ObjRef<Action>(action), run = currentRun, &currentRun] {
    if (Action* live = self.Get(); live != nullptr && currentRun == run) live->EndAction(true);
  };
}

// The one unload callback that does nothing, shared by every reload.
const IBXScenesService::UnloadCallback& EmptyUnloadCallback();

}  // namespace brevix
