#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The type a preference was written with. Stored beside the value, so a read
// with another type is told apart from an absent key.
enum class PreferenceType : std::int64_t { Int = 1, Float = 2, String = 3, Bool = 4, Long = 5 };

[[nodiscard]] std::string_view ToString(PreferenceType type);

// How the store came to be open.
enum class StoreCondition {
  Opened,     // the file was read as it was
  Recovered,  // the file could not be read: it was moved aside and a fresh store started in its place
  Volatile,   // no file could be used: values live in memory until the process ends
  ReadOnly,   // the file could be read but not written: its values were copied to memory, changes are not kept
};

// Typed key-value preferences in one SQLite file.
//
// Durability: the database runs in WAL mode with synchronous=FULL and every
// set or delete is its own committed transaction, so a write that has
// returned true is on the storage device: it survives the process being
// killed and the device losing power. (synchronous=NORMAL would survive a
// killed process as well, the commit being in the kernel's page cache, but
// not a power loss; a phone's battery running out is a power loss.)
// So Flush() adds no durability: it folds the write-ahead log back into the
// main file once the log has grown past 64 pages, keeping the log short
// without paying for a fold after every write.
//
// Reads never fail: an absent key, a key written with another type, or a
// value that cannot be decoded reads as the caller's default; the last two
// are reported as warnings.
//
// Writes that must change together (two keys whose values only make sense
// side by side) go in one Transaction: they are committed at its Commit as
// one, or not at all.
//
// Used from one thread at a time (the main thread).
class PreferenceStore {
 public:
  // Groups the writes made while it is open into one committed transaction.
  // Ends without Commit (an exception, an early return): the writes are
  // undone. Opened while another is open, it joins the outer one, which
  // alone commits.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the writes were committed (a joined transaction: whether the outer one can still commit).
    bool Commit();

   private:
    PreferenceStore* store_;
    bool outermost_ = false;
    bool open_ = true;
  };

  // The store's file name inside the user data folder.
  static constexpr const char* kFileName = "preferences.db";

  // Opens the store at `file` (a path inside the user data folder), creating
  // it and its folder when missing.
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
  [[nodiscard]] std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] bool GetBool(std::string_view key, bool defaultValue = false) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each returns whether the value was committed; a failure is logged as an error.
  bool SetInt(std::string_view key, int value);
  bool SetLong(std::string_view key, std::int64_t value);
  // Not-a-number is refused: SQLite cannot keep it.
  bool SetFloat(std::string_view key, float value);
  bool SetBool(std::string_view key, bool value);
  bool SetString(std::string_view key, std::string_view value);

  [[nodiscard]] bool Has(std::string_view key) const;
  // The type the key was written with; none when the key is absent.
  [[nodiscard]] std::optional<PreferenceType> TypeOf(std::string_view key) const;
  // Deleting an absent key succeeds.
  bool Delete(std::string_view key);
  // Inside a transaction, waits for its commit.
  bool Flush();
  [[nodiscard]] bool InTransaction() const;

  [[nodiscard]] const std::filesystem::path& File() const;
  [[nodiscard]] StoreCondition Condition() const;
  // Where an unreadable file was moved, when that happened at open.
  [[nodiscard]] const std::optional<std::filesystem::path>& MovedAsidePath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
