/*
 * Wraps SQLite's C interface so that connections and statements are released by their owners and
 * failures come back as a SqliteStatus. Both ways of opening meet in OpenWith, which hands over a
 * connection only on success. A statement is prepared against an open connection, then bound,
 * stepped, read by column and reset for its next use. Text is copied on the way in and out, so no
 * caller depends on SQLite's buffers.
 */
#include "platform/storage/SqliteHandles.h"

#include <sqlite3.h>

namespace platform {

bool SqliteStatus::Ok() const { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

// An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff gives 11, SQLITE_CORRUPT.
bool SqliteStatus::IsDamage() const {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// With statements still unfinalized, sqlite3_close_v2 puts off the real close until the last one
// goes, so connection and statements may be destroyed in either order.
void SqliteDatabase::Closer::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

SqliteStatus SqliteDatabase::Open(const std::string& location, SqliteDatabase& opened) {
  return OpenWith(location, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, opened);
}

SqliteStatus SqliteDatabase::OpenForReading(const std::string& uri, SqliteDatabase& opened) {
  return OpenWith(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, opened);
}

SqliteStatus SqliteDatabase::OpenWith(const std::string& location, int flags, SqliteDatabase& opened) {
  sqlite3* handle = nullptr;
  const int code = sqlite3_open_v2(location.c_str(), &handle, flags, nullptr);
  SqliteDatabase database;
  database.handle_.reset(handle);  // a failed open still hands back a handle that must be closed
  if (code != SQLITE_OK) {
    // The message belongs to the connection, so it is copied into the status before `database`
    // closes the handle on return. The handle is null when SQLite could not allocate one.
    return {code, handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code)};
  }
  sqlite3_extended_result_codes(handle, 1);
  // Reached only on success: a failed open leaves `opened` as it was, while this move closes
  // whatever connection it held.
  opened = std::move(database);
  return {SQLITE_OK, {}};
}

SqliteStatus SqliteDatabase::Execute(const char* sql) const {
  char* error = nullptr;
  const int code = sqlite3_exec(handle_.get(), sql, nullptr, nullptr, &error);
  SqliteStatus status{code, error != nullptr ? error : ""};
  // SQLite allocated the message, so SQLite must free it; a null pointer is accepted.
  sqlite3_free(error);
  return status;
}

// Call it straight after the call that gave `code`: a later call on the connection may replace the
// message.
SqliteStatus SqliteDatabase::LastStatus(int code) const {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return {code, {}};
  return {code, handle_ ? sqlite3_errmsg(handle_.get()) : sqlite3_errstr(code)};
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStatus SqliteStatement::Prepare(const SqliteDatabase& database, std::string_view sql, SqliteStatement& prepared) {
  sqlite3_stmt* statement = nullptr;
  const int code = sqlite3_prepare_v3(database.Handle(), sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  // A failed prepare leaves `statement` null, so `prepared` ends up empty and not with its former
  // statement.
  prepared.handle_.reset(statement);
  return database.LastStatus(code);
}

void SqliteStatement::Bind(int index, std::string_view text) {
  // An empty view may carry no address, which SQLite would bind as NULL rather than as empty text.
  const char* bytes = text.data() != nullptr ? text.data() : "";
  sqlite3_bind_text64(handle_.get(), index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::Bind(int index, std::int64_t number) { sqlite3_bind_int64(handle_.get(), index, number); }

void SqliteStatement::Bind(int index, double number) { sqlite3_bind_double(handle_.get(), index, number); }

int SqliteStatement::Step() { return sqlite3_step(handle_.get()); }

void SqliteStatement::Reset() {
  // sqlite3_reset rewinds the statement but keeps its bindings, hence the second call.
  sqlite3_reset(handle_.get());
  sqlite3_clear_bindings(handle_.get());
}

int SqliteStatement::ColumnKind(int column) const { return sqlite3_column_type(handle_.get(), column); }

std::int64_t SqliteStatement::ColumnInteger(int column) const { return sqlite3_column_int64(handle_.get(), column); }

double SqliteStatement::ColumnReal(int column) const { return sqlite3_column_double(handle_.get(), column); }

std::string SqliteStatement::ColumnText(int column) const {
  // The text is fetched before its length because fetching may convert the value to UTF-8, which
  // changes the byte count. The explicit length keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
  const int bytes = sqlite3_column_bytes(handle_.get(), column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace platform
