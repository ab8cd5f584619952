#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoreFileCheck.h"
#include "engine/prefs/StoreLock.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// A locked store has no other writer, so waiting only happens if someone
// inspects the file with another tool; keep the frame hitch short.
constexpr int kBusyTimeoutMs = 250;

std::string Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
  std::string text = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return text;
}

std::string JournalMode(sqlite3* db) {
  SqliteStatement stmt;
  if (stmt.Prepare(db, "PRAGMA journal_mode = WAL") != SQLITE_OK || stmt.Step() != SQLITE_ROW) return {};
  return stmt.ColumnText(0);
}

// Pragmas are not SQL parameters, but these values are our own constants.
std::string Configure(sqlite3* db, bool createSchema) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (const std::string mode = JournalMode(db); mode != "wal")
    return fmt::format("cannot switch to the WAL journal ({})", mode.empty() ? sqlite3_errmsg(db) : mode);
  if (auto err = Exec(db, "PRAGMA synchronous = FULL"); !err.empty()) return err;
  if (!createSchema) return {};
  const std::string create = fmt::format(
      "BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
      preference_schema::kCreateTable, preference_schema::kApplicationId, preference_schema::kVersion);
  if (auto err = Exec(db, create); !err.empty()) {
    Exec(db, "ROLLBACK");
    return fmt::format("cannot create the preferences table: {}", err);
  }
  return {};
}

}  // namespace

PreferenceStore::FileIdentity PreferenceStore::FileIdentity::Of(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, true};
}

bool PreferenceStore::FileIdentity::StillAt(const std::filesystem::path& file) const {
  if (!known) return true;
  const FileIdentity now = Of(file);
  return now.known && now.device == device && now.inode == inode;
}

PreferenceStoreOpenResult PreferenceStore::Open(const PreferenceStoreOptions& options) {
  PreferenceStoreOpenResult result;
  auto fail = [&result](std::string message) {
    Log::Error("{}", message);
    result.store.reset();
    result.error = std::move(message);
    return std::move(result);
  };

  const std::filesystem::path dir = DataDirectory::Resolve(options.directory);
  if (auto err = DataDirectory::Create(dir); !err.empty())
    return fail(fmt::format("cannot open the preferences: {}", err));
  const std::filesystem::path path = dir / options.fileName;

  std::string err;
  // Locked before the file is even looked at: a second game must not judge,
  // move or write a file the first one is using.
  auto lock = StoreLock::Acquire(dir / (options.fileName + ".lock"), path, err);
  if (!lock) return fail(err);

  const StoreFileVerdict verdict = StoreFileCheck::Inspect(path);
  switch (verdict.kind) {
    case StoreFileVerdict::Kind::Unreadable:
      return fail(fmt::format("cannot read the preferences file {}: {}", path.string(), verdict.reason));
    case StoreFileVerdict::Kind::Damaged: {
      const auto moved = StoreFileCheck::MoveAside(path, err);
      if (moved.empty())
        return fail(fmt::format("the preferences file {} is not usable ({}) and could not be moved aside: {}",
                                path.string(), verdict.reason, err));
      result.movedAsideTo = moved;
      result.recoveryNotice = fmt::format(
          "the preferences file {} was not a usable Voltchain store ({}); it was moved to {} and a new, empty "
          "store was started",
          path.string(), verdict.reason, moved.string());
      Log::Error("{}", result.recoveryNotice);
      break;
    }
    default:
      break;
  }

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return fail(fmt::format("cannot open the preferences file {}: {}", path.string(), message));
  }
  // From here the store owns the connection and the lock, also on failure.
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, db, std::move(lock)));
  if (auto problem = Configure(db, verdict.kind != StoreFileVerdict::Kind::Valid); !problem.empty())
    return fail(fmt::format("cannot open the preferences file {}: {}", path.string(), problem));
  if (auto problem = store->Prepare(); !problem.empty())
    return fail(fmt::format("cannot open the preferences file {}: {}", path.string(), problem));
  result.store = std::move(store);
  return result;
}

PreferenceStore::PreferenceStore(std::filesystem::path path, sqlite3* db, std::unique_ptr<StoreLock> lock)
    : lock_(std::move(lock)), path_(std::move(path)), walPath_(path_.string() + "-wal"), db_(db) {}

PreferenceStore::~PreferenceStore() {
  if (Preferences::Installed() == this) Preferences::Install(nullptr);
  // Statements before the connection, the connection before the lock.
  get_ = {};
  has_ = {};
  upsert_ = {};
  delete_ = {};
  deleteAll_ = {};
  sqlite3_close(db_);
}

std::string PreferenceStore::Prepare() {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&get_, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& [stmt, sql] : statements)
    if (stmt->Prepare(db_, sql) != SQLITE_OK) return sqlite3_errmsg(db_);
  // Preparing read the schema, so the WAL file exists now; both files are
  // watched so that a write into a deleted file is not taken for a save.
  dbIdentity_ = FileIdentity::Of(path_);
  walIdentity_ = FileIdentity::Of(walPath_);
  return {};
}

bool PreferenceStore::FindValue(const std::string& key, ValueType type) const {
  get_.Bind(1, key);
  const int rc = get_.Step();
  if (rc == SQLITE_ROW) return get_.ColumnInt(0) == static_cast<int>(type);
  if (rc != SQLITE_DONE) ReadFailed(key);
  return false;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  const int value = FindValue(key, ValueType::Int) ? get_.ColumnInt(1) : def;
  get_.Reset();
  return value;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
  float value = def;
  if (FindValue(key, ValueType::Float)) {
    // SQLite keeps a NaN as NULL; the row's type says it was a float.
    value = get_.ColumnIsNull(1) ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(get_.ColumnDouble(1));
  }
  get_.Reset();
  return value;
}

std::string PreferenceStore::GetString(const std::string& key, std::string def) const {
  std::string value = FindValue(key, ValueType::String) ? get_.ColumnText(1) : std::move(def);
  get_.Reset();
  return value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  has_.Bind(1, key);
  const int rc = has_.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReadFailed(key);
  has_.Reset();
  return rc == SQLITE_ROW;
}

bool PreferenceStore::SetInt(const std::string& key, int value) {
  upsert_.Bind(3, static_cast<int64_t>(value));
  return Set(key, ValueType::Int, upsert_);
}

bool PreferenceStore::SetFloat(const std::string& key, float value) {
  upsert_.Bind(3, static_cast<double>(value));
  return Set(key, ValueType::Float, upsert_);
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
  upsert_.Bind(3, std::string_view(value));
  return Set(key, ValueType::String, upsert_);
}

bool PreferenceStore::Set(const std::string& key, ValueType type, SqliteStatement& bound) {
  bound.Bind(1, key);
  bound.Bind(2, static_cast<int64_t>(type));
  return FinishWrite(bound, fmt::format("\"{}\"", key));
}

bool PreferenceStore::DeleteKey(const std::string& key) {
  delete_.Bind(1, key);
  return FinishWrite(delete_, fmt::format("the deletion of \"{}\"", key));
}

bool PreferenceStore::DeleteAll() { return FinishWrite(deleteAll_, "the deletion of all preferences"); }

bool PreferenceStore::FinishWrite(SqliteStatement& stmt, const std::string& what) {
  const int rc = stmt.Step();
  const std::string cause = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  stmt.Reset();
  if (rc != SQLITE_DONE) {
    Fail(fmt::format("could not save {} to {}: {}", what, path_.string(), cause), cause);
    return false;
  }
  // SQLite goes on writing happily into a file that was deleted under it;
  // the next start would find nothing of it.
  if (!dbIdentity_.StillAt(path_) || !walIdentity_.StillAt(walPath_)) {
    const std::string moved = "the file was removed or replaced while the game was running";
    Fail(fmt::format("could not save {} to {}: {}", what, path_.string(), moved), moved);
    return false;
  }
  lastLoggedCause_.clear();
  return true;
}

void PreferenceStore::ReadFailed(const std::string& key) const {
  const std::string cause = sqlite3_errmsg(db_);
  Fail(fmt::format("cannot read \"{}\" from {}: {}", key, path_.string(), cause), cause);
}

void PreferenceStore::Fail(std::string message, const std::string& cause) const {
  // Coins change many times a second; one line per distinct problem is enough.
  if (cause != lastLoggedCause_) {
    Log::Error("{}", message);
    lastLoggedCause_ = cause;
  }
  lastError_ = std::move(message);
}

}  // namespace engine
