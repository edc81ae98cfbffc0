#pragma once

#include <cstdint>

namespace platform {

// One bit per scene-object layer (GameObject::Layer, 0 to 31).
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kNoLayers = 0;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

[[nodiscard]] constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// The mask of one layer; a layer outside 0..31 belongs to no mask.
[[nodiscard]] constexpr LayerMask LayerBit(int layer) {
  return IsValidLayer(layer) ? LayerMask{1} << static_cast<unsigned>(layer) : kNoLayers;
}

[[nodiscard]] constexpr bool MaskContains(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace platform
