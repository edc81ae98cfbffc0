#include "game/world/resources/ResourcePointParts.h"

#include <cmath>

namespace game {

int ResourcePointParts(float health, float maxHP, int partCount) {
  if (partCount <= 0 || !(maxHP > 0.0f) || !(health > 0.0f) || !std::isfinite(maxHP)) return 0;
  // Single precision on purpose: the boundaries fall where the authored floats put them.
  const float partSize = maxHP / static_cast<float>(partCount);
  const float parts = std::ceil(health / partSize);
  if (!(parts < static_cast<float>(partCount))) return partCount;
  return static_cast<int>(parts);
}

}  // namespace game
