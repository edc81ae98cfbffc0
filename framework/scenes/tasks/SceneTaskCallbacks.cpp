/*
 * Builds the shared do-nothing unload callback once, on the first call.
 */
#include "framework/scenes/tasks/SceneTaskCallbacks.h"

namespace brevix {

const IBXScenesService::UnloadCallback& EmptyUnloadCallback() {
  static const IBXScenesService::UnloadCallback kEmpty = [] {};
  return kEmpty;
}

}  // namespace brevix
