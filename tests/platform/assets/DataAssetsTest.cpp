/*
 * Loads data files through DataAssets and checks both outcomes: one shared object for a good file,
 * and a LoadError naming file, path and expectation for a bad one. Catalogue is the class the good
 * file is read into, and its static registration makes its fields known by name. The refusals
 * share one parameterised test, run once for each BadDataCase with a new DataAssets, so no case
 * sees what another loaded.
 */
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "platform/assets/DataAssets.h"
#include "platform/assets/LoadError.h"

namespace platform::testing {

class Catalogue : public Object {
 public:
  std::string title;
  std::vector<Price> prices;

 private:
  static const Registered registration_;
};
// Runs during static initialisation, so the class is known by name before a test body loads a file
// that uses it.
const Registered Catalogue::registration_ = Reflect<Catalogue>("DataAssetsTest.Catalogue")
                                                .Field("title", &Catalogue::title)
                                                .Field("prices", &Catalogue::prices)
                                                .Register();

TEST(DataAssetsTest, ReadsTheObjectOnceAndHandsOutTheSameOne) {
  DataAssets data(DataRoot());
  const DataRef ref("data/catalogue.json");
  auto catalogue = data.Load<Catalogue>(ref);
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->title, "Prices");
  ASSERT_EQ(catalogue->prices.size(), 2u);
  EXPECT_EQ(catalogue->prices[0].resource.name, "Wood");
  EXPECT_EQ(catalogue->prices[0].amount, 2);
  EXPECT_EQ(catalogue->prices[1].amount, 5);
  EXPECT_TRUE(data.IsLoaded(ref));
  // Compares pointers: a second object read afresh from the file would fail here even with equal
  // contents.
  EXPECT_EQ(data.Load(ref), catalogue);
}

struct BadDataCase {
  const char* key;
  // Empty when the refusal concerns the file or its key as a whole.
  const char* path;     // where the error points
  const char* problem;  // a part of what it says
};

// GoogleTest finds this by argument-dependent lookup and prints the key for a case, not the bytes
// of the struct.
void PrintTo(const BadDataCase& c, std::ostream* out) { *out << c.key; }

class BadDataAssetTest : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(BadDataAssetTest, IsRefusedWithThePlaceAndWhatWasExpected) {
  DataAssets data(DataRoot());
  const BadDataCase c = GetParam();
  try {
    (void)data.Load(DataRef(c.key));
    FAIL() << "loaded " << c.key;
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), c.key);
    EXPECT_EQ(error.Path(), c.path);
    EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
  }
  // A refused load must leave no entry under its key.
  EXPECT_FALSE(data.IsLoaded(DataRef(c.key)));
}

INSTANTIATE_TEST_SUITE_P(Files, BadDataAssetTest,
                         ::testing::Values(BadDataCase{"data/missing.json", "", "expected an existing file"},
                                           BadDataCase{"data/wrong_type.json", "fields.title", "expected"},
                                           BadDataCase{"data/unknown_class.json", "class", "unknown class"},
                                           BadDataCase{"data/unknown_key.json", "feilds", "expected one of"},
                                           BadDataCase{"data/malformed.json", "", "well-formed JSON"},
                                           BadDataCase{"../secrets.json", "", "valid asset key"}));

}  // namespace platform::testing
