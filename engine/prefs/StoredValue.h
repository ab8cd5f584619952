#pragma once
// One preference as the store keeps it: its type, its value and the checksum
// that guards the row on disk.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SqliteStatement;

// One column of a row as SQLite keeps it: its storage class (SQLITE_INTEGER,
// SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL) and its value.
struct StoredColumn {
  int storage = SQLITE_NULL;
  int64_t integer = 0;
  double real = 0;
  std::string text;  // text and blob bytes

  static StoredColumn From(const SqliteStatement& stmt, int column);
};

struct StoredValue {
  enum class Type { Int = 0, Float = 1, String = 2 };

  std::variant<int, float, std::string> value;

  Type GetType() const { return static_cast<Type>(value.index()); }

  // The same type and bytes (any two NaNs are the same, as SQLite keeps them).
  bool SameAs(const StoredValue& other) const;

  // CRC-32 over the key, the type and the value's exact bytes (a float by its
  // bit pattern), the same whatever SQLite does to the row's storage class.
  uint32_t Checksum(const std::string& key) const;

  // Binds type, value and checksum to parameters `first`, `first + 1` and
  // `first + 2` of `stmt`.
  void Bind(SqliteStatement& stmt, int first, const std::string& key) const;

  // Reads the type and value at columns `first` and `first + 1`. Fails (with
  // `problem` set) when the value does not fit its type: text or a real where
  // an int belongs, an integer beyond 32 bits, an unknown type.
  static std::optional<StoredValue> Read(const SqliteStatement& stmt, int first, std::string& problem);
  // The same for a row read from the file's pages: `type` and the value column.
  static std::optional<StoredValue> Decode(int64_t type, const StoredColumn& column, std::string& problem);
};

}  // namespace engine
