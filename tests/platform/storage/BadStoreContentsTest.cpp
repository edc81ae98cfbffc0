/*
 * Puts damaged, foreign, locked or misplaced files where a preference store expects its own, then
 * checks the condition the store opens in, what it reads and how much it logs. Two tables hold the
 * cases as data: each row prepares a path, and ExpectOutcome opens a store there and compares the
 * result with the row. The conditions told apart are Opened, Recovered with the old file moved
 * aside, ReadOnly while another connection holds the file, and Volatile when the path is a folder.
 * The remaining tests cover what takes more than one opening, such as reopening after a recovery.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "StorageTestSupport.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Runs SQL on a file behind the store's back, the way another program or a damaged disk would.
void ExecuteRaw(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied out because sqlite3_free releases it next, and the result is checked
  // only after the close, so a failing statement does not leave the file open.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

// A store with `rows` keys, folded into its main file and closed.
void MakeStore(const std::filesystem::path& file, int rows = 1) {
  // A failed ASSERT returns from this helper only, so the calling case would carry on with
  // whatever the file holds by then.
  PreferenceStore store(file);
  ASSERT_TRUE(store.SetInt("Level", 3));
  for (int i = 0; i < rows; ++i) {
    // With 200 rows the filler alone is 200 * 200 = 40,000 bytes, so the file reaches well past
    // the pages that the cutting and overwriting cases touch.
    ASSERT_TRUE(store.SetString("Filler_" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26))));
  }
  // Those cases edit the main file directly, so the rows must not be left waiting in the log
  // beside it.
  ASSERT_TRUE(store.Flush());
}

// Replaces bytes in place and keeps the file's length. The range must lie inside the file: 4096
// bytes at offset 4096 need a file of at least 8192 bytes.
void Overwrite(const std::filesystem::path& file, std::size_t offset, std::string_view bytes) {
  std::string contents = ReadFile(file);
  ASSERT_LE(offset + bytes.size(), contents.size());
  contents.replace(offset, bytes.size(), bytes);
  WriteFile(file, contents);
}

// One table row: how to make the file, and everything a store opened on it must then show.
struct BadStore {
  std::string name;
  // Runs before the store is opened, on a path where nothing exists yet.
  std::function<void(const std::filesystem::path& file)> prepare;
  StoreCondition condition;
  // What the opened store reads; runs while the log is still captured.
  std::function<void(PreferenceStore& store)> expectRead;
  // Both counts are exact, so a row that leaves them at 0 demands that nothing is logged at that
  // level.
  int warnings = 0;
  int errors = 0;
};

std::vector<BadStore> BadStores() {
  // Longer than 4096 bytes, since one case cuts a 4096-byte piece from it. The lambdas capture it
  // by value because they run after this function has returned.
  const std::string garbage(5000, '\x5a');
  // The default of -1 differs from the 3 that MakeStore saves, so a value surviving from the old
  // file would show.
  const auto emptyStore = [](PreferenceStore& store) {
    EXPECT_FALSE(store.Has("Level"));
    EXPECT_EQ(store.GetInt("Level", -1), -1);
  };
  // For rows that exist but cannot be used: the key is still reported as present, while reading it
  // gives the caller's default.
  const auto levelReadsDefault = [](PreferenceStore& store) {
    EXPECT_TRUE(store.Has("Level"));
    EXPECT_EQ(store.GetInt("Level", -1), -1);
  };
  return {
      {"a text file in place of the store",
       [garbage](const auto& file) { WriteFile(file, "not a database\n" + garbage); }, StoreCondition::Recovered,
       emptyStore, 0, 1},
      {"a garbage file with a garbage log beside it",
       [garbage](const auto& file) {
         WriteFile(file, garbage);
         // SQLite looks for a database's write-ahead log under the same path with "-wal" appended,
         // so this garbage lies exactly where it would be picked up.
         WriteFile(file.string() + "-wal", garbage);
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a store cut off after its first pages",
       [](const auto& file) {
         MakeStore(file, 200);
         // Keeps the first 12,288 bytes, so the start of the file is still a genuine database
         // while most of the filler is gone.
         std::filesystem::resize_file(file, 3 * 4096);
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a store with a page overwritten",
       [garbage](const auto& file) {
         MakeStore(file, 200);
         // Replaces bytes 4096 to 8191 only. The SQLite header at the start stays intact, so the
         // damage cannot be found by looking at the header alone.
         Overwrite(file, 4096, garbage.substr(0, 4096));
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a database whose preferences table has another layout",
       [](const auto& file) { ExecuteRaw(file, "CREATE TABLE preferences (name TEXT, data BLOB)"); },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"an empty file", [](const auto& file) { WriteFile(file, ""); }, StoreCondition::Opened,
       [](PreferenceStore& store) {
         // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to
         // recover and nothing to log.
         EXPECT_FALSE(store.Has("Level"));
         EXPECT_TRUE(store.SetInt("Level", 1));
       }},
      {"another database without the preferences table",
       [](const auto& file) { ExecuteRaw(file, "CREATE TABLE other (x); INSERT INTO other VALUES (1)"); },
       StoreCondition::Opened, [](PreferenceStore& store) { EXPECT_TRUE(store.SetInt("Level", 1)); }},
      {"a garbage log beside a good store",
       [garbage](const auto& file) {
         MakeStore(file);
         // Written after MakeStore has closed its store, so no connection owns this log. The saved
         // 3 must still come from the main file.
         WriteFile(file.string() + "-wal", garbage);
       },
       StoreCondition::Opened, [](PreferenceStore& store) { EXPECT_EQ(store.GetInt("Level"), 3); }},
      {"a row of an unknown type",
       [](const auto& file) {
         MakeStore(file);
         // Only the type changes and the value is still 3, so returning 3 here would mean the type
         // was not checked.
         ExecuteRaw(file, "UPDATE preferences SET type = 42 WHERE key = 'Level'");
       },
       StoreCondition::Opened, levelReadsDefault, 1, 0},
      {"an int row holding text",
       [](const auto& file) {
         MakeStore(file);
         ExecuteRaw(file, "UPDATE preferences SET value = 'three' WHERE key = 'Level'");
       },
       StoreCondition::Opened, levelReadsDefault, 1, 0},
      {"an int row beyond the range of an int",
       [](const auto& file) {
         MakeStore(file);
         // This is 2 to the power 40. It fits SQLite's 64-bit integers but not a 32-bit int, which
         // ends at 2147483647.
         ExecuteRaw(file, "UPDATE preferences SET value = 1099511627776 WHERE key = 'Level'");
       },
       StoreCondition::Opened, levelReadsDefault, 1, 0},
      {"an int row holding a null",
       [](const auto& file) {
         MakeStore(file);
         // SQLite's own integer conversion turns NULL into 0, so getting -1 shows that the null
         // was noticed and not converted.
         ExecuteRaw(file, "UPDATE preferences SET value = NULL WHERE key = 'Level'");
       },
       StoreCondition::Opened, levelReadsDefault, 1, 0},
      {"a bool row holding 7",
       [](const auto& file) {
         MakeStore(file);
         // The values are key, type and value. In these rows type 4 marks a bool, 2 a float and 3
         // a string. A 7 taken as a bool would also give true, so the one expected warning is what
         // tells a refused value from an accepted one.
         ExecuteRaw(file, "INSERT INTO preferences VALUES ('FirstLaunch', 4, 7)");
       },
       StoreCondition::Opened, [](PreferenceStore& store) { EXPECT_TRUE(store.GetBool("FirstLaunch", true)); }, 1, 0},
      {"a float row beyond the range of a float",
       [](const auto& file) {
         MakeStore(file);
         // A valid double, but the largest float is about 3.4e38, so the read falls back to 4.0.
         ExecuteRaw(file, "INSERT INTO preferences VALUES ('Game_Time', 2, 1e300)");
       },
       StoreCondition::Opened, [](PreferenceStore& store) { EXPECT_EQ(store.GetFloat("Game_Time", 4.0f), 4.0f); }, 1,
       0},
      {"a string row holding bytes",
       [](const auto& file) {
         MakeStore(file);
         // The x'...' form is a blob literal, so the row holds three raw bytes and not text.
         ExecuteRaw(file, "INSERT INTO preferences VALUES ('Settings', 3, x'00ff10')");
       },
       StoreCondition::Opened, [](PreferenceStore& store) { EXPECT_EQ(store.GetString("Settings", "{}"), "{}"); }, 1,
       0},
      {"a folder in place of the store", [](const auto& file) { std::filesystem::create_directory(file); },
       StoreCondition::Volatile,
       [](PreferenceStore& store) {
         EXPECT_TRUE(store.SetInt("Level", 2)) << "a volatile store still takes writes";
         EXPECT_EQ(store.GetInt("Level"), 2);
       },
       0, 1},
  };
}

// Files that are databases but not of the store's exact layout: each is moved
// aside as unreadable, since writes to it would not do what they say.
std::vector<BadStore> ForeignLayouts() {
  // Some of these files do hold a Level of 3, which must not be carried over into the fresh store.
  const auto emptyStore = [](PreferenceStore& store) {
    EXPECT_FALSE(store.Has("Level"));
    EXPECT_EQ(store.GetInt("Level", -1), -1);
  };
  return {
      {"a preferences table without a primary key on key",
       [](const auto& file) {
         // Without a unique key nothing stops two rows from having the same key, and a read could
         // then find either.
         ExecuteRaw(file,
                    "CREATE TABLE preferences (key TEXT, type INTEGER, value); "
                    "INSERT INTO preferences VALUES ('Level', 1, 3)");
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a preferences table keyed on another column",
       [](const auto& file) {
         // Here the type must be unique, so the table could hold only one int, one string and so
         // on.
         ExecuteRaw(file, "CREATE TABLE preferences (key TEXT, type INTEGER PRIMARY KEY, value)");
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a preferences table with a column more",
       [](const auto& file) {
         // An INSERT that gives three values without naming columns, like those in BadStores,
         // fails on a table with four.
         ExecuteRaw(file, "CREATE TABLE preferences (key TEXT PRIMARY KEY, type INTEGER, value, extra)");
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a trigger that runs on every write",
       [](const auto& file) {
         MakeStore(file);
         // Each insert would report success and then empty the whole table.
         ExecuteRaw(file, "CREATE TRIGGER wipe AFTER INSERT ON preferences BEGIN DELETE FROM preferences; END");
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a view beside the table",
       [](const auto& file) {
         MakeStore(file);
         // The table itself is untouched and readable, yet the extra view alone is enough for the
         // file to be moved aside.
         ExecuteRaw(file, "CREATE VIEW everything AS SELECT * FROM preferences");
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
      {"a view in place of the table",
       [](const auto& file) {
         // SQLite views cannot be written to directly, so reads would work while every save
         // failed.
         ExecuteRaw(file,
                    "CREATE TABLE other (key TEXT PRIMARY KEY, type INTEGER, value); "
                    "CREATE VIEW preferences AS SELECT * FROM other");
       },
       StoreCondition::Recovered, emptyStore, 0, 1},
  };
}

// Runs one row in a folder of its own. The log is captured only after the file is prepared, so
// messages from building it are not counted.
void ExpectOutcome(const BadStore& bad) {
  SCOPED_TRACE(bad.name);
  TempFolder folder;
  const auto file = folder / "preferences.db";
  bad.prepare(file);
  // Taken before the store opens, to compare with the file moved aside. A folder has no contents
  // to read, so it gives an empty string.
  const std::string before = std::filesystem::is_regular_file(file) ? ReadFile(file) : std::string();

  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.Condition(), bad.condition);
  // Comes before the counts so that warnings raised by a read are included in them.
  bad.expectRead(store);
  EXPECT_EQ(log.Count(LogLevel::Warning), bad.warnings);
  EXPECT_EQ(log.Count(LogLevel::Error), bad.errors);

  if (bad.condition == StoreCondition::Recovered) {
    // Has to be an ASSERT, because the next lines dereference the path.
    ASSERT_TRUE(store.MovedAsidePath().has_value());
    // Compared with == because EXPECT_EQ would print both files, thousands of binary bytes, on a
    // mismatch.
    EXPECT_TRUE(ReadFile(*store.MovedAsidePath()) == before) << "the unreadable file is kept as it was";
    EXPECT_TRUE(log.Mentions(store.MovedAsidePath()->string()));
  } else {
    EXPECT_FALSE(store.MovedAsidePath().has_value());
  }
}

TEST(BadStoreContentsTest, EachBadStoreHasItsOutcome) {
  for (const BadStore& bad : BadStores()) ExpectOutcome(bad);
}

TEST(BadStoreContentsTest, EachForeignLayoutIsMovedAside) {
  for (const BadStore& bad : ForeignLayouts()) ExpectOutcome(bad);
}

TEST(BadStoreContentsTest, TheFreshStoreAfterARecoveryKeepsItsWrites) {
  TempFolder folder;
  const auto file = folder / "preferences.db";
  WriteFile(file, std::string(4096, '\x01'));
  WriteFile(file.string() + "-wal", std::string(4096, '\x02'));
  {
    // The inner scope closes the recovered store before the path is opened again, and ends this
    // capture so that the later one sees only the second opening.
    LogCapture log;
    PreferenceStore store(file);
    ASSERT_EQ(store.Condition(), StoreCondition::Recovered);
    ASSERT_TRUE(store.SetInt("Level", 4));
    const auto aside = *store.MovedAsidePath();
    EXPECT_TRUE(std::filesystem::exists(aside.string() + "-wal")) << "the log goes aside with its file";
  }
  LogCapture log;
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.Condition(), StoreCondition::Opened);
  EXPECT_EQ(reopened.GetInt("Level"), 4);
  // The recovery is reported once; the store it left behind opens without a message.
  EXPECT_TRUE(log.Entries().empty());
}

TEST(BadStoreContentsTest, ASecondRecoveryDoesNotOverwriteTheFirstFileMovedAside) {
  TempFolder folder;
  const auto file = folder / "preferences.db";
  std::optional<std::filesystem::path> first;
  std::optional<std::filesystem::path> second;
  LogCapture log;
  WriteFile(file, std::string(4096, 'a'));
  // The temporary store is gone at the end of this statement, so the file is closed before it is
  // removed below.
  first = PreferenceStore(file).MovedAsidePath();
  // Clears away the fresh store and its log, so that the second garbage file stands alone.
  // Removing a file that does not exist is not an error here.
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  WriteFile(file, std::string(4096, 'b'));
  second = PreferenceStore(file).MovedAsidePath();
  ASSERT_TRUE(first && second);
  // Both files began at the same path, so a fixed name for the file moved aside would let the
  // second replace the first.
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(ReadFile(*first) == std::string(4096, 'a'));
  EXPECT_TRUE(ReadFile(*second) == std::string(4096, 'b'));
}

// Another program holding the file for itself: the saved progress is still
// read, the run goes on in memory and says its progress will not be kept.
TEST(BadStoreContentsTest, ALockedStoreIsReadAndTheRunSaysItWillNotBeSaved) {
  TempFolder folder;
  const auto file = folder / "preferences.db";
  MakeStore(file);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In exclusive locking mode a connection keeps its locks after a transaction ends, which is why
  // the holder is also closed, and not just committed, before the file is reopened below.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.Condition(), StoreCondition::ReadOnly);
    EXPECT_EQ(store.GetInt("Level"), 3) << "the saved progress is read";
    // The write succeeds in memory only: this store reads 4 from now on, while the file keeps 3.
    EXPECT_TRUE(store.SetInt("Level", 4));
    EXPECT_EQ(store.GetInt("Level"), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Mentions("progress of this run will not be saved"));
  }
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  LogCapture log;
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.Condition(), StoreCondition::Opened);
  EXPECT_EQ(reopened.GetInt("Level"), 3) << "the file was never written";
}

TEST(BadStoreContentsTest, AVolatileStoreKeepsNothingOnDisk) {
  TempFolder folder;
  const auto file = folder / "preferences.db";
  std::filesystem::create_directory(file);
  LogCapture log;
  {
    PreferenceStore store(file);
    ASSERT_EQ(store.Condition(), StoreCondition::Volatile);
    ASSERT_TRUE(store.SetInt("Level", 2));
  }
  EXPECT_TRUE(std::filesystem::is_directory(file)) << "a path that is no store file is never moved or replaced";
  // The folder is still there, so this store has no file to read either, and the missing key shows
  // that the first store's memory is not shared.
  PreferenceStore again(file);
  EXPECT_FALSE(again.Has("Level"));
}

}  // namespace
}  // namespace platform
