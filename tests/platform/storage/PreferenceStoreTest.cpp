/*
 * Exercises the preference store against a real file in a temporary folder: typed reads and
 * writes, defaults, type mismatches, deletion, the write-ahead log, moving and transactions. Where
 * persistence matters, a test writes through one store, lets it go out of scope, and reads through
 * a second one opened on the same path. Log captures are placed so that they cover just the calls
 * whose messages are being counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "StorageTestSupport.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::TempFolder;

// The path is built from the folder, so the folder must stay declared first. The framework
// constructs a new fixture for each test, so tests share no file.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder / "preferences.db";
};

// One value of each type, written by one store and read back by a reopened one.
struct RoundTrip {
  std::string name;
  std::string key;
  // Compared with what TypeOf gives after reopening, so the type has to be stored along with the
  // value.
  PreferenceType type;
  std::function<bool(PreferenceStore&)> write;
  // Runs twice per case, first on the store that wrote the value and then on the reopened one.
  std::function<void(const PreferenceStore&)> expectRead;
};

// The cases run one after another on the same file, so each needs its own key. Defaults differ
// from the stored value where a fallback could hide a lost one: the stored false is read with
// default true. The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int.
// The text with a zero byte passes its length, 3, since a plain literal would end at the "a".
std::vector<RoundTrip> RoundTrips() {
  return {
      {"int", "Level", PreferenceType::Int, [](PreferenceStore& s) { return s.SetInt("Level", -2147483647 - 1); },
       [](const PreferenceStore& s) { EXPECT_EQ(s.GetInt("Level", 7), -2147483647 - 1); }},
      {"long", "Big", PreferenceType::Long, [](PreferenceStore& s) { return s.SetLong("Big", 1LL << 53); },
       [](const PreferenceStore& s) { EXPECT_EQ(s.GetLong("Big"), 1LL << 53); }},
      {"float", "Game_Time", PreferenceType::Float, [](PreferenceStore& s) { return s.SetFloat("Game_Time", 0.1f); },
       [](const PreferenceStore& s) { EXPECT_EQ(s.GetFloat("Game_Time"), 0.1f); }},
      {"infinity", "Far", PreferenceType::Float,
       [](PreferenceStore& s) { return s.SetFloat("Far", -std::numeric_limits<float>::infinity()); },
       [](const PreferenceStore& s) { EXPECT_EQ(s.GetFloat("Far"), -std::numeric_limits<float>::infinity()); }},
      {"bool false", "FirstLaunch", PreferenceType::Bool,
       [](PreferenceStore& s) { return s.SetBool("FirstLaunch", false); },
       [](const PreferenceStore& s) { EXPECT_FALSE(s.GetBool("FirstLaunch", true)); }},
      {"bool true", "On", PreferenceType::Bool, [](PreferenceStore& s) { return s.SetBool("On", true); },
       [](const PreferenceStore& s) { EXPECT_TRUE(s.GetBool("On", false)); }},
      {"json text", "Settings", PreferenceType::String,
       [](PreferenceStore& s) {
         return s.SetString("Settings", R"({"IsVibrations":true,"IsMusic":true,"IsSFX":true})");
       },
       [](const PreferenceStore& s) {
         EXPECT_EQ(s.GetString("Settings"), R"({"IsVibrations":true,"IsMusic":true,"IsSFX":true})");
       }},
      {"empty text", "Empty", PreferenceType::String, [](PreferenceStore& s) { return s.SetString("Empty", ""); },
       [](const PreferenceStore& s) { EXPECT_EQ(s.GetString("Empty", "default"), ""); }},
      {"text with a zero byte", "Bytes", PreferenceType::String,
       [](PreferenceStore& s) { return s.SetString("Bytes", std::string("a\0b", 3)); },
       [](const PreferenceStore& s) { EXPECT_EQ(s.GetString("Bytes"), std::string("a\0b", 3)); }},
      {"key with quotes and a slash", "Resource_Resource/Wood'); DROP TABLE preferences; --", PreferenceType::Int,
       [](PreferenceStore& s) { return s.SetInt("Resource_Resource/Wood'); DROP TABLE preferences; --", 15); },
       [](const PreferenceStore& s) {
         // Getting 15 back under this key shows that its quote and SQL text are treated as part of
         // the name and not executed.
         EXPECT_EQ(s.GetInt("Resource_Resource/Wood'); DROP TABLE preferences; --"), 15);
       }},
  };
}

TEST_F(PreferenceStoreTest, EveryTypeReadsBackAfterReopening) {
  for (const RoundTrip& trip : RoundTrips()) {
    SCOPED_TRACE(trip.name);
    {
      // The inner block destroys this store before the next one opens the file, so the second read
      // cannot be served from the first object's memory.
      PreferenceStore store(file);
      ASSERT_TRUE(trip.write(store));
      trip.expectRead(store);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.Condition(), StoreCondition::Opened);
    trip.expectRead(reopened);
    EXPECT_EQ(reopened.TypeOf(trip.key), trip.type);
  }
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTheDefaultWithoutAWarning) {
  // Capturing starts before the store is opened, so a message logged while creating the new file
  // would fail the test as well.
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("CraftTool_CraftTool/Axe", 1), 1);
  EXPECT_EQ(store.GetFloat("Game_Time", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("UpgradableBuildings", "{}"), "{}");
  EXPECT_TRUE(store.GetBool("FirstLaunch", true));
  EXPECT_EQ(store.GetLong("Big", -3), -3);
  EXPECT_FALSE(store.Has("Level"));
  EXPECT_FALSE(store.TypeOf("Level").has_value());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStoreTest, AValueReadWithAnotherTypeReadsAsTheDefaultAndIsReported) {
  PreferenceStore store(file);
  ASSERT_TRUE(store.SetString("Level", "3"));
  ASSERT_TRUE(store.SetInt("Settings", 1));
  ASSERT_TRUE(store.SetBool("Flag", true));
  // The capture starts after the three writes, so the warnings counted below come from the
  // mismatched reads alone.
  LogCapture log;

  // The text "3" is not parsed into a number: the read gives the default 9.
  EXPECT_EQ(store.GetInt("Level", 9), 9);
  EXPECT_EQ(store.GetString("Settings", "{}"), "{}");
  EXPECT_EQ(store.GetInt("Flag", 5), 5) << "a bool is not an int";
  EXPECT_EQ(store.GetFloat("Settings", 0.5f), 0.5f) << "an int is not a float";
  // One warning for each of the four mismatched reads above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_TRUE(log.Mentions("Preference \"Level\" holds a value of type string but was read as int"));

  // The stored value is untouched by the failed read.
  EXPECT_EQ(store.GetString("Level"), "3");
  EXPECT_EQ(store.TypeOf("Level"), PreferenceType::String);
}

TEST_F(PreferenceStoreTest, ASetReplacesTheValueAndItsType) {
  PreferenceStore store(file);
  ASSERT_TRUE(store.SetInt("Backpack", 2));
  ASSERT_TRUE(store.SetInt("Backpack", 3));
  EXPECT_EQ(store.GetInt("Backpack"), 3);
  // A key has a single value whatever its type, so writing text replaces the int 3 instead of
  // standing beside it.
  ASSERT_TRUE(store.SetString("Backpack", "three"));
  EXPECT_EQ(store.TypeOf("Backpack"), PreferenceType::String);
  EXPECT_EQ(store.GetString("Backpack"), "three");
}

TEST_F(PreferenceStoreTest, DeleteRemovesOnlyThatKeyAndSurvivesReopening) {
  {
    PreferenceStore store(file);
    ASSERT_TRUE(store.SetInt("CurrentTaskIndex", 4));
    ASSERT_TRUE(store.SetInt("CurrentTaskProgress", 2));
    ASSERT_TRUE(store.Delete("CurrentTaskIndex"));
    EXPECT_TRUE(store.Delete("NeverWritten")) << "deleting an absent key is no failure";
    EXPECT_TRUE(store.Flush());
  }
  // The neighbouring key shares the prefix "CurrentTask", so its surviving value of 2 shows that
  // deletion matches the whole key.
  PreferenceStore store(file);
  EXPECT_FALSE(store.Has("CurrentTaskIndex"));
  EXPECT_EQ(store.GetInt("CurrentTaskIndex", -1), -1);
  EXPECT_EQ(store.GetInt("CurrentTaskProgress"), 2);
}

TEST_F(PreferenceStoreTest, NotANumberIsRefusedAndTheOldValueKept) {
  PreferenceStore store(file);
  ASSERT_TRUE(store.SetFloat("Game_Time", 12.5f));
  LogCapture log;
  // NaN is rejected with false and one logged error, and 12.5 stays in place. Infinity, by
  // contrast, is an accepted value in the round trip cases.
  EXPECT_FALSE(store.SetFloat("Game_Time", std::nanf("")));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(store.GetFloat("Game_Time"), 12.5f);
}

// Tells what the main file holds by copying it without its "-wal" companion and opening the copy
// as a store of its own. A value found in the copy has been folded in; one that is missing still
// lives only in the log.
TEST_F(PreferenceStoreTest, RunsInWriteAheadLogModeAndFlushFoldsALongLogIntoTheFile) {
  PreferenceStore store(file);
  const auto wal = std::filesystem::path(file.string() + "-wal");
  // Each copy needs a new name, because copy_file throws when the target already exists.
  const auto copyOfMainFile = [&](const std::string& name) {
    const auto copy = folder / name;
    std::filesystem::copy_file(file, copy);
    return copy;
  };
  ASSERT_TRUE(store.SetInt("Level", 1));
  ASSERT_TRUE(std::filesystem::exists(wal)) << "writes go to the write-ahead log";
  ASSERT_TRUE(store.Flush());
  // Level was written and flushed, yet the copy lacks it: Flush succeeds without folding when the
  // log is this short.
  EXPECT_FALSE(PreferenceStore(copyOfMainFile("short.db")).Has("Level")) << "a short log is left as it is";

  // A hundred separate writes make the log long enough for the next Flush to fold it into the main
  // file.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(store.SetInt("Filler_" + std::to_string(i), i));
  ASSERT_TRUE(store.Flush());
  // After the fold the main file alone holds every value: a copy of it without the log reads them back.
  PreferenceStore copied(copyOfMainFile("long.db"));
  EXPECT_EQ(copied.GetInt("Level"), 1);
  EXPECT_EQ(copied.GetInt("Filler_99"), 99);
}

TEST_F(PreferenceStoreTest, CreatesAMissingFolder) {
  const auto nested = folder / "a" / "b" / "preferences.db";
  PreferenceStore store(nested);
  EXPECT_EQ(store.Condition(), StoreCondition::Opened);
  ASSERT_TRUE(store.SetInt("Level", 2));
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(PreferenceStoreTest, AMovedStoreKeepsWorking) {
  PreferenceStore first(file);
  ASSERT_TRUE(first.SetInt("Level", 5));
  // The first store is not used after this, though its destructor still runs when the test ends,
  // so the moved-to store must own the open file alone.
  PreferenceStore second = std::move(first);
  EXPECT_EQ(second.GetInt("Level"), 5);
  EXPECT_TRUE(second.SetInt("Level", 6));
  EXPECT_EQ(second.File(), file);
}

// Writes made together: committed as one, or none of them kept.
struct TransactionCase {
  std::string name;
  // Transactions opened in here end with the function's scope, before the store is destroyed and
  // the file reopened.
  std::function<void(PreferenceStore&)> run;
  // True expects the new values "[1]" and 1 after reopening, false the starting values "[0]" and
  // 0.
  bool kept;
};

TEST_F(PreferenceStoreTest, WritesInOneTransactionAreKeptTogetherOrNotAtAll) {
  const std::vector<TransactionCase> cases = {
      {"committed",
       [](PreferenceStore& s) {
         PreferenceStore::Transaction together(s);
         s.SetString("UpgradableBuildings", "[1]");
         s.SetInt("Level", 1);
         EXPECT_TRUE(s.InTransaction());
         EXPECT_TRUE(together.Commit());
         EXPECT_FALSE(s.InTransaction());
       },
       true},
      {"left without commit",
       [](PreferenceStore& s) {
         // Going out of scope without Commit undoes both writes.
         PreferenceStore::Transaction together(s);
         s.SetString("UpgradableBuildings", "[1]");
         s.SetInt("Level", 1);
       },
       false},
      {"a joined transaction commits with the outer one",
       [](PreferenceStore& s) {
         PreferenceStore::Transaction outer(s);
         {
           PreferenceStore::Transaction inner(s);
           s.SetString("UpgradableBuildings", "[1]");
           // The inner Commit reports success, but the transaction is still open: the write to
           // Level below belongs to it too, and the outer Commit is what makes both last.
           EXPECT_TRUE(inner.Commit());
         }
         s.SetInt("Level", 1);
         EXPECT_TRUE(outer.Commit());
       },
       true},
      {"a joined transaction left without commit undoes the outer one",
       [](PreferenceStore& s) {
         PreferenceStore::Transaction outer(s);
         s.SetInt("Level", 1);
         {
           // The inner scope ends without Commit, which condemns the whole transaction: the outer
           // Commit then returns false and the earlier write to Level is undone as well.
           PreferenceStore::Transaction inner(s);
           s.SetString("UpgradableBuildings", "[1]");
         }
         LogCapture log;
         EXPECT_FALSE(outer.Commit());
       },
       false},
      {"a value refused before it is written leaves the others to commit",
       [](PreferenceStore& s) {
         PreferenceStore::Transaction together(s);
         s.SetString("UpgradableBuildings", "[1]");
         s.SetInt("Level", 1);
         LogCapture log;
         // The NaN is turned down before anything is written, so the transaction is not spoiled:
         // Level keeps the 1 set above and Commit still succeeds.
         EXPECT_FALSE(s.SetFloat("Level", std::nanf("")));
         EXPECT_TRUE(together.Commit());
       },
       true},
  };
  for (const TransactionCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Clears the previous case's values. In the first case there is no file yet, and remove then
    // simply returns false.
    std::filesystem::remove(file);
    {
      PreferenceStore store(file);
      // These starting values are written outside a transaction, so an undone case has something
      // definite to fall back to.
      store.SetString("UpgradableBuildings", "[0]");
      store.SetInt("Level", 0);
      test.run(store);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("UpgradableBuildings"), test.kept ? "[1]" : "[0]");
    EXPECT_EQ(reopened.GetInt("Level", -1), test.kept ? 1 : 0);
  }
}

}  // namespace
}  // namespace platform
