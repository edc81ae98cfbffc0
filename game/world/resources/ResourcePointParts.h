#pragma once

namespace game {

// How many of a point's equal health parts a health value still fills:
// ceil(health / (maxHP / partCount)), never more than partCount. A point
// authored without health or without parts, and an empty or broken health
// value, fill none (the division would give no number to count with).
[[nodiscard]] int ResourcePointParts(float health, float maxHP, int partCount);

}  // namespace game
