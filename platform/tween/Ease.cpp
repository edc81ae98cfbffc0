/*
 * Turns linear progress into eased progress and converts eases to and from their names.
 * EvaluateEase settles both ends before choosing a formula, so the helpers it calls see progress
 * strictly between 0 and 1. Many Out eases are the In shape flipped in both directions, and many
 * InOut eases join two half-size copies at 0.5. One table serves both name lookups.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// The framework's easing math uses this single-precision pi; the sine eases
// and Berp agree with it to the last bit.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi * 0.5f;

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. For t = 0.5 the second arc applies: t becomes about -0.04545, its square times 7.5625 is
// 0.015625, and the result is 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// A sine wave inside an envelope that grows from about 0.001 at t = 0 to 1 at t = 1. The
// quarter-period shift puts the sine at -1 when t = 1, which the leading minus turns into 1.
float Elastic(float t, float period) {
  const float shift = period / 4.0f;
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * (2.0f * kPi) / period);
}

float Power(float t, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

float InPower(float t, int exponent) { return Power(t, exponent); }
float OutPower(float t, int exponent) {
  const float flipped = 1.0f - t;
  const float value = Power(flipped, exponent);
  return 1.0f - value;
}
float InOutPower(float t, int exponent) {
  if (t < 0.5f) return Power(2.0f * t, exponent) * 0.5f;
  return 1.0f - Power(2.0f * (1.0f - t), exponent) * 0.5f;
}

// The power of (1 - v) fades the sine out towards v = 1, where the last factor also falls to 1.
// Above 1 that power would have a negative base and give NaN, so `v` must stay within [0, 1].
float Berp(float v) {
  return (v + std::pow(1.0f - v, 2.2f) * std::sin(v * kPi * (0.2f + 2.5f * v * v * v))) * (1.0f + 1.2f * (1.0f - v));
}

// An ease added to the enum needs an entry here and a higher count; without one, ToString calls it
// "Unset" and ParseEase does not find it.
constexpr std::array<std::pair<Ease, std::string_view>, 34> kNames{{
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::SmoothStep, "SmoothStep"}, {Ease::Berp, "Berp"},
}};

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
  // The ends are exact for every ease, so a finished tween sits on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = overshoot;
  switch (ease) {
    // The recursion ends after one step only because kDefaultEase is not Unset itself.
    case Ease::Unset: return EvaluateEase(kDefaultEase, t, overshoot);
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // The formula gives about 0.001 at t = 0, not 0, so the exact start comes from the check at
    // the top.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic: return Elastic(t, 0.3f);
    case Ease::OutElastic: return 1.0f - Elastic(1.0f - t, 0.3f);
    case Ease::InOutElastic:
      if (t < 0.5f) return 0.5f * Elastic(2.0f * t, 0.45f);
      return 1.0f - 0.5f * Elastic(2.0f - 2.0f * t, 0.45f);
    // Below zero while t < s / (s + 1), about 0.63 for the default overshoot: t = 0.5 gives about
    // -0.088.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the pull; the larger factor makes up
      // for it. With the default overshoot both InBack and this ease dip to about -0.1.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((k + 1.0f) * u - k);
      }
      // `u` runs from -1 to 0 here. At -1 the bracket is 1, so this half starts at 0.5, where the
      // first one ends.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // For t = 0.25 this is 0.5 * (1 - OutBounce(0.5)), about 0.117.
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::SmoothStep: return t * t * (3.0f - 2.0f * t);
    case Ease::Berp: return Berp(t);
  }
  // Reached when `ease` holds a number that no enumerator has, which a cast from an integer can
  // produce.
  return EvaluateEase(kDefaultEase, t, overshoot);
}

std::string_view ToString(Ease ease) {
  for (const auto& [value, name] : kNames) {
    if (value == ease) return name;
  }
  return "Unset";
}

// The match is exact, including case. "Unset" is a name like the others and gives Ease::Unset, not
// none.
std::optional<Ease> ParseEase(std::string_view name) {
  for (const auto& [value, entry] : kNames) {
    if (entry == name) return value;
  }
  return std::nullopt;
}

}  // namespace platform
