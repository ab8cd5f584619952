/*
 * Hashes the rows of prefs in key order, so where SQLite placed them in the file does not matter,
 * and formats the 64-bit result as 16 hex digits; an open, prepare or read error gives an empty
 * string instead.
 */
#include "engine/prefs/StoreFingerprint.h"

#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>

namespace engine {

namespace {

class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ull;
    // A length mark keeps ("ab", "c") apart from ("a", "bc").
    for (int i = 0; i < 8; ++i) hash_ = (hash_ ^ ((bytes.size() >> (8 * i)) & 0xff)) * 0x100000001b3ull;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string StoreFingerprint(const std::filesystem::path& storeFile) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {};
  }
  std::string result;
  {
    // Finalized at the end of this block, because sqlite3_close needs it gone.
    SqliteStatement rows;
    if (rows.Prepare(db, "SELECT key, type, CAST(value AS TEXT) FROM prefs ORDER BY key") == SQLITE_OK) {
      // With no rows the start value stands, giving cbf29ce484222325.
      Fnv1a hash;
      int rc = SQLITE_ROW;
      while ((rc = rows.Step()) == SQLITE_ROW) {
        hash.Add(rows.ColumnText(0));
        hash.Add(rows.ColumnText(1));
        hash.Add(rows.ColumnText(2));
      }
      // A scan cut short must not pass for a digest of the whole store.
      if (rc == SQLITE_DONE) result = fmt::format("{:016x}", hash.Value());
    }
  }
  sqlite3_close(db);
  return result;
}

}  // namespace engine
