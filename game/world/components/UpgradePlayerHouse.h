#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Read by no system.
struct UpgradePlayerHouse {
 private:
  static const platform::Registered registration_;
};

// Authors UpgradePlayerHouse on a scene object; read in scene files as "_UpgradePlayerHouse".
class UpgradePlayerHouseWrapper final : public brevix::BXComponent<UpgradePlayerHouse> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
