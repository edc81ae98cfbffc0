#pragma once

#include "platform/core/Reflect.h"

namespace game {

// One level of a craft tool: what reaching it costs and the damage of one hit.
class CraftToolUpgradeData {
 public:
  CraftToolUpgradeData() = default;
  CraftToolUpgradeData(int price, float hitPower) : price(price), hitPower(hitPower) {}

  [[nodiscard]] int Price() const { return price; }
  [[nodiscard]] float HitPower() const { return hitPower; }

  friend bool operator==(const CraftToolUpgradeData&, const CraftToolUpgradeData&) = default;

 private:
  int price = 0;
  float hitPower = 0.0f;

  static const platform::Registered registration_;
};

}  // namespace game
