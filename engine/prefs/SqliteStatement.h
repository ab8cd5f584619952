#pragma once
// A prepared statement owned by the store for the store's lifetime. Values are
// always bound, never spliced into the SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Returns the SQLite result code; on failure the statement stays empty.
  int Prepare(sqlite3* db, std::string_view sql);
  bool IsPrepared() const { return stmt_ != nullptr; }

  void Bind(int index, std::string_view text);
  void Bind(int index, int64_t value);
  void Bind(int index, double value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready for the next use: clears the bindings too, so a stale key cannot leak
  // into the next call.
  void Reset();

  int ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }
  int64_t ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string ColumnText(int column) const;
  bool ColumnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
  // "integer", "real", "text", "blob" or "null" for a storage class as ColumnType gives it.
  static const char* StorageName(int storage);

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
