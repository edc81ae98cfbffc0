#pragma once

#include "platform/core/GameObject.h"

namespace game {

// Shows or hides an optional scene object, touching it only when its own
// active flag differs, so that systems can set it every frame without
// raising enable and disable hooks each time.
inline void SetShown(platform::GameObject* object, bool shown) {
  if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace game
