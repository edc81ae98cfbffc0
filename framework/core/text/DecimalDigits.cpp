/*
 * Turns integers and floating-point values into decimal digits with a scale, rounds them and cuts
 * them into integer and fraction text. Floating-point values go through std::to_chars and Parse,
 * integers through std::to_string, and both end in the same trimmed form. The Exact results still
 * carry guard digits, so they need a call to Round before they are shown.
 */
#include "framework/core/text/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace brevix::text {

namespace {

// Digits past the rounding place that are enough to tell an exact tie from a
// value just beside it: a double's neighbours differ by at least 2^-53 of the
// value, far more than 10^-25 of a unit of the rounding place.
constexpr int kGuardDigits = 25;

// "d.ddde+XX" or "ddd.ddd" (no sign) into digits and scale.
DecimalDigits Parse(std::string_view text, bool negative) {
  // 150 printed as 1.50e+02 gives digits 150 and scale 1 + 2, trimmed to 15 and 3; 0.05 gives 005
  // and 1, then 5 and -1.
  DecimalDigits number;
  number.negative = negative;
  int exponent = 0;
  const std::size_t e = text.find('e');
  std::string_view mantissa = text;
  if (e != std::string_view::npos) {
    mantissa = text.substr(0, e);
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars takes a minus sign but not a plus.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  }
  const std::size_t point = mantissa.find('.');
  const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
  for (char c : mantissa) {
    if (c != '.') number.digits.push_back(c);
  }
  number.scale = static_cast<int>(integerDigits) + exponent;
  std::size_t leading = 0;
  while (leading < number.digits.size() && number.digits[leading] == '0') ++leading;
  number.digits.erase(0, leading);
  number.scale -= static_cast<int>(leading);
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) number.scale = 0;
  return number;
}

template <class... Options>
DecimalDigits Print(double value, Options... options) {
  // Large enough for any double in fixed form with the guard digits.
  std::vector<char> buffer(512);
  for (;;) {
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), options...);
    if (error == std::errc()) return Parse(std::string_view(buffer.data(), end), std::signbit(value));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

DecimalDigits DecimalDigits::FromUnsigned(std::uint64_t value, bool negative) {
  DecimalDigits number;
  number.negative = negative;
  if (value == 0) return number;
  number.digits = std::to_string(value);
  // Taken before Trim, so 1500 becomes digits 15 with scale 4.
  number.scale = static_cast<int>(number.digits.size());
  number.Trim();
  return number;
}

DecimalDigits DecimalDigits::FromInteger(std::int64_t value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also holds for the smallest int64, whose magnitude 2^63 has no
  // signed form.
  const std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return FromUnsigned(magnitude, negative);
}

DecimalDigits DecimalDigits::Significant(double value, int significant) {
  // In scientific form the precision counts the digits after the first one.
  return Print(value, std::chars_format::scientific, significant - 1);
}

DecimalDigits DecimalDigits::Shortest(double value) {
  std::array<char, 64> buffer{};
  auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
  (void)error;
  return Parse(std::string_view(buffer.data(), end), std::signbit(value));
}

DecimalDigits DecimalDigits::Shortest(float value) {
  // std::fabs keeps the float type here, so 0.1f yields the single digit 1 and not the longer
  // digits of its double value.
  std::array<char, 64> buffer{};
  auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
  (void)error;
  return Parse(std::string_view(buffer.data(), end), std::signbit(value));
}

DecimalDigits DecimalDigits::ExactForDecimals(double value, int decimals) {
  return Print(value, std::chars_format::fixed, decimals + kGuardDigits);
}

DecimalDigits DecimalDigits::ExactForSignificant(double value, int significant) {
  return Print(value, std::chars_format::scientific, significant + kGuardDigits);
}

void DecimalDigits::Round(int keep) {
  // The value is then below a tenth of the rounding unit, so it can only round to zero.
  if (keep < 0) {
    digits.clear();
    scale = 0;
    return;
  }
  if (static_cast<std::size_t>(keep) >= digits.size()) return;
  const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    // Digits 999 with scale 1 and keep 2 carry through both nines to 00, then gain a leading 1 and
    // scale 2; Trim leaves 1, the value 10. With keep 0 the loop does not run, and 0.6 becomes 1.
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
      ++scale;
    }
  }
  Trim();
}

void DecimalDigits::Trim() {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) scale = 0;
}

std::string DecimalDigits::IntegerPart() const {
  if (scale <= 0) return {};
  std::string part = digits.substr(0, static_cast<std::size_t>(scale));
  // Digits 15 with scale 3 stand for 150, so the trimmed zero is put back.
  part.resize(static_cast<std::size_t>(scale), '0');
  return part;
}

std::string DecimalDigits::FractionPart(int count) const {
  std::string part;
  part.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // A negative index lies in the zeros after the point: 0.05 has scale -1, so k = 0 gives 0 and
    // k = 1 gives 5.
    const int index = scale + k;
    part.push_back(index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                         : '0');
  }
  return part;
}

}  // namespace brevix::text
