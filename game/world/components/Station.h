#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// An energy station.
struct Station {
  platform::ObjRef<platform::GameObject> mainBuildingGraphic;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  int currentEnergyCount = 0;

 private:
  static const platform::Registered registration_;
};

// Authors Station on a scene object; read in scene files as "_Station".
class StationWrapper final : public brevix::BXComponent<Station> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
