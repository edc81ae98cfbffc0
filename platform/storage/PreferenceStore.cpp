#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/SqliteHandles.h"

namespace platform {

namespace {

constexpr const char* kInMemory = ":memory:";

// Flush folds the log into the main file once it holds this many pages; a
// store nobody flushes still folds it at this larger size, as SQLite would.
constexpr int kFoldPages = 64;
constexpr int kAutomaticFoldPages = 1000;

// The layout of the one table. `value` has no declared type, so SQLite keeps
// each value in the storage class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

struct Statements {
  SqliteStatement select;
  SqliteStatement upsert;
  SqliteStatement remove;
  SqliteStatement checkpoint;
};

struct OpenStore {
  SqliteDatabase database;
  Statements statements;
};

// Why an attempt to open failed: `damaged` when the file itself is unreadable
// (not a database, inconsistent pages, a table of another layout), as opposed
// to a file that could not be reached (permissions, a full disk, a lock).
struct OpenFailure {
  std::string message;
  bool damaged = false;
};

std::string Describe(const SqliteStatus& status) {
  return status.message.empty() ? std::string(sqlite3_errstr(status.code)) : status.message;
}

OpenFailure FailureOf(const SqliteStatus& status) { return {Describe(status), status.IsDamage()}; }

std::optional<OpenFailure> CheckIntegrity(const SqliteDatabase& database) {
  SqliteStatement check;
  if (SqliteStatus status = SqliteStatement::Prepare(database, "PRAGMA integrity_check(1)", check); !status.Ok()) {
    return FailureOf(status);
  }
  const int code = check.Step();
  if (code != SQLITE_ROW) return FailureOf(database.LastStatus(code));
  if (std::string verdict = check.ColumnText(0); verdict != "ok") {
    return OpenFailure{"integrity check: " + verdict, true};
  }
  return std::nullopt;
}

// One row of a query, for the layout checks; none when it has no rows.
std::optional<std::string> FirstText(const SqliteDatabase& database, std::string_view sql, std::string& error) {
  SqliteStatement query;
  if (SqliteStatus status = SqliteStatement::Prepare(database, sql, query); !status.Ok()) {
    error = Describe(status);
    return std::nullopt;
  }
  const int code = query.Step();
  if (code == SQLITE_ROW) return query.ColumnText(0);
  if (code != SQLITE_DONE) error = Describe(database.LastStatus(code));
  return std::nullopt;
}

// The store's file is only ever the one table written by kCreateTable. Anything
// that would make a write do something else (a trigger, a view in its place, a
// table without its primary key, which would keep old rows beside new ones) makes
// the file unreadable as a store.
std::optional<OpenFailure> CheckLayout(const SqliteDatabase& database) {
  std::string error;
  const auto extra = FirstText(database,
                               "SELECT type || ' ' || name FROM sqlite_schema WHERE type IN ('trigger', 'view') "
                               "OR (type = 'table' AND name = 'preferences' AND sql NOT LIKE 'CREATE TABLE%')",
                               error);
  if (!error.empty()) return OpenFailure{error, false};
  if (extra) return OpenFailure{"the file holds a " + *extra + ", which a preference store never has", true};

  SqliteStatement columns;
  if (SqliteStatus status = SqliteStatement::Prepare(database, "PRAGMA table_xinfo(preferences)", columns);
      !status.Ok()) {
    return FailureOf(status);
  }
  int count = 0;
  bool hasKey = false;
  bool hasType = false;
  bool hasValue = false;
  bool keyIsPrimary = false;
  bool otherPrimary = false;
  int code = SQLITE_ROW;
  while ((code = columns.Step()) == SQLITE_ROW) {
    const std::string name = columns.ColumnText(1);
    const bool primary = columns.ColumnInteger(5) != 0;
    const bool hidden = columns.ColumnInteger(6) != 0;
    ++count;
    if (hidden) return OpenFailure{"the preferences table has hidden or generated columns", true};
    hasKey = hasKey || name == "key";
    hasType = hasType || name == "type";
    hasValue = hasValue || name == "value";
    keyIsPrimary = keyIsPrimary || (name == "key" && primary);
    otherPrimary = otherPrimary || (name != "key" && primary);
  }
  if (code != SQLITE_DONE) return FailureOf(database.LastStatus(code));
  // No columns: the table does not exist yet and is created.
  if (count == 0) return std::nullopt;
  if (count != 3 || !(hasKey && hasType && hasValue)) {
    return OpenFailure{"the preferences table has another layout", true};
  }
  if (!keyIsPrimary || otherPrimary) return OpenFailure{"the preferences table has no primary key on key", true};
  return std::nullopt;
}

std::optional<OpenFailure> PrepareAll(const SqliteDatabase& database, Statements& statements) {
  const std::pair<SqliteStatement*, std::string_view> all[] = {
      {&statements.select, "SELECT type, value FROM preferences WHERE key = ?1"},
      {&statements.upsert, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"},
      {&statements.remove, "DELETE FROM preferences WHERE key = ?1"},
      {&statements.checkpoint, "PRAGMA wal_checkpoint(PASSIVE)"},
  };
  for (const auto& [statement, sql] : all) {
    if (SqliteStatus status = SqliteStatement::Prepare(database, sql, *statement); !status.Ok()) {
      return FailureOf(status);
    }
  }
  return std::nullopt;
}

void KeepLogOnClose(const SqliteDatabase& database, bool keep) {
  int persist = keep ? 1 : 0;
  sqlite3_file_control(database.Handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// Opens and checks the store at `location`. The checks read every page, so a
// damaged file is found here rather than in the middle of the game.
std::optional<OpenFailure> TryOpen(const std::string& location, OpenStore& store) {
  SqliteDatabase database;
  if (SqliteStatus status = SqliteDatabase::Open(location, database); !status.Ok()) return FailureOf(status);
  // Another process holding the file waits this long before the open counts as failed.
  sqlite3_busy_timeout(database.Handle(), 2000);
  // The file may come from anywhere: what its schema holds runs no unsafe function.
  sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Until the file has passed its checks, closing must not delete its log: an
  // unreadable file goes aside together with the log as it was.
  KeepLogOnClose(database, true);
  // The checks only read, so a file that fails them goes aside exactly as it was found.
  if (auto failure = CheckIntegrity(database)) return failure;
  if (auto failure = CheckLayout(database)) return failure;
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
    if (SqliteStatus status = database.Execute(sql); !status.Ok()) return FailureOf(status);
  }
  Statements statements;
  if (auto failure = PrepareAll(database, statements)) return failure;
  KeepLogOnClose(database, false);
  store.statements = std::move(statements);
  store.database = std::move(database);
  return std::nullopt;
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Renames the unreadable file (and its write-ahead log) to a free name beside it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string stamp = ".unreadable-" + Timestamp();
  std::filesystem::path aside = WithSuffix(file, stamp);
  std::error_code code;
  for (int attempt = 2; std::filesystem::exists(aside, code); ++attempt) {
    aside = WithSuffix(file, stamp + "-" + std::to_string(attempt));
  }
  std::filesystem::rename(file, aside, code);
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  // A log left behind would be read into the fresh file; the shared-memory index is rebuilt on open.
  if (std::filesystem::exists(WithSuffix(file, "-wal"), code)) {
    std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), code);
  }
  std::filesystem::remove(WithSuffix(file, "-shm"), code);
  return aside;
}

struct Row {
  std::int64_t type = 0;
  int kind = SQLITE_NULL;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

std::string TypeName(std::int64_t type) {
  switch (static_cast<PreferenceType>(type)) {
    case PreferenceType::Int:
    case PreferenceType::Float:
    case PreferenceType::String:
    case PreferenceType::Bool:
    case PreferenceType::Long: return "type " + std::string(ToString(static_cast<PreferenceType>(type)));
  }
  return "unknown type " + std::to_string(type);
}

void ReportWrongType(std::string_view key, std::int64_t stored, PreferenceType asked) {
  Log::Warning("Preference \"" + std::string(key) + "\" holds a value of " + TypeName(stored) + " but was read as " +
               std::string(ToString(asked)) + "; using the default");
}

void ReportUnreadable(std::string_view key, PreferenceType type) {
  Log::Warning("Preference \"" + std::string(key) + "\" holds a value of type " + std::string(ToString(type)) +
               " that cannot be decoded; using the default");
}

}  // namespace

std::string_view ToString(PreferenceType type) {
  switch (type) {
    case PreferenceType::Int: return "int";
    case PreferenceType::Float: return "float";
    case PreferenceType::String: return "string";
    case PreferenceType::Bool: return "bool";
    case PreferenceType::Long: return "long";
  }
  return "unknown";
}

struct PreferenceStore::Impl {
  std::filesystem::path file;
  StoreCondition condition = StoreCondition::Opened;
  std::optional<std::filesystem::path> movedAside;
  OpenStore store;
  // Pages in the write-ahead log after the last commit.
  int logPages = 0;
  // Open transactions; only the outermost one began and ends the SQLite transaction.
  int transactionDepth = 0;
  // A write inside the open transaction failed: it cannot commit whole.
  bool transactionFailed = false;

  void Open();
  // Follows the size of the log after each commit.
  void WatchLog();
  void OpenVolatile(const std::string& reason);
  // A file that cannot be written may still be read: its values are copied
  // into the memory store, so the run starts from the saved progress.
  void OpenSavedCopy(const std::string& reason);

  std::optional<Row> Read(std::string_view key);
  // The stored value when it was written as `type` and decodes; else none, reported when present.
  std::optional<Row> ReadAs(std::string_view key, PreferenceType type, int kind);
  bool Write(std::string_view key, PreferenceType type, const auto& value);
  bool CopyFrom(const SqliteDatabase& saved);
  void ReportFailure(std::string_view action, std::string_view key, int code) const;
};

void PreferenceStore::Impl::Open() {
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  std::optional<OpenFailure> failure = TryOpen(file.string(), store);
  if (!failure) return;
  store = {};
  if (!failure->damaged) {
    OpenSavedCopy("Preference store " + file.string() + " could not be opened (" + failure->message + ")");
    return;
  }
  std::string moveError;
  movedAside = MoveAside(file, moveError);
  if (!movedAside) {
    OpenVolatile("Preference store " + file.string() + " cannot be read (" + failure->message +
                 ") and could not be moved aside (" + moveError + ")");
    return;
  }
  Log::Error("Preference store " + file.string() + " cannot be read (" + failure->message + "); moved it to " +
             movedAside->string() + " and started a fresh store");
  if (std::optional<OpenFailure> again = TryOpen(file.string(), store)) {
    store = {};
    OpenVolatile("Fresh preference store " + file.string() + " could not be opened (" + again->message + ")");
    return;
  }
  condition = StoreCondition::Recovered;
}

void PreferenceStore::Impl::WatchLog() {
  // Replaces SQLite's own automatic checkpoint, which is itself such a hook, so it folds here instead.
  sqlite3_wal_hook(
      store.database.Handle(),
      [](void* pages, sqlite3* database, const char* name, int count) {
        *static_cast<int*>(pages) = count;
        if (count >= kAutomaticFoldPages) {
          sqlite3_wal_checkpoint_v2(database, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        return SQLITE_OK;
      },
      &logPages);
}

void PreferenceStore::Impl::OpenVolatile(const std::string& reason) {
  Log::Error(reason + "; preferences of this run are kept in memory only");
  condition = StoreCondition::Volatile;
  if (std::optional<OpenFailure> failure = TryOpen(kInMemory, store)) {
    // Only an exhausted process gets here; nothing can be stored at all.
    throw std::runtime_error("Preference store could not be created in memory: " + failure->message);
  }
}

void PreferenceStore::Impl::OpenSavedCopy(const std::string& reason) {
  std::error_code code;
  SqliteDatabase saved;
  bool read = false;
  if (std::filesystem::is_regular_file(file, code)) {
    // A read-only folder cannot hold the log's index, and a locked file may be
    // mid-write: first a plain read, then one of the file exactly as it lies.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
      saved = {};
      if (!SqliteDatabase::OpenForReading("file:" + file.string() + mode, saved).Ok()) continue;
      sqlite3_busy_timeout(saved.Handle(), 200);
      sqlite3_db_config(saved.Handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
      if (CheckIntegrity(saved) || CheckLayout(saved)) continue;
      read = true;
      break;
    }
  }
  condition = StoreCondition::Volatile;
  if (std::optional<OpenFailure> failure = TryOpen(kInMemory, store)) {
    throw std::runtime_error("Preference store could not be created in memory: " + failure->message);
  }
  if (read && CopyFrom(saved)) {
    condition = StoreCondition::ReadOnly;
    Log::Error(reason + "; the saved progress was read, but progress of this run will not be saved");
    return;
  }
  Log::Error(reason + "; the saved progress could not be read either, and progress of this run will not be saved");
}

bool PreferenceStore::Impl::CopyFrom(const SqliteDatabase& saved) {
  SqliteStatement rows;
  if (!SqliteStatement::Prepare(saved, "SELECT key, type, value FROM preferences", rows).Ok()) return false;
  int code = SQLITE_ROW;
  while ((code = rows.Step()) == SQLITE_ROW) {
    const std::string key = rows.ColumnText(0);
    const auto type = static_cast<PreferenceType>(rows.ColumnInteger(1));
    switch (rows.ColumnKind(2)) {
      case SQLITE_INTEGER: Write(key, type, rows.ColumnInteger(2)); break;
      case SQLITE_FLOAT: Write(key, type, rows.ColumnReal(2)); break;
      case SQLITE_TEXT: Write(key, type, std::string_view(rows.ColumnText(2))); break;
      default: break;  // no setter writes other kinds: such a value would read as the default anyway
    }
  }
  return code == SQLITE_DONE;
}

std::optional<Row> PreferenceStore::Impl::Read(std::string_view key) {
  SqliteStatementUse select(store.statements.select);
  select->Bind(1, key);
  const int code = select->Step();
  if (code == SQLITE_DONE) return std::nullopt;
  if (code != SQLITE_ROW) {
    ReportFailure("read", key, code);
    return std::nullopt;
  }
  Row row;
  row.type = select->ColumnInteger(0);
  row.kind = select->ColumnKind(1);
  if (row.kind == SQLITE_INTEGER) row.integer = select->ColumnInteger(1);
  if (row.kind == SQLITE_FLOAT) row.real = select->ColumnReal(1);
  if (row.kind == SQLITE_TEXT) row.text = select->ColumnText(1);
  return row;
}

std::optional<Row> PreferenceStore::Impl::ReadAs(std::string_view key, PreferenceType type, int kind) {
  std::optional<Row> row = Read(key);
  if (!row) return std::nullopt;
  if (row->type != static_cast<std::int64_t>(type)) {
    ReportWrongType(key, row->type, type);
    return std::nullopt;
  }
  if (row->kind != kind) {
    ReportUnreadable(key, type);
    return std::nullopt;
  }
  return row;
}

bool PreferenceStore::Impl::Write(std::string_view key, PreferenceType type, const auto& value) {
  SqliteStatementUse upsert(store.statements.upsert);
  upsert->Bind(1, key);
  upsert->Bind(2, static_cast<std::int64_t>(type));
  upsert->Bind(3, value);
  const int code = upsert->Step();
  if (code == SQLITE_DONE) return true;
  ReportFailure("write", key, code);
  if (transactionDepth > 0) transactionFailed = true;
  return false;
}

void PreferenceStore::Impl::ReportFailure(std::string_view action, std::string_view key, int code) const {
  Log::Error("Preference store " + file.string() + " could not " + std::string(action) + " \"" + std::string(key) +
             "\": " + Describe(store.database.LastStatus(code)));
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  impl_->Open();
  impl_->WatchLog();
}

PreferenceStore::~PreferenceStore() = default;
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  std::optional<Row> row = impl_->ReadAs(key, PreferenceType::Int, SQLITE_INTEGER);
  if (!row) return defaultValue;
  if (!std::in_range<int>(row->integer)) {
    ReportUnreadable(key, PreferenceType::Int);
    return defaultValue;
  }
  return static_cast<int>(row->integer);
}

std::int64_t PreferenceStore::GetLong(std::string_view key, std::int64_t defaultValue) const {
  std::optional<Row> row = impl_->ReadAs(key, PreferenceType::Long, SQLITE_INTEGER);
  return row ? row->integer : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  std::optional<Row> row = impl_->ReadAs(key, PreferenceType::Float, SQLITE_FLOAT);
  if (!row) return defaultValue;
  // Every float converts to a double and back exactly; a double written from outside may not fit.
  if (std::isfinite(row->real) && std::abs(row->real) > std::numeric_limits<float>::max()) {
    ReportUnreadable(key, PreferenceType::Float);
    return defaultValue;
  }
  return static_cast<float>(row->real);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
  std::optional<Row> row = impl_->ReadAs(key, PreferenceType::Bool, SQLITE_INTEGER);
  if (!row) return defaultValue;
  if (row->integer != 0 && row->integer != 1) {
    ReportUnreadable(key, PreferenceType::Bool);
    return defaultValue;
  }
  return row->integer == 1;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::optional<Row> row = impl_->ReadAs(key, PreferenceType::String, SQLITE_TEXT);
  return row ? std::move(row->text) : std::string(defaultValue);
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return impl_->Write(key, PreferenceType::Int, static_cast<std::int64_t>(value));
}

bool PreferenceStore::SetLong(std::string_view key, std::int64_t value) {
  return impl_->Write(key, PreferenceType::Long, value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("Preference \"" + std::string(key) + "\" was not written: not-a-number cannot be stored");
    return false;
  }
  return impl_->Write(key, PreferenceType::Float, static_cast<double>(value));
}

bool PreferenceStore::SetBool(std::string_view key, bool value) {
  return impl_->Write(key, PreferenceType::Bool, static_cast<std::int64_t>(value ? 1 : 0));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return impl_->Write(key, PreferenceType::String, value);
}

bool PreferenceStore::Has(std::string_view key) const { return impl_->Read(key).has_value(); }

std::optional<PreferenceType> PreferenceStore::TypeOf(std::string_view key) const {
  std::optional<Row> row = impl_->Read(key);
  if (!row) return std::nullopt;
  return static_cast<PreferenceType>(row->type);
}

bool PreferenceStore::Delete(std::string_view key) {
  SqliteStatementUse remove(impl_->store.statements.remove);
  remove->Bind(1, key);
  const int code = remove->Step();
  if (code == SQLITE_DONE) return true;
  impl_->ReportFailure("delete", key, code);
  if (impl_->transactionDepth > 0) impl_->transactionFailed = true;
  return false;
}

bool PreferenceStore::InTransaction() const { return impl_->transactionDepth > 0; }

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(&store) {
  Impl& impl = *store_->impl_;
  outermost_ = impl.transactionDepth == 0;
  ++impl.transactionDepth;
  if (!outermost_) return;
  impl.transactionFailed = false;
  // Immediate: the write lock is taken now, so a commit cannot fail for a lock another writer took meanwhile.
  if (SqliteStatus status = impl.store.database.Execute("BEGIN IMMEDIATE"); !status.Ok()) {
    Log::Error("Preference store " + impl.file.string() + " could not begin a transaction: " + Describe(status));
    impl.transactionFailed = true;
  }
}

PreferenceStore::Transaction::~Transaction() {
  if (!open_) return;
  Impl& impl = *store_->impl_;
  --impl.transactionDepth;
  if (!outermost_) {
    // Its writes cannot be undone alone, so the outer transaction keeps none either.
    impl.transactionFailed = true;
    return;
  }
  if (SqliteStatus status = impl.store.database.Execute("ROLLBACK"); !status.Ok() && !impl.transactionFailed) {
    Log::Error("Preference store " + impl.file.string() + " could not undo a transaction: " + Describe(status));
  }
}

bool PreferenceStore::Transaction::Commit() {
  Impl& impl = *store_->impl_;
  if (!open_) return !impl.transactionFailed;
  open_ = false;
  --impl.transactionDepth;
  if (!outermost_) return !impl.transactionFailed;
  if (impl.transactionFailed) {
    // Half the writes would leave the keys disagreeing: none of them is kept.
    impl.store.database.Execute("ROLLBACK");
    Log::Error("Preference store " + impl.file.string() + " kept none of the writes of a failed transaction");
    return false;
  }
  if (SqliteStatus status = impl.store.database.Execute("COMMIT"); !status.Ok()) {
    Log::Error("Preference store " + impl.file.string() + " could not commit a transaction: " + Describe(status));
    impl.store.database.Execute("ROLLBACK");
    return false;
  }
  store_->Flush();
  return true;
}

bool PreferenceStore::Flush() {
  if (impl_->transactionDepth > 0) return true;
  if (impl_->logPages < kFoldPages) return true;
  SqliteStatementUse checkpoint(impl_->store.statements.checkpoint);
  const int code = checkpoint->Step();
  if (code == SQLITE_ROW || code == SQLITE_DONE) {
    // The next commit starts the log over.
    impl_->logPages = 0;
    return true;
  }
  Log::Error("Preference store " + impl_->file.string() +
             " could not fold its log into the file: " + Describe(impl_->store.database.LastStatus(code)));
  return false;
}

const std::filesystem::path& PreferenceStore::File() const { return impl_->file; }

StoreCondition PreferenceStore::Condition() const { return impl_->condition; }

const std::optional<std::filesystem::path>& PreferenceStore::MovedAsidePath() const { return impl_->movedAside; }

}  // namespace platform
