/*
 * Converts preferences to and from SQLite rows. Bind writes type, value and checksum as three
 * consecutive parameters. Read goes the other way: it collects the value column into a
 * StoredColumn and hands it to Decode, which also takes columns from other sources. Read and
 * Decode test only that type and value fit together; comparing the row's checksum with Checksum()
 * is left to the caller.
 */
#include "engine/prefs/StoredValue.h"

#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <limits>

namespace engine {
namespace {

uLong Add(uLong crc, const void* bytes, size_t size) {
  return crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(size));
}

}  // namespace

// Chains one running CRC through key, type byte and value. With the key included, an intact value
// that turns up under another key does not match.
uint32_t StoredValue::Checksum(const std::string& key) const {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = Add(crc, key.data(), key.size());
  const unsigned char type = static_cast<unsigned char>(GetType());
  crc = Add(crc, &type, 1);
  if (const int* i = std::get_if<int>(&value)) {
    const uint32_t bits = static_cast<uint32_t>(*i);
    crc = Add(crc, &bits, sizeof bits);
  } else if (const float* f = std::get_if<float>(&value)) {
    // SQLite keeps a NaN as NULL and gives back one NaN; every NaN sums alike.
    const uint32_t bits = std::isnan(*f) ? 0x7fc00000u : std::bit_cast<uint32_t>(*f);
    crc = Add(crc, &bits, sizeof bits);
  } else {
    const std::string& s = std::get<std::string>(value);
    crc = Add(crc, s.data(), s.size());
  }
  return static_cast<uint32_t>(crc);
}

void StoredValue::Bind(SqliteStatement& stmt, int first, const std::string& key) const {
  stmt.Bind(first, static_cast<int64_t>(GetType()));
  if (const int* i = std::get_if<int>(&value)) {
    stmt.Bind(first + 1, static_cast<int64_t>(*i));
  } else if (const float* f = std::get_if<float>(&value)) {
    // Widening a float to double is exact, so the narrowing in Decode gives back the same bits and
    // the checksum still matches.
    stmt.Bind(first + 1, static_cast<double>(*f));
  } else {
    stmt.Bind(first + 1, std::string_view(std::get<std::string>(value)));
  }
  stmt.Bind(first + 2, static_cast<int64_t>(Checksum(key)));
}

// Fetches the value only through the accessor for its storage class, so no conversion is
// requested; the other fields keep their defaults.
StoredColumn StoredColumn::From(const SqliteStatement& stmt, int column) {
  StoredColumn c;
  c.storage = stmt.ColumnType(column);
  if (c.storage == SQLITE_INTEGER) c.integer = stmt.ColumnInt64(column);
  if (c.storage == SQLITE_FLOAT) c.real = stmt.ColumnDouble(column);
  if (c.storage == SQLITE_TEXT) c.text = stmt.ColumnText(column);
  return c;
}

// Floats are compared by bits, so 0.0 and -0.0 differ although == calls them equal, in line with
// Checksum.
bool StoredValue::SameAs(const StoredValue& other) const {
  if (const float* f = std::get_if<float>(&value)) {
    const float* g = std::get_if<float>(&other.value);
    return g && ((std::isnan(*f) && std::isnan(*g)) || std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(*g));
  }
  return value == other.value;
}

std::optional<StoredValue> StoredValue::Read(const SqliteStatement& stmt, int first, std::string& problem) {
  return Decode(stmt.ColumnInt64(first), StoredColumn::From(stmt, first + 1), problem);
}

// A storage class that does not fit its type breaks out to the shared message at the end; other
// failures set their own message and return.
std::optional<StoredValue> StoredValue::Decode(int64_t type, const StoredColumn& column, std::string& problem) {
  switch (type) {
    case static_cast<int64_t>(Type::Int): {
      if (column.storage != SQLITE_INTEGER) break;
      const int64_t v = column.integer;
      // Tested before the cast, which would wrap: 2147483648 is refused here instead of coming
      // back as -2147483648.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        problem = fmt::format("{} does not fit a 32-bit integer", v);
        return std::nullopt;
      }
      return StoredValue{static_cast<int>(v)};
    }
    case static_cast<int64_t>(Type::Float):
      if (column.storage == SQLITE_NULL) return StoredValue{std::numeric_limits<float>::quiet_NaN()};
      // Whole floats may come back as integers after SQLite's own compaction.
      if (column.storage == SQLITE_INTEGER) return StoredValue{static_cast<float>(column.integer)};
      if (column.storage != SQLITE_FLOAT) break;
      return StoredValue{static_cast<float>(column.real)};
    case static_cast<int64_t>(Type::String):
      if (column.storage != SQLITE_TEXT) break;
      return StoredValue{column.text};
    default:
      problem = fmt::format("unknown type {}", type);
      return std::nullopt;
  }
  // Only types 0, 1 and 2 get here, as the default case returns, so the last branch means a
  // string.
  problem = fmt::format("a {} value where a {} belongs", SqliteStatement::StorageName(column.storage),
                        type == 0 ? "32-bit integer" : type == 1 ? "float" : "string");
  return std::nullopt;
}

}  // namespace engine
