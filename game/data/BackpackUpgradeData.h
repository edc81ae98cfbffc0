#pragma once

#include "platform/core/Reflect.h"

namespace game {

// One backpack level: what reaching it costs and how many items it carries.
class BackpackUpgradeData {
 public:
  BackpackUpgradeData() = default;
  BackpackUpgradeData(int price, int capacity) : price(price), capacity(capacity) {}

  // Money paid to reach this level; the starting level's price is never paid.
  [[nodiscard]] int Price() const { return price; }
  [[nodiscard]] int Capacity() const { return capacity; }

  friend bool operator==(const BackpackUpgradeData&, const BackpackUpgradeData&) = default;

 private:
  int price = 0;
  int capacity = 0;

  static const platform::Registered registration_;
};

}  // namespace game
