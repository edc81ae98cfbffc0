/*
 * Renders a numeric argument as text in the general form, a standard format such as F2 or a custom
 * pattern such as #,##0.0. FormatNumeric picks the path; the value becomes a Number, then
 * DecimalDigits, and the chosen renderer joins sign, integer and fraction text. F, N and E round
 * the exact binary value, while custom patterns start from 7 or 15 significant digits. For a
 * custom pattern, one section is chosen and parsed into a CustomLayout before digits are written.
 */
#include "framework/core/text/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "framework/core/text/DecimalDigits.h"

namespace brevix::text {

namespace {

constexpr int kMaxPrecision = 99;
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

enum class NumberKind { Signed, Unsigned, Float, Double };

// Only the field that fits kind is set; a float is widened to double, which loses nothing.
struct Number {
  NumberKind kind = NumberKind::Signed;
  std::int64_t signedValue = 0;
  std::uint64_t unsignedValue = 0;
  double floating = 0.0;

  [[nodiscard]] bool IsFloating() const { return kind == NumberKind::Float || kind == NumberKind::Double; }
};

Number ToNumber(const FormatArgument::Value& value) {
  Number number;
  if (const auto* s = std::get_if<std::int64_t>(&value)) {
    number.signedValue = *s;
  } else if (const auto* u = std::get_if<std::uint64_t>(&value)) {
    number.kind = NumberKind::Unsigned;
    number.unsignedValue = *u;
  } else if (const auto* f = std::get_if<float>(&value)) {
    number.kind = NumberKind::Float;
    number.floating = *f;
  } else if (const auto* d = std::get_if<double>(&value)) {
    number.kind = NumberKind::Double;
    number.floating = *d;
  } else {
    throw FormatError("A numeric format was given a value that is not a number");
  }
  return number;
}

DecimalDigits ExactInteger(const Number& n) {
  return n.kind == NumberKind::Signed ? DecimalDigits::FromInteger(n.signedValue)
                                      : DecimalDigits::FromUnsigned(n.unsignedValue);
}

// The exact digits decide the rounding: 2.675 is stored just under that value and gives 2.67 at 2
// decimals, while 0.125 is an exact tie and gives 0.13.
DecimalDigits ForDecimals(const Number& n, int decimals) {
  DecimalDigits d = n.IsFloating() ? DecimalDigits::ExactForDecimals(n.floating, decimals) : ExactInteger(n);
  d.Round(d.scale + decimals);
  return d;
}

DecimalDigits ForSignificant(const Number& n, int significant) {
  DecimalDigits d = n.IsFloating() ? DecimalDigits::ExactForSignificant(n.floating, significant) : ExactInteger(n);
  d.Round(significant);
  return d;
}

// Custom formats see a float through 7 significant digits and a double through 15.
DecimalDigits ForCustom(const Number& n) {
  switch (n.kind) {
    // 0.1f widened to double would show 0.100000001490116 at 15 digits; at 7 it reads 0.1.
    case NumberKind::Float: return DecimalDigits::Significant(n.floating, 7);
    case NumberKind::Double: return DecimalDigits::Significant(n.floating, 15);
    default: return ExactInteger(n);
  }
}

DecimalDigits ForShortest(const Number& n) {
  switch (n.kind) {
    // The cast gives back the original float and selects the overload that looks for digits
    // identifying a float, not a double.
    case NumberKind::Float: return DecimalDigits::Shortest(static_cast<float>(n.floating));
    case NumberKind::Double: return DecimalDigits::Shortest(n.floating);
    default: return ExactInteger(n);
  }
}

// A value that reads as zero once rounded carries no minus sign.
std::string Sign(const DecimalDigits& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string Grouped(const std::string& integer) {
  std::string out;
  out.reserve(integer.size() + integer.size() / 3);
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // A comma goes in when the digits still to come are a multiple of three: 1234567 gets one at i
    // = 1 and i = 4.
    if (i > 0 && (integer.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

std::string Fixed(const Number& n, int decimals, bool grouping) {
  const DecimalDigits d = ForDecimals(n, decimals);
  std::string integer = d.IntegerPart();
  if (integer.empty()) integer = "0";
  std::string out = Sign(d) + (grouping ? Grouped(integer) : integer);
  if (decimals > 0) out += "." + d.FractionPart(decimals);
  return out;
}

std::string Exponent(int exponent, char letter, int minDigits) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return std::string(1, letter) + (exponent < 0 ? "-" : "+") + digits;
}

// 12345 at precision 2 rounds to digits 123 with scale 5 and gives 1.23E+004. The exponent is
// scale - 1 because the digits stand for 0.123 while the output has one digit before the point.
std::string Scientific(const Number& n, int precision, char letter) {
  const DecimalDigits d = ForSignificant(n, precision + 1);
  std::string mantissa = d.IsZero() ? std::string("0") : d.digits;
  mantissa.resize(static_cast<std::size_t>(precision) + 1, '0');
  std::string out = Sign(d) + mantissa.substr(0, 1);
  if (precision > 0) out += "." + mantissa.substr(1);
  return out + Exponent(d.IsZero() ? 0 : d.scale - 1, letter, 3);
}

std::string General(const Number& n, std::optional<int> precision, char letter) {
  DecimalDigits d;
  // Stays this high for an integer without a precision, so such a value is written in full however
  // long it is.
  int threshold = INT_MAX;
  if (!precision || *precision == 0) {
    d = ForShortest(n);
    if (n.kind == NumberKind::Float) threshold = 7;
    if (n.kind == NumberKind::Double) threshold = 15;
  } else {
    d = ForSignificant(n, *precision);
    threshold = *precision;
  }
  if (d.IsZero()) return "0";
  const char exponentLetter = letter == 'G' ? 'E' : 'e';
  // 0.0001 has scale -3 and stays in plain form; 0.00001 has scale -4 and becomes 1E-05. At the
  // upper end G3 turns 1234567 into 1.23E+06, since scale 7 exceeds 3.
  if (d.scale > threshold || d.scale < -3) {
    std::string out = Sign(d) + d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    return out + Exponent(d.scale - 1, exponentLetter, 2);
  }
  std::string integer = d.IntegerPart();
  if (integer.empty()) integer = "0";
  const int fractionDigits = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
  std::string out = Sign(d) + integer;
  if (fractionDigits > 0) out += "." + d.FractionPart(fractionDigits);
  return out;
}

std::string Decimal(const Number& n, int minimumDigits, std::string_view format) {
  if (n.IsFloating()) throw FormatError("Format \"" + std::string(format) + "\" is for integers only");
  const DecimalDigits d = ExactInteger(n);
  std::string digits = d.IsZero() ? std::string("0") : d.digits;
  // Puts back trimmed zeros: 1500 is held as 15 with scale 4. Zero has scale 0 but still needs one
  // digit.
  digits.resize(static_cast<std::size_t>(std::max(d.scale, 1)), '0');
  if (static_cast<int>(digits.size()) < minimumDigits) digits.insert(0, minimumDigits - digits.size(), '0');
  return Sign(d) + digits;
}

// One letter and then only digits: F2 and G qualify, 0.0 and kg go to Custom. A letter that
// Standard does not know, as in k0, throws there instead of being taken as a literal.
bool IsStandardFormat(std::string_view format) {
  if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
  return std::all_of(format.begin() + 1, format.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Standard(const Number& n, std::string_view format) {
  std::optional<int> precision;
  if (format.size() > 1) {
    // Counts characters, so at most two digits reach stoi.
    if (format.size() > 3) throw FormatError("Precision out of range in format \"" + std::string(format) + "\"");
    precision = std::stoi(std::string(format.substr(1)));
    if (*precision > kMaxPrecision) {
      throw FormatError("Precision out of range in format \"" + std::string(format) + "\"");
    }
  }
  const char letter = format[0];
  switch (letter) {
    case 'F':
    case 'f': return Fixed(n, precision.value_or(2), false);
    case 'N':
    case 'n': return Fixed(n, precision.value_or(2), true);
    case 'E':
    case 'e': return Scientific(n, precision.value_or(6), letter);
    case 'G':
    case 'g': return General(n, precision, letter == 'G' ? 'G' : 'g');
    case 'D':
    case 'd': return Decimal(n, precision.value_or(0), format);
    default: throw FormatError("Unknown numeric format \"" + std::string(format) + "\"");
  }
}

// ---- custom formats ----

struct Token {
  enum class Kind { IntegerDigit, Point, FractionDigit, Literal };
  Kind kind;
  std::string text;
};

struct CustomLayout {
  std::vector<Token> tokens;
  int integerPlaceholders = 0;
  int firstIntegerZero = -1;  // index among the integer placeholders
  int fractionPlaceholders = 0;
  int lastFractionZero = 0;  // 1-based; 0 when every fraction placeholder is '#'
  bool grouping = false;
  // Power of ten applied to the value: +2 for a percent sign, +3 for a per mille sign, -3 for a
  // scaling comma.
  int scaleAdjust = 0;
};

// Splits at semicolons that are neither quoted nor escaped, and returns at least one section,
// possibly empty. The views point into format.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

// Commas wait in pendingCommas until what follows shows their meaning. In #,##0 another integer
// placeholder follows and turns grouping on; in 0,.0 the point follows, or in 0,k the end of the
// section, so each comma divides by 1000. Commas ahead of the first integer placeholder or after
// the point have no effect. The whole format serves only for error messages.
CustomLayout ParseSection(std::string_view section, std::string_view whole) {
  CustomLayout layout;
  bool afterPoint = false;
  int pendingCommas = 0;
  auto literal = [&](std::string text) { layout.tokens.push_back({Token::Kind::Literal, std::move(text)}); };
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '0' || c == '#') {
      if (!afterPoint) {
        if (pendingCommas > 0 && layout.integerPlaceholders > 0) layout.grouping = true;
        pendingCommas = 0;
        if (c == '0' && layout.firstIntegerZero < 0) layout.firstIntegerZero = layout.integerPlaceholders;
        ++layout.integerPlaceholders;
        layout.tokens.push_back({Token::Kind::IntegerDigit, {}});
      } else {
        ++layout.fractionPlaceholders;
        if (c == '0') layout.lastFractionZero = layout.fractionPlaceholders;
        layout.tokens.push_back({Token::Kind::FractionDigit, {}});
      }
    } else if (c == '.') {
      if (afterPoint) continue;
      afterPoint = true;
      if (layout.integerPlaceholders > 0) layout.scaleAdjust -= 3 * pendingCommas;
      pendingCommas = 0;
      layout.tokens.push_back({Token::Kind::Point, {}});
    } else if (c == ',') {
      if (!afterPoint) ++pendingCommas;
    } else if (c == '%') {
      layout.scaleAdjust += 2;
      literal("%");
    } else if (section.substr(i).starts_with(kPerMille)) {
      layout.scaleAdjust += 3;
      literal(std::string(kPerMille));
      i += kPerMille.size() - 1;
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1] == '0' || ((section[i + 1] == '+' || section[i + 1] == '-') && i + 2 < section.size() &&
                                          section[i + 2] == '0'))) {
      throw FormatError("Exponent notation is not supported in custom format \"" + std::string(whole) + "\"");
    } else if (c == '\\') {
      if (i + 1 >= section.size()) throw FormatError("Format \"" + std::string(whole) + "\" ends with an escape");
      literal(std::string(1, section[++i]));
    } else if (c == '\'' || c == '"') {
      const std::size_t close = section.find(c, i + 1);
      if (close == std::string_view::npos) {
        throw FormatError("Unterminated quote in format \"" + std::string(whole) + "\"");
      }
      literal(std::string(section.substr(i + 1, close - i - 1)));
      i = close;
    } else {
      literal(std::string(1, c));
    }
  }
  if (!afterPoint && layout.integerPlaceholders > 0) layout.scaleAdjust -= 3 * pendingCommas;
  return layout;
}

std::string Custom(const Number& n, std::string_view format) {
  const std::vector<std::string_view> sections = SplitSections(format);
  DecimalDigits d = ForCustom(n);
  std::size_t sectionIndex = 0;
  // A negative value takes the second section, or the first if the second is empty. The choice
  // comes before rounding, so -0.4 with 0;(0) gives (0).
  if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
    sectionIndex = 1;
  } else if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
    sectionIndex = 2;
  }
  const CustomLayout layout = ParseSection(sections[sectionIndex], format);

  // The scale moves before rounding: 0.1234 with 0.0% goes from scale 0 to 2, keeps 3 digits and
  // reads 12.3%. Zero is left out because its scale must stay 0.
  if (!d.IsZero()) {
    d.scale += layout.scaleAdjust;
    d.Round(d.scale + layout.fractionPlaceholders);
  }
  // Places from the first 0 rightwards must be filled: #,##0 needs 1 digit, 0## needs 3, so 5
  // becomes 005.
  const int minimumInteger = layout.firstIntegerZero < 0 ? 0 : layout.integerPlaceholders - layout.firstIntegerZero;
  std::string integer = d.IntegerPart();
  if (static_cast<int>(integer.size()) < minimumInteger) integer.insert(0, minimumInteger - integer.size(), '0');
  // Zeros beyond the last 0 placeholder are then dropped: 1.5 in 0.0## has fraction 500 and keeps
  // 5.
  std::string fraction = d.FractionPart(layout.fractionPlaceholders);
  while (static_cast<int>(fraction.size()) > layout.lastFractionZero && fraction.back() == '0') fraction.pop_back();

  std::string out;
  const int length = static_cast<int>(integer.size());
  auto emitInteger = [&](int fromRight, int toRight) {  // digits at positions fromRight..toRight (from the right)
    for (int position = fromRight; position >= toRight; --position) {
      if (position >= length) continue;
      out.push_back(integer[static_cast<std::size_t>(length - 1 - position)]);
      // Positions count from the right, so in 1,234,567 the commas follow the digits at 6 and 3.
      if (layout.grouping && position > 0 && position % 3 == 0) out.push_back(',');
    }
  };
  int integerIndex = 0;
  int fractionIndex = 0;
  bool integerWritten = layout.integerPlaceholders > 0;
  for (const Token& token : layout.tokens) {
    switch (token.kind) {
      case Token::Kind::IntegerDigit: {
        const int position = layout.integerPlaceholders - 1 - integerIndex;
        // The first placeholder also takes the digits that have no placeholder of their own: 12345
        // in 00-00 writes 12 here, then come 3, the dash and 45.
        emitInteger(integerIndex == 0 ? std::max(length - 1, position) : position, position);
        ++integerIndex;
        break;
      }
      case Token::Kind::Point:
        // A pattern such as .00 has no integer placeholder, so 12.5 writes its 12 here and gives
        // 12.50.
        if (!integerWritten) {
          emitInteger(length - 1, 0);
          integerWritten = true;
        }
        if (!fraction.empty()) out.push_back('.');
        break;
      case Token::Kind::FractionDigit:
        if (!integerWritten) {
          emitInteger(length - 1, 0);
          integerWritten = true;
        }
        if (fractionIndex < static_cast<int>(fraction.size())) out.push_back(fraction[fractionIndex]);
        ++fractionIndex;
        break;
      case Token::Kind::Literal: out += token.text; break;
    }
  }
  // The second section shows negatives in its own way, so only the first gets a minus, placed
  // ahead of leading literals: -5 in $0 gives -$5. A value rounded to zero gets none.
  const bool showSign = sectionIndex == 0 && d.negative && !d.IsZero();
  return showSign ? "-" + out : out;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatNumeric(const FormatArgument::Value& value, std::string_view format) {
  const Number n = ToNumber(value);
  // Infinity and NaN have no digits to read, so they return before the format is looked at.
  if (n.IsFloating() && !std::isfinite(n.floating)) return NonFinite(n.floating);
  // An empty format would otherwise reach Custom as one empty section and show no digits.
  if (format.empty()) return General(n, std::nullopt, 'G');
  if (IsStandardFormat(format)) return Standard(n, format);
  return Custom(n, format);
}

}  // namespace brevix::text
