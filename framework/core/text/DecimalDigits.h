#pragma once

#include <cstdint>
#include <string>

namespace brevix::text {

// A number as decimal digits: value = 0.<digits> x 10^scale, with a sign.
// Digits carry no leading or trailing zeros; zero has no digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int scale = 0;

  [[nodiscard]] bool IsZero() const { return digits.empty(); }

  static DecimalDigits FromInteger(std::int64_t value);
  static DecimalDigits FromUnsigned(std::uint64_t value, bool negative = false);
  // The value rounded to `significant` digits (how custom formats see floating point).
  static DecimalDigits Significant(double value, int significant);
  // The shortest digits that read back as the same double or float.
  static DecimalDigits Shortest(double value);
  static DecimalDigits Shortest(float value);
  // Enough exact digits to round at `decimals` places after the point, or at
  // `significant` digits, as the binary value itself would round.
  static DecimalDigits ExactForDecimals(double value, int decimals);
  static DecimalDigits ExactForSignificant(double value, int significant);

  // Keeps the first `keep` digits, rounding half away from zero (a negative
  // `keep` gives zero). Used with keep = scale + decimals to round at a decimal place.
  void Round(int keep);
  // Digits of the integer part ("" below 1).
  [[nodiscard]] std::string IntegerPart() const;
  // The `count` digits after the point, zero-padded.
  [[nodiscard]] std::string FractionPart(int count) const;

 private:
  void Trim();
};

}  // namespace brevix::text
