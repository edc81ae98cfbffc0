#pragma once

#include "framework/core/tags/BXTag.h"
#include "framework/pools/BXPoolResetComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// A floating picked-count label. Its wrapper restores the authored value whenever the label goes back to its pool.
struct ResourceLabel {
  platform::ObjRef<platform::ui::Text> resourceText;
  platform::ObjRef<platform::ui::Image> resourceIconImage;
  platform::ObjRef<platform::ui::CanvasGroup> canvasGroup;
  float waitTimer = 0.0f;  // seconds

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  platform::ObjRef<platform::GameObject> targetTransform;
  float yOffset = 0.0f;
  brevix::BXTag resourceTag;
  int resourceCount = 0;
  float timer = 0.0f;  // seconds

 private:
  static const platform::Registered registration_;
};

// Authors ResourceLabel on a scene object (read in scene files as "_ResourceLabel") and restores
// the authored value each time the object goes back to its pool.
class ResourceLabelWrapper final : public brevix::BXPoolResetComponent<ResourceLabel> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
