#pragma once

#include <vector>

#include "framework/core/tags/BXTag.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// The counter of one resource a zone takes.
struct InteractionZoneResourceCounterData {
  brevix::BXTag resourceTag;
  platform::ObjRef<platform::GameObject> resourceCounterContainer;
  platform::ObjRef<platform::GameObject> markIcon;
  platform::ObjRef<platform::ui::Image> resourceIcon;
  platform::ObjRef<platform::ui::Text> counter;

 private:
  static const platform::Registered registration_;
};

// The visuals of a zone.
struct InteractionZoneGraphic {
  platform::ObjRef<platform::GameObject> interactionZoneObject;  // the marker scaled while somebody is being admitted
  std::vector<InteractionZoneResourceCounterData> resourceCounters;
  std::vector<platform::ObjRef<platform::ui::Image>> resourceProgressBarImage;
  float targetScale = 0.0f;
  float animTime = 0.0f;  // seconds per scale tween

 private:
  static const platform::Registered registration_;
};

// Authors InteractionZoneGraphic on a scene object; read in scene files as "_InteractionZoneGraphic".
class InteractionZoneGraphicWrapper final : public brevix::BXComponent<InteractionZoneGraphic> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
