#pragma once

namespace game {

// Coins still to throw.
struct CanSpawnMoney {
  int SpawnCount = 0;  // coins still to throw
  float Delay = 0.0f;  // seconds between coins
  float Timer = 0.0f;  // seconds since the last coin
};

}  // namespace game
