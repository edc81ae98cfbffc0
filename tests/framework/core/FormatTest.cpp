/*
 * Pins the text that FormatValue gives for one value and Format gives for a composite text,
 * against fixed strings. Rows of value, format and expected text feed one parameterised check, and
 * rows of a format with its argument list feed a second. Custom and standard formats are separate
 * suites over the first check. The tests at the end cover malformed input, which has to end in a
 * FormatError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/core/text/Format.h"

namespace brevix {
namespace {

struct ValueCase {
  FormatArgument value;
  const char* format;
  const char* expected;
};

class FormatValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormatValueTest, WritesTheInvariantText) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
}

// The k and M are plain text and scale nothing. Rounding can carry: 999.999 with one decimal
// becomes 1000.0, and the optional zero is dropped. A negative value that rounds to zero loses its
// sign. Widened to a double, 2.675f is about 2.67499995, which 15 digits would round to 2.67, so
// its 2.68 needs a float read through fewer digits. A scaling comma divides by 1000, so two turn
// 1234567 into 1.234567, shown as 1.
INSTANTIATE_TEST_SUITE_P(
    CustomFormats, FormatValueTest,
    ::testing::Values(
        // Group separators and the k / M display forms.
        ValueCase{9999, "#,0", "9,999"}, ValueCase{-12345, "#,0", "-12,345"}, ValueCase{0, "#,0", "0"},
        ValueCase{1234567, "#,0", "1,234,567"}, ValueCase{10.0, "0.##k", "10k"}, ValueCase{12.345, "0.##k", "12.35k"},
        ValueCase{99.999, "0.##k", "100k"}, ValueCase{999.999, "0.#k", "1000k"}, ValueCase{1.0, "0.##M", "1M"},
        ValueCase{100.0, "0.#M", "100M"}, ValueCase{1.5, "0.##M", "1.5M"},
        // Rounding reads a double through 15 significant digits, half away from zero.
        ValueCase{1.005, "0.##", "1.01"}, ValueCase{-2.5, "0", "-3"}, ValueCase{0.5, "0", "1"},
        ValueCase{-0.001, "0.##", "0"}, ValueCase{2.675f, "0.##", "2.68"},
        // Minimum digits.
        ValueCase{5, "00", "05"}, ValueCase{-5, "00", "-05"}, ValueCase{7, "0", "7"}, ValueCase{123, "00", "123"},
        ValueCase{0.5, "#.##", ".5"}, ValueCase{0, "#.##", ""}, ValueCase{3.1, "0.00", "3.10"},
        // Scaling commas, percent, literals and sections.
        ValueCase{1234567, "0,,", "1"}, ValueCase{0.256, "0%", "26%"}, ValueCase{5, "'#'0", "#5"},
        ValueCase{5, "\\#0", "#5"}, ValueCase{-5, "0;(0)", "(5)"}, ValueCase{0, "0;(0);zero", "zero"}));

// The double 1.005 lies slightly below its decimal text, so F2 gives 1.00 where the custom 0.##
// gives 1.01; 0.125 is stored exactly, a true tie, hence 0.13. E pads the exponent to three digits
// and G to two. G3 turns to the exponent because 12345 has more than three integer digits.
INSTANTIATE_TEST_SUITE_P(
    StandardFormats, FormatValueTest,
    ::testing::Values(
        // F keeps the binary value's own digits and rounds ties away from zero.
        ValueCase{62.5, "F0", "63"}, ValueCase{2.5, "F0", "3"}, ValueCase{-2.5, "F0", "-3"},
        ValueCase{0.125, "F2", "0.13"}, ValueCase{1.005, "F2", "1.00"}, ValueCase{12.3f, "F2", "12.30"},
        ValueCase{0.0f, "F2", "0.00"}, ValueCase{-4.5f, "F2", "-4.50"}, ValueCase{-0.001, "F2", "0.00"},
        ValueCase{7, "F2", "7.00"}, ValueCase{3.14159, "F", "3.14"}, ValueCase{1234567.891, "N2", "1,234,567.89"},
        ValueCase{-1234, "N0", "-1,234"}, ValueCase{42, "D5", "00042"}, ValueCase{-42, "D", "-42"},
        ValueCase{1234.5678, "E2", "1.23E+003"}, ValueCase{0.0, "E", "0.000000E+000"},
        ValueCase{12345.0, "G3", "1.23E+04"},
        // The general form: shortest round-trip digits, exponent from 1e15 (double) or 1e7 (float).
        ValueCase{0.1, "", "0.1"}, ValueCase{0.1f, "", "0.1"}, ValueCase{540.0f, "", "540"},
        ValueCase{1e15, "", "1E+15"}, ValueCase{1e14, "", "100000000000000"}, ValueCase{0.0001, "", "0.0001"},
        ValueCase{0.00001, "", "1E-05"}, ValueCase{1e7f, "", "1E+07"}, ValueCase{-1.5, "", "-1.5"},
        ValueCase{std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        ValueCase{std::numeric_limits<std::uint64_t>::max(), "", "18446744073709551615"},
        ValueCase{std::numeric_limits<double>::infinity(), "F2", "Infinity"}, ValueCase{std::nan(""), "0.##", "NaN"},
        // Texts and flags ignore the format.
        ValueCase{"text", "F2", "text"}, ValueCase{true, "", "True"}, ValueCase{'x', "", "x"}));

struct CompositeCase {
  const char* format;
  std::vector<FormatArgument> arguments;
  const char* expected;
};

class CompositeFormatTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeFormatTest, ReplacesEveryItem) {
  const CompositeCase& c = GetParam();
  EXPECT_EQ(Format(c.format, c.arguments), c.expected);
}

// An alignment pads to a minimum width: 4 puts three spaces before 7, and -3 puts two after x.
// Argument text is inserted without a second scan; if {1} were scanned again, it would ask for an
// argument that is not there.
INSTANTIATE_TEST_SUITE_P(
    TextsOfTheProgram, CompositeFormatTest,
    ::testing::Values(
        CompositeCase{"{0:00}h {1:00}m {2:00}s", {1, 2, 5}, "01h 02m 05s"},
        CompositeCase{"{0:00}m {1:00}s", {120, 0}, "120m 00s"}, CompositeCase{"{0:0}s", {7}, "7s"},
        CompositeCase{"FPS: {0:F0}", {62.5}, "FPS: 63"}, CompositeCase{"+{0}", {5}, "+5"},
        CompositeCase{"{0} / {1}", {3, 10}, "3 / 10"}, CompositeCase{"{0}/{1}", {3, 10}, "3/10"},
        CompositeCase{"Target Framerate: {0}", {60}, "Target Framerate: 60"},
        CompositeCase{"({0}, {1}, {2})", {"12.30", "0.00", "-4.50"}, "(12.30, 0.00, -4.50)"},
        CompositeCase{"#{0}_{1}_{2}_{3}_{4}", {"NONE", "main", "abc1234", "0.1.0", 7}, "#NONE_main_abc1234_0.1.0_7"},
        CompositeCase{"New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                      {"Panel", 0.0f, 12.5f, 540.0f, 900.0f, 540, 960},
                      "New safe area applied to Panel: x=0, y=12.5, w=540, h=900 on full extents w=540, h=960"},
        CompositeCase{"\n{0} - {1}", {"level", 3.0}, "\nlevel - 3"},
        // Escaped braces, a repeated item, alignment, arguments holding braces.
        CompositeCase{"{{{0}}}", {1}, "{1}"}, CompositeCase{"{0}{0}", {"a"}, "aa"},
        CompositeCase{"[{0,4}|{1,-3}]", {7, "x"}, "[   7|x  ]"}, CompositeCase{"{0}", {"{1}"}, "{1}"},
        CompositeCase{"no items", {}, "no items"}));

TEST(FormatErrorTest, ATextThatDoesNotFitItsArgumentsIsAClearError) {
  // Besides broken braces and bad indexes, the rows cover an exponent in a custom format, an
  // unknown letter, D on a fraction, an open quote, a trailing backslash and a precision of 100.
  const std::vector<std::pair<const char*, std::vector<FormatArgument>>> cases{
      {"{1}", {5}},     {"{0", {5}},       {"}", {}},       {"{x}", {5}},     {"{0:F2", {1.0}},    {"{0:0E+0}", {1.0}},
      {"{0:Q}", {1.0}}, {"{0:D2}", {1.5}}, {"{0:'a}", {1}}, {"{0:0\\}", {1}}, {"{0:F100}", {1.0}},
  };
  for (const auto& [format, arguments] : cases) {
    EXPECT_THROW((void)Format(format, arguments), FormatError) << format;
  }
}

TEST(FormatErrorTest, TheMessageNamesTheFormatText) {
  try {
    (void)Format("Value {2}", 1, 2);
    // FAIL leaves the test here; without it, a Format that did not throw would skip the handler
    // and the test would pass.
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("Value {2}"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace brevix
