/*
 * Checks how row names become C++ identifiers and how a record of rows becomes generated files.
 * The parameterized cases cover names that convert; the plain tests cover names that are refused,
 * rows that clash and the header's text. The table tests start from TagTable's record and add
 * their own rows.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/core/tags/BXTag.h"
#include "tools/keytables/KeyTableWriter.h"

namespace keytables {
namespace {

struct FieldCase {
  std::string row;
  std::string field;
};

class FieldNameCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNameCases, MakeOneIdentifierWithNoDoubledUnderscore) {
  EXPECT_EQ(FieldName(GetParam().row), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Rows, FieldNameCases,
                         ::testing::Values(FieldCase{"Resource/Wood", "Resource_Wood"},
                                           FieldCase{"Levels/Level 1", "Levels_Level_1"},
                                           FieldCase{"Screens/Task/Navigate", "Screens_Task_Navigate"},
                                           FieldCase{"Craft Resource/Money", "Craft_Resource_Money"}));

TEST(FieldName, RefusesARowThatMakesNoIdentifier) {
  // Each name fails in its own way: nothing at all, a leading digit, a '!', and a slash that would
  // become a leading underscore.
  for (const std::string row : {"", "1st/Row", "Resource/Wood!", "/Wood"}) {
    EXPECT_THROW((void)FieldName(row), std::invalid_argument) << row;
  }
}

brevix::BXGenerationData TagTable() {
  brevix::BXGenerationData record;
  record.FileName = "BXTags";
  record.BXType = platform::TypeOf<brevix::BXTag>();
  return record;
}

TEST(WriteKeyTable, RefusesTwoRowsThatMakeTheSameField) {
  brevix::BXGenerationData record = TagTable();
  record.SetProperty("0c4e6a37-0d5a-4c47-9d1e-5b1f3c0b7a10", "Resource/Wood");
  record.SetProperty("7f0b9f7e-2b8c-4f51-8a64-0c3f2d9e1b22", "Resource Wood");
  try {
    (void)WriteKeyTable(record);
    FAIL() << "two rows made one field";
  } catch (const std::invalid_argument& error) {
    // The row met first is named first, so this expects the properties to be walked in the order
    // they were set above.
    EXPECT_NE(std::string(error.what()).find("\"Resource/Wood\" and \"Resource Wood\""), std::string::npos)
        << error.what();
  }
}

TEST(WriteKeyTable, DeclaresEachRowUnderItsField) {
  brevix::BXGenerationData record = TagTable();
  record.SetProperty("0c4e6a37-0d5a-4c47-9d1e-5b1f3c0b7a10", "Resource/Wood");
  const auto files = WriteKeyTable(record);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0].text.find("Resource_Wood"), std::string::npos);
  // C++ reserves identifiers with a doubled underscore, so the header, which comes first, may hold
  // none.
  EXPECT_EQ(files[0].text.find("__"), std::string::npos);
}

}  // namespace
}  // namespace keytables
