/*
 * Checks the bracket-depth counter against literal texts and generated ones. The table pairs a
 * text with the depth it must report under a limit of 1000, which none of those texts reaches. The
 * plain test builds deep texts in a loop to probe both sides of kMaxJsonNesting and the early stop
 * of the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonNesting.h"

namespace platform {
namespace {

// Appends all openings before all closings, so Nested(3) gives "[[[]]]" and its deepest point
// equals depth.
std::string Nested(std::size_t depth, const std::string& open = "[", const std::string& close = "]") {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

struct NestingCase {
  const char* name;
  std::string text;
  std::size_t depth;
};

void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

class JsonNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNestingTest, CountsOnlyTheBracketsThatNest) {
  EXPECT_EQ(JsonNesting(GetParam().text, 1000), GetParam().depth);
}

// "side by side" reaches 3 through the outer array, the object and its inner array; the closed
// siblings add nothing. In "]]]][" the stray closings must not take the count below zero, or the
// last opening could not bring it to 1.
INSTANTIATE_TEST_SUITE_P(Texts, JsonNestingTest,
                         ::testing::Values(NestingCase{"a plain value", "42", 0}, NestingCase{"an empty text", "", 0},
                                           NestingCase{"side by side", "[[1],[2],{\"a\":[3]}]", 3},
                                           NestingCase{"objects in arrays", R"({"a":[{"b":[{}]}]})", 5},
                                           NestingCase{"brackets in strings", R"(["[[[{{{", "\"[[", "]]]"])", 1},
                                           NestingCase{"an escaped backslash before the quote", R"(["\\", [1]])", 2},
                                           NestingCase{"brackets in comments", "// [[[[\n[ /* {{{{ */ 1 ]", 1},
                                           NestingCase{"closings without openings", "]]]][", 1},
                                           NestingCase{"an unterminated string", "[\"[[[[", 1}));

TEST(JsonNestingTest, RefusesPastTheLimitAndStopsEarly) {
  EXPECT_FALSE(NestsTooDeep(Nested(kMaxJsonNesting)));
  EXPECT_TRUE(NestsTooDeep(Nested(kMaxJsonNesting + 1)));
  EXPECT_TRUE(NestsTooDeep(Nested(70000, "{\"a\":", "}")));
  // The result is the limit plus one, 10 + 1 = 11, not the real depth of 100000.
  EXPECT_EQ(JsonNesting(Nested(100000), 10), 11u) << "the count stops once past the limit";
}

}  // namespace
}  // namespace platform
