#include "engine/prefs/StoreFileCheck.h"

#include "engine/prefs/PageSalvage.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>

namespace engine {
namespace {

// Result codes that say something about the machine, not about the file's
// contents: such a file must be left alone and the open must fail.
bool IsEnvironmental(int rc) {
  // The low byte is the primary code, so extended codes are caught too: SQLITE_IOERR_READ is 266,
  // and 266 & 0xff is 10, SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_READONLY:
      return true;
    default:
      return false;
  }
}

class ReadOnlyDatabase {
 public:
  explicit ReadOnlyDatabase(const std::filesystem::path& file) {
    openCode_ = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_extended_result_codes(db_, 1);
  }
  ~ReadOnlyDatabase() { sqlite3_close(db_); }
  ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
  ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

  int OpenCode() const { return openCode_; }
  sqlite3* Handle() const { return db_; }
  int LastCode() const { return lastCode_; }
  std::string Message() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(openCode_); }

  // The first column of the first row; nullopt on an error (see LastCode).
  std::optional<std::string> QueryText(const char* sql) {
    SqliteStatement stmt;
    lastCode_ = stmt.Prepare(db_, sql);
    if (lastCode_ != SQLITE_OK) return std::nullopt;
    lastCode_ = stmt.Step();
    if (lastCode_ == SQLITE_ROW) return stmt.ColumnText(0);
    // No row is not an error: it gives empty text, which QueryInt turns into 0.
    if (lastCode_ == SQLITE_DONE) return std::string();
    return std::nullopt;
  }
  std::optional<int64_t> QueryInt(const char* sql) {
    auto text = QueryText(sql);
    if (!text) return std::nullopt;
    return text->empty() ? 0 : std::strtoll(text->c_str(), nullptr, 10);
  }

 private:
  sqlite3* db_ = nullptr;
  int openCode_ = SQLITE_OK;
  int lastCode_ = SQLITE_OK;
};

StoreFileVerdict Verdict(StoreFileVerdict::Kind kind, std::string reason = {}) { return {kind, std::move(reason)}; }

StoreFileVerdict FromSqliteError(ReadOnlyDatabase& db, int rc) {
  const std::string message = db.Message();
  if (IsEnvironmental(rc)) return Verdict(StoreFileVerdict::Kind::Unreadable, message);
  return Verdict(StoreFileVerdict::Kind::Damaged, fmt::format("not a readable SQLite database: {}", message));
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a name taken.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

// A rollback journal left by a killed writer holds the pages as they were
// before its transaction; until it is played back the file may not even have
// its header. A read-only connection cannot play it back; a writing one does
// so on its first read, as any program using the file would.
void RollBackHotJournal(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::file_size(WithSuffix(file, "-journal"), ec) == 0 || ec) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

StoreFileVerdict StoreFileCheck::Inspect(const std::filesystem::path& file) {
  using Kind = StoreFileVerdict::Kind;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return Verdict(Kind::Missing);
  if (ec) return Verdict(Kind::Unreadable, ec.message());
  if (!std::filesystem::is_regular_file(status)) return Verdict(Kind::Unreadable, "not a regular file");
  RollBackHotJournal(file);

  // SQLite reads a file too short for its header as an empty database and
  // would write over it.
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > 0) {
    unsigned char header[20] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return Verdict(Kind::Unreadable, std::strerror(errno));
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)
      return Verdict(Kind::Damaged, fmt::format("not a readable SQLite database ({} bytes without its header)", size));
    // The file format's write and read versions (1 rollback journal, 2 WAL):
    // SQLite opens a higher write version read-only, which would pass for a
    // read-only file on every start.
    const unsigned write = header[18], read = header[19];
    if (got == sizeof header && (write < 1 || write > 2 || read < 1 || read > 2))
      return Verdict(Kind::Damaged, fmt::format("its header names file format versions {} and {}", write, read));
  }

  ReadOnlyDatabase db(file);
  if (db.OpenCode() != SQLITE_OK) return FromSqliteError(db, db.OpenCode());

  // Reading the header is the first real access: garbage fails here.
  const auto applicationId = db.QueryInt("PRAGMA application_id");
  if (!applicationId && db.LastCode() == SQLITE_READONLY_ROLLBACK)
    return Verdict(Kind::Unreadable, "the journal a killed session left beside it cannot be played back");
  if (!applicationId) return FromSqliteError(db, db.LastCode());
  const auto version = db.QueryInt("PRAGMA user_version");
  if (!version) return FromSqliteError(db, db.LastCode());
  const auto objects = db.QueryInt("SELECT count(*) FROM sqlite_schema");
  if (!objects) return FromSqliteError(db, db.LastCode());

  if (*applicationId == 0 && *version == 0 && *objects == 0) return Verdict(Kind::Empty);
  if (*applicationId != preference_schema::kApplicationId)
    return Verdict(Kind::Damaged, fmt::format("another program's database (application id {:#x})", *applicationId));
  const char* expected = *version == preference_schema::kVersion ? preference_schema::kCreateTable
                         : *version == preference_schema::kVersionWithoutChecksums
                             ? preference_schema::kCreateTableWithoutChecksums
                             : nullptr;
  if (!expected)
    return Verdict(Kind::Damaged,
                   fmt::format("schema version {}, this game reads version {}", *version, preference_schema::kVersion));

  // The table's definition word for word: a changed byte in it could change
  // what a column means, and SQLite would read on.
  const auto definition = db.QueryText("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
  if (!definition) return FromSqliteError(db, db.LastCode());
  if (*definition != expected || *objects != 1)
    return Verdict(Kind::Damaged, "the preferences table is missing or its definition is altered");

  // The whole check, not the quick one: a row out of key order passes the
  // quick one, and lookups would then miss it and write a second row.
  const auto check = db.QueryText("PRAGMA integrity_check");
  if (!check) return FromSqliteError(db, db.LastCode());
  if (*check != "ok") return Verdict(Kind::Damaged, fmt::format("integrity check failed: {}", *check));
  StoreFileVerdict valid = Verdict(Kind::Valid);
  valid.version = static_cast<int>(*version);
  return valid;
}

std::filesystem::path StoreFileCheck::AsideName(const std::filesystem::path& file) {
  const std::string stamp = ".damaged-" + LocalTimestamp();
  std::filesystem::path target = WithSuffix(file, stamp);
  for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm")); ++n)
    target = WithSuffix(file, fmt::format("{}-{}", stamp, n));
  return target;
}

std::filesystem::path StoreFileCheck::MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = AsideName(file);

  // The main file first: once it is gone a leftover journal can no longer be
  // mistaken for part of it. A journal left next to the fresh store, though,
  // would be replayed into it, so failing to move one fails the whole move.
  const std::pair<const char*, bool> parts[] = {{"", true}, {"-wal", false}, {"-shm", false}};
  for (const auto& [suffix, required] : parts) {
    const auto from = WithSuffix(file, suffix);
    // The journals may well be absent and are then skipped; a missing main file goes on to rename
    // and fails there.
    if (!required && !Exists(from)) continue;
    const auto to = WithSuffix(target, suffix);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      error = fmt::format("cannot move {} to {}: {}", from.string(), to.string(), std::strerror(errno));
      return {};
    }
  }
  return target;
}

std::filesystem::path StoreFileCheck::CopyAside(sqlite3* db, const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = AsideName(file);
  SqliteStatement copy;
  // VACUUM INTO writes the whole copy in one step and refuses a target that already holds data;
  // like any VACUUM it fails inside an open transaction.
  int rc = copy.Prepare(db, "VACUUM INTO ?1");
  const std::string name = target.string();  // bound without a copy: must outlive the step
  if (rc == SQLITE_OK) {
    copy.Bind(1, std::string_view(name));
    rc = copy.Step();
  }
  if (rc != SQLITE_OK && rc != SQLITE_DONE) {
    error = fmt::format("cannot copy {} to {}: {}", file.string(), target.string(), sqlite3_errmsg(db));
    return {};
  }
  return target;
}

std::string StoreFileCheck::ReadBytes(const std::filesystem::path& file) {
  std::string bytes;
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

SalvagedRows StoreFileCheck::Salvage(const std::filesystem::path& file) {
  // Every intact value seen for each key, in the order found.
  std::map<std::string, std::vector<StoredValue>> found;
  const auto keep = [&found](const std::string& key, int64_t type, const StoredColumn& column, int64_t checksum) {
    std::string problem;
    auto value = StoredValue::Decode(type, column, problem);
    if (!value || static_cast<uint32_t>(checksum) != value->Checksum(key)) return;
    auto& values = found[key];
    for (const StoredValue& v : values)
      if (v.SameAs(*value)) return;
    values.push_back(std::move(*value));
  };

  // The table's root page as the schema names it; a store's one table
  // starts on page 2 when the schema cannot be read.
  uint32_t root = 2;
  {
    ReadOnlyDatabase db(file);
    if (db.OpenCode() == SQLITE_OK) {
      if (auto page = db.QueryInt("SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
          page && *page > 0 && *page <= UINT32_MAX)
        root = static_cast<uint32_t>(*page);
      SqliteStatement all;
      if (all.Prepare(db.Handle(), "SELECT key, type, value, checksum FROM prefs") == SQLITE_OK) {
        // A damaged page ends the scan; what was read before it stands.
        while (all.Step() == SQLITE_ROW) {
          if (all.ColumnType(0) != SQLITE_TEXT || all.ColumnType(1) != SQLITE_INTEGER) continue;
          keep(all.ColumnText(0), all.ColumnInt64(1), StoredColumn::From(all, 2), all.ColumnInt64(3));
        }
      }
    }
  }
  for (const PageRow& row : ReadPageRows(ReadBytes(file), ReadBytes(WithSuffix(file, "-wal")), root))
    keep(row.key, row.type, row.value, row.checksum);

  SalvagedRows salvaged;
  for (auto& [key, values] : found) {
    if (values.size() == 1) {
      salvaged.rows.emplace_back(key, std::move(values.front()));
    } else {
      salvaged.conflicting.push_back(key);
    }
  }
  return salvaged;
}

}  // namespace engine
