#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The outcome of one SQLite call: its extended result code and, on failure, the connection's message.
struct SqliteStatus {
  int code = 0;
  std::string message;

  [[nodiscard]] bool Ok() const;
  // The file is not a database, or its pages contradict each other.
  [[nodiscard]] bool IsDamage() const;
};

// One open connection; closed when dropped.
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  // Opens (creating when missing) the database at `location`: a file path or ":memory:".
  static SqliteStatus Open(const std::string& location, SqliteDatabase& opened);
  // Opens an existing database only to read it; `uri` is a file: URI, so it can carry ?mode=ro or ?immutable=1.
  static SqliteStatus OpenForReading(const std::string& uri, SqliteDatabase& opened);

  [[nodiscard]] sqlite3* Handle() const { return handle_.get(); }
  [[nodiscard]] bool IsOpen() const { return handle_ != nullptr; }
  // Runs statements that return no rows the caller needs.
  SqliteStatus Execute(const char* sql) const;
  [[nodiscard]] SqliteStatus LastStatus(int code) const;
  void Close() { handle_.reset(); }

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
  };
  static SqliteStatus OpenWith(const std::string& location, int flags, SqliteDatabase& opened);
  std::unique_ptr<sqlite3, Closer> handle_;
};

// A prepared statement, kept for the life of its connection and reset after every use.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  static SqliteStatus Prepare(const SqliteDatabase& database, std::string_view sql, SqliteStatement& prepared);

  void Bind(int index, std::string_view text);
  void Bind(int index, std::int64_t number);
  void Bind(int index, double number);

  // Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready for the next use: the bindings and the cursor are cleared.
  void Reset();

  [[nodiscard]] int ColumnKind(
      int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
  [[nodiscard]] std::int64_t ColumnInteger(int column) const;
  [[nodiscard]] double ColumnReal(int column) const;
  [[nodiscard]] std::string ColumnText(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
};

// Resets a statement when the scope that used it ends, whatever way it ends.
class SqliteStatementUse {
 public:
  explicit SqliteStatementUse(SqliteStatement& statement) : statement_(statement) {}
  ~SqliteStatementUse() { statement_.Reset(); }
  SqliteStatementUse(const SqliteStatementUse&) = delete;
  SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;
  SqliteStatement* operator->() { return &statement_; }

 private:
  SqliteStatement& statement_;
};

}  // namespace platform
