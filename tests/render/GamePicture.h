#pragma once

#include <functional>

#include "platform/render/gl/Image.h"

namespace game::testing {

// What the game's picture shows where, told apart by hue and brightness as
// the level's sun lights its flat colours, never by exact values.

// A screen rectangle in pixels from the top-left corner of the picture.
struct Box {
  int left;
  int top;
  int right;
  int bottom;
};

using PixelTest = std::function<bool(glm::u8vec4)>;

// The share of the box's pixels that pass `test`.
inline double Share(const platform::Image& image, Box box, const PixelTest& test) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += test(image.At(x, y)) ? 1 : 0;
  }
  return static_cast<double>(count) / static_cast<double>((box.right - box.left) * (box.bottom - box.top));
}

// The level.
inline bool IsGrass(glm::u8vec4 p) { return p.g > p.r + 25 && p.g > p.b + 50; }
inline bool IsCliff(glm::u8vec4 p) { return p.r > p.b + 15 && p.g > p.b + 5 && p.r < p.g + 40 && p.g < p.r; }
// The river's rippled blue, deeper than the sky's.
inline bool IsWater(glm::u8vec4 p) { return p.b > p.r + 80 && p.b > p.g + 30 && p.g > p.r + 30; }
// The pale sky past the ground's edge.
inline bool IsSky(glm::u8vec4 p) { return p.b > 220 && p.g > 190 && p.r > 130 && p.r < 190; }
// The player's blue body.
inline bool IsShirt(glm::u8vec4 p) { return p.b > p.r + 60 && p.b > p.g + 20; }
// The seller hut's red awning.
inline bool IsAwning(glm::u8vec4 p) { return p.r > 200 && p.g < 130 && p.b < 130 && p.g + 30 > p.b && p.b + 30 > p.g; }

// The HUD, as the UI scene lays it out in a 540 x 960 window: each resource
// counter is a dark panel with its icon on the left and its number on the right.
inline constexpr Box kMoneyIcon{22, 40, 62, 80};
inline constexpr Box kMoneyNumber{70, 38, 165, 82};
inline constexpr Box kWoodIcon{22, 100, 62, 140};
inline constexpr Box kWoodNumber{70, 98, 165, 142};
inline constexpr Box kRockPanel{15, 155, 165, 205};

inline bool IsCoin(glm::u8vec4 p) { return p.r > 180 && p.g > 130 && p.b < 90; }
inline bool IsBark(glm::u8vec4 p) { return p.r > p.b + 40 && p.r > 100 && p.g > 60 && p.g < p.r; }
inline bool IsInk(glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; }
inline bool IsPanel(glm::u8vec4 p) { return p.r < 60 && p.g < 65 && p.b < 80; }

}  // namespace game::testing
