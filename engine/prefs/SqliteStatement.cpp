/*
 * Owns one sqlite3_stmt through its life: Prepare compiles it, Bind fills parameters, Step runs
 * it, the column getters read the current row, and Reset readies it for another round.
 */
#include "engine/prefs/SqliteStatement.h"

#include <utility>

namespace engine {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

// Finalizes the old statement before taking the other's; without the self-check, a self-move would
// keep a pointer to a finalized statement.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

// The length is passed explicitly, so `sql` needs no terminating zero. Preparing again discards
// the previous statement first.
int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                            nullptr);
}

void SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_STATIC: every use binds, steps and resets within one call, so the
  // caller's bytes outlive the binding. A null pointer would bind SQL NULL.
  const char* bytes = text.data() ? text.data() : "";
  sqlite3_bind_text64(stmt_, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::Bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

// sqlite3_reset alone keeps the bindings, including SQLITE_STATIC pointers into the caller's
// bytes.
void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // Asked after the text, since that call may convert the value: integer 42 becomes "42", 2 bytes.
  // SQL NULL yields an empty string.
  const int bytes = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

const char* SqliteStatement::StorageName(int storage) {
  switch (storage) {
    case SQLITE_INTEGER:
      return "integer";
    case SQLITE_FLOAT:
      return "real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "blob";
    default:
      return "null";
  }
}

}  // namespace engine
