#pragma once

#include "framework/core/events/BXEvent.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// A zone that broadcasts an event once per visit while its building is built.
struct InteractionZoneSendEvent {
  brevix::BXEvent bxEvent;
  platform::ObjRef<platform::GameObject> eventInteractionZoneGraphic;  // shown while the building is built

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  bool eventSent = false;

 private:
  static const platform::Registered registration_;
};

// Authors InteractionZoneSendEvent on a scene object; read in scene files as "_InteractionZoneSendEvent".
class InteractionZoneSendEventWrapper final : public brevix::BXComponent<InteractionZoneSendEvent> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
