#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Shapes of a tween's progress over its duration. Every ease maps 0 to 0 and
// 1 to 1 exactly; Back, Elastic and Berp leave [0, 1] in between.
// The numbers are stable: authored data stores them.
enum class Ease : std::int32_t {
  Unset = 0,  // the engine's default ease, kDefaultEase
  Linear = 1,
  InSine = 2,   // 1 - cos(t * pi / 2), the framework's Coserp
  OutSine = 3,  // sin(t * pi / 2), the framework's Sinerp
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
  SmoothStep = 32,  // t * t * (3 - 2 * t), the framework's Hermite
  Berp = 33,        // overshoots and settles back, the framework's Berp
};

// What a tween uses when no ease is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back eases pull past their ends.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress for a linear progress `t`; `t` is clamped to [0, 1] first.
// `overshoot` shapes the Back eases only.
[[nodiscard]] float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

[[nodiscard]] std::string_view ToString(Ease ease);
// The ease of a name written by ToString ("OutBack"); none for anything else.
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
