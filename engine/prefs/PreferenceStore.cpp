#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoreFileCheck.h"
#include "engine/prefs/StoreFingerprint.h"
#include "engine/prefs/StoreLock.h"
#include "engine/prefs/StoredRanges.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// A locked store has no other writer, so waiting only happens if someone
// inspects the file with another tool; keep the frame hitch short.
constexpr int kBusyTimeoutMs = 250;

// The row that counts commits; never shown to the game.
const std::string kCommitKey = "\x01commits";

long long ReadMark(const std::filesystem::path& file) {
  return std::strtoll(StoreFileCheck::ReadBytes(file).c_str(), nullptr, 10);
}

// Writes `bytes` to a new file beside `file`, named as damage is; empty when
// that fails.
std::filesystem::path KeepAside(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path kept = StoreFileCheck::AsideName(file);
  std::FILE* f = std::fopen(kept.c_str(), "wbx");
  if (!f) return {};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written ? kept : std::filesystem::path();
}

std::string Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
  std::string text = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return text;
}

void RollbackIfOpen(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
}

std::string JournalMode(sqlite3* db) {
  SqliteStatement stmt;
  if (stmt.Prepare(db, "PRAGMA journal_mode = WAL") != SQLITE_OK || stmt.Step() != SQLITE_ROW) return {};
  return stmt.ColumnText(0);
}

std::string CreateSchemaSql() {
  return fmt::format("{}; PRAGMA application_id = {}; PRAGMA user_version = {};", preference_schema::kCreateTable,
                     preference_schema::kApplicationId, preference_schema::kVersion);
}

// Pragmas are not SQL parameters, but these values are our own constants.
std::string Configure(sqlite3* db, bool createSchema) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Held exclusively from the first read, the journal's index lives in the
  // heap instead of a mapped -shm file: a -shm file cut or made unwritable
  // under a mapping would kill the game (SIGBUS). The directory's lock keeps
  // other games away anyway. A read-only file is only read and closed again.
  if (sqlite3_db_readonly(db, "main") != 1)
    if (auto err = Exec(db, "PRAGMA locking_mode = EXCLUSIVE"); !err.empty()) return err;
  if (const std::string mode = JournalMode(db); mode != "wal")
    return fmt::format("cannot switch to the WAL journal ({})", mode.empty() ? sqlite3_errmsg(db) : mode);
  if (auto err = Exec(db, "PRAGMA synchronous = FULL"); !err.empty()) return err;
  if (!createSchema) return {};
  if (auto err = Exec(db, "BEGIN IMMEDIATE; " + CreateSchemaSql() + " COMMIT;"); !err.empty()) {
    RollbackIfOpen(db);
    return fmt::format("cannot create the preferences table: {}", err);
  }
  return {};
}

// Version 1 rows get their checksums. Rows whose value does not fit its type
// were misread before; they are reported, not blessed with a checksum.
std::string MigrateFromVersion1(sqlite3* db, DamagedRows& damaged) {
  if (auto err = Exec(db, "BEGIN IMMEDIATE; ALTER TABLE prefs RENAME TO prefs_v1; " + CreateSchemaSql());
      !err.empty()) {
    RollbackIfOpen(db);
    return err;
  }
  SqliteStatement read, write;
  std::string err;
  if (read.Prepare(db, "SELECT key, type, value FROM prefs_v1") != SQLITE_OK ||
      write.Prepare(db, "INSERT INTO prefs(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4)") != SQLITE_OK) {
    err = sqlite3_errmsg(db);
  }
  int rc = SQLITE_ROW;
  while (err.empty() && (rc = read.Step()) == SQLITE_ROW) {
    const std::string key = read.ColumnText(0);
    std::string problem;
    auto value = StoredValue::Read(read, 1, problem);
    if (!value) {
      damaged.emplace_back(key, problem);
      continue;
    }
    write.Bind(1, std::string_view(key));
    value->Bind(write, 2, key);
    if (write.Step() != SQLITE_DONE) err = sqlite3_errmsg(db);
    write.Reset();
  }
  if (err.empty() && rc != SQLITE_DONE) err = sqlite3_errmsg(db);
  read = {};
  write = {};
  if (err.empty()) err = Exec(db, "DROP TABLE prefs_v1; COMMIT;");
  if (!err.empty()) {
    RollbackIfOpen(db);
    damaged.clear();
  }
  return err;
}

std::string Describe(const DamagedRows& rows) {
  std::string out;
  for (const auto& [key, problem] : rows) out += fmt::format("{}\"{}\" ({})", out.empty() ? "" : ", ", key, problem);
  return out;
}

void AddNotice(PreferenceStoreOpenResult& result, const std::string& notice) {
  Log::AlertMended("{}", notice);
  if (!result.recoveryNotice.empty()) result.recoveryNotice += "\n";
  result.recoveryNotice += notice;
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
    Log::Alert("{}", message);
    result.store.reset();
    result.error = std::move(message);
    return std::move(result);
  };

  const std::filesystem::path dir = DataDirectory::Resolve(options.directory);
  if (auto err = DataDirectory::Create(dir); !err.empty())
    return fail(fmt::format("cannot open the preferences: {}", err));
  const std::filesystem::path path = dir / options.fileName;
  // SQLite needs to create its journal beside the file. Starting without
  // being able to save would play a fresh game over a save it cannot read.
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return fail(fmt::format("cannot save the game in {}: {}; make the directory writable or choose another with "
                            "--data-dir",
                            dir.string(), std::strerror(errno)));

  std::string err;
  // Locked before the file is even looked at: a second game must not judge,
  // move or write a file the first one is using.
  auto lock = StoreLock::Acquire(dir / (options.fileName + ".lock"), path, err);
  if (!lock) return fail(err);

  SalvagedRows salvaged;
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
      salvaged = StoreFileCheck::Salvage(moved);
      std::erase_if(salvaged.rows, [](const auto& row) { return row.first == kCommitKey; });
      std::erase(salvaged.conflicting, kCommitKey);
      std::string conflicts;
      if (!salvaged.conflicting.empty())
        conflicts = fmt::format("; {} value(s) were found twice with different contents and start again from their "
                                "defaults: \"{}\"",
                                salvaged.conflicting.size(), fmt::join(salvaged.conflicting, "\", \""));
      AddNotice(result, fmt::format("the preferences file {} was not a usable Voltchain store ({}); it was moved to {} "
                                    "and a new store was started with the {} value(s) that could still be read "
                                    "intact{}",
                                    path.string(), verdict.reason, moved.string(), salvaged.rows.size(), conflicts));
      break;
    }
    default:
      break;
  }

  // SQLite silently drops the frames of a damaged journal and later writes
  // over them: its bytes are kept until the count below says all is well.
  const bool valid = verdict.kind == StoreFileVerdict::Kind::Valid;
  const std::string walPath = path.string() + "-wal";
  const std::string walBytes = valid ? StoreFileCheck::ReadBytes(walPath) : std::string();
  const std::filesystem::path markPath = path.string() + ".commits";
  const long long mark = verdict.kind == StoreFileVerdict::Kind::Damaged ? 0 : ReadMark(markPath);
  const bool empty = verdict.kind == StoreFileVerdict::Kind::Empty;
  if (mark > 0 && (empty || verdict.kind == StoreFileVerdict::Kind::Missing)) {
    // Saves were made, yet there is nothing to read: say so, and keep what
    // was found for whoever wants to look, before a new store replaces it.
    std::string moved;
    if (empty) {
      result.movedAsideTo = StoreFileCheck::MoveAside(path, err);
      if (result.movedAsideTo.empty())
        return fail(fmt::format("the preferences file {} is empty and could not be moved aside: {}", path.string(), err));
      moved = fmt::format("; the file was moved to {}", result.movedAsideTo.string());
    }
    const auto count = KeepAside(markPath, StoreFileCheck::ReadBytes(markPath));
    AddNotice(result, fmt::format("the preferences file {} is {} although the game had saved to it {} time(s): its "
                                  "progress is lost and the game starts from the beginning{}; {}",
                                  path.string(), empty ? "empty" : "missing", mark, moved,
                                  count.empty() ? "the count of saves could not be copied aside"
                                                : "the count of saves is kept at " + count.string()));
  }

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return fail(fmt::format("cannot open the preferences file {}: {}", path.string(), message));
  }
  // From here the store owns the connection and the lock, also on failure.
  std::unique_ptr<PreferenceStore> store(
      new PreferenceStore(path, db, std::move(lock), options.faults, options.persist));
  if (auto problem = Configure(db, verdict.kind != StoreFileVerdict::Kind::Valid); !problem.empty())
    return fail(fmt::format("cannot open the preferences file {}: {}", path.string(), problem));

  DamagedRows damaged;
  if (verdict.kind == StoreFileVerdict::Kind::Valid && verdict.version == preference_schema::kVersionWithoutChecksums)
    if (auto problem = MigrateFromVersion1(db, damaged); !problem.empty())
      return fail(
          fmt::format("cannot bring the preferences file {} to the current format: {}", path.string(), problem));
  if (auto problem = store->Prepare(); !problem.empty())
    return fail(fmt::format("cannot open the preferences file {}: {}", path.string(), problem));
  if (auto problem = store->LoadAll(damaged); !problem.empty())
    return fail(fmt::format("cannot read the preferences file {}: {}", path.string(), problem));
  store->OpenMark();
  if (valid && mark > store->totalCommits_) {
    const auto kept = KeepAside(walPath, walBytes);
    AddNotice(result, fmt::format("the journal {} of the last session was {}: its last {} save(s) could not be read "
                                  "back, and the game goes on from the one before; {}",
                                  walPath, walBytes.empty() ? "missing" : "cut short or damaged",
                                  mark - store->totalCommits_,
                                  kept.empty() ? "the journal could not be copied aside"
                                               : "the journal as found is kept at " + kept.string()));
  }
  store->WriteMark();

  if (!damaged.empty()) {
    // The file as found is kept for whoever wants to look; the live store
    // forgets the bad rows so they read as their defaults, not as garbage.
    const auto copy = StoreFileCheck::CopyAside(db, path, err);
    if (copy.empty())
      return fail(fmt::format("{} stored value(s) in {} are damaged ({}) and the file could not be copied aside: {}",
                              damaged.size(), path.string(), Describe(damaged), err));
    // Rewritten whole: a damaged key may not even match itself in a lookup.
    store->rewrite_ = true;
    AddNotice(result, fmt::format("{} stored value(s) in {} were damaged and start again from their defaults: {}; the "
                                  "file as it was is kept at {}",
                                  damaged.size(), path.string(), Describe(damaged), copy.string()));
  }
  for (auto& [key, value] : salvaged.rows) {
    store->values_.insert_or_assign(key, std::move(value));
    store->pending_.insert(key);
  }
  if (!store->pending_.empty() || store->rewrite_) store->Flush();

  if (sqlite3_db_readonly(db, "main") == 1) {
    // Everything is read; a connection that cannot write is of no more use,
    // and SQLite would hand its descriptor to the next open of the file.
    store->CloseConnection();
    store->reconnect_ = true;
    store->Failed("the file is read-only");
    AddNotice(result, fmt::format("the preferences file {} is read-only: progress is not saved until it can be "
                                  "written again",
                                  path.string()));
  }
  result.store = std::move(store);
  return result;
}

std::string PreferenceStore::RejectOutOfRange(const StoredRanges& ranges) {
  DamagedRows rejected;
  for (const auto& [key, value] : values_)
    if (auto problem = ranges.Problem(key, value); !problem.empty()) rejected.emplace_back(key, std::move(problem));
  if (rejected.empty()) return {};
  std::string err;
  // A read-only file is not changed: it still holds them.
  const auto copy = db_ ? StoreFileCheck::CopyAside(db_, path_, err) : std::filesystem::path();
  const std::string kept = copy.empty() ? fmt::format("; they stay in {} ({})", path_.string(),
                                                      db_ ? "it could not be copied aside: " + err : "it is read-only")
                                        : fmt::format("; the file as it was is kept at {}", copy.string());
  for (const auto& row : rejected) {
    values_.erase(row.first);
    pending_.insert(row.first);
  }
  Flush();
  const std::string notice = fmt::format("{} stored value(s) in {} were out of range and start again from their "
                                         "defaults: {}{}",
                                         rejected.size(), path_.string(), Describe(rejected), kept);
  Log::Alert("{}", notice);
  return notice;
}

PreferenceStore::PreferenceStore(std::filesystem::path path, sqlite3* db, std::unique_ptr<StoreLock> lock,
                                 PreferenceStoreFaults faults, std::function<std::string()> persist)
    : lock_(std::move(lock)),
      path_(std::move(path)),
      walPath_(path_.string() + "-wal"),
      db_(db),
      faults_(std::move(faults)),
      persist_(std::move(persist)) {}

PreferenceStore::~PreferenceStore() {
  if (Preferences::Installed() == this) Preferences::Install(nullptr);
  if (!pending_.empty() && !Flush())
    Log::Alert("closing with {} change(s) that could not be saved to {}: {}", pending_.size(), path_.string(),
               status_.error);
  CloseConnection();
  if (markFd_ >= 0) ::close(markFd_);
}

void PreferenceStore::OpenMark() {
  if (markFd_ >= 0) ::close(markFd_);
  markPath_ = path_.string() + ".commits";
  markFd_ = ::open(markPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

void PreferenceStore::WriteMark() {
  // Written after the commit is on disk, without a sync of its own: a mark
  // lost with the power can only be lower, never cry wolf.
  if (markFd_ < 0) return;
  const std::string text = fmt::format("{:20}\n", totalCommits_);
  [[maybe_unused]] const ssize_t written = ::pwrite(markFd_, text.data(), text.size(), 0);
}

void PreferenceStore::CloseConnection() {
  // Statements before the connection, the connection before the lock.
  begin_ = {};
  commit_ = {};
  upsert_ = {};
  delete_ = {};
  clear_ = {};
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string PreferenceStore::Prepare() {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&upsert_,
       "INSERT INTO prefs(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, checksum = excluded.checksum"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&clear_, "DELETE FROM prefs"},
  };
  for (const auto& [stmt, sql] : statements)
    if (stmt->Prepare(db_, sql) != SQLITE_OK) return sqlite3_errmsg(db_);
  // Preparing read the schema, so the WAL file exists now; both files are
  // watched so that a write into a deleted file is not taken for a save.
  dbIdentity_ = FileIdentity::Of(path_);
  walIdentity_ = FileIdentity::Of(walPath_);
  return {};
}

std::string PreferenceStore::LoadAll(DamagedRows& damaged) {
  SqliteStatement all;
  if (all.Prepare(db_, "SELECT key, type, value, checksum FROM prefs") != SQLITE_OK) return sqlite3_errmsg(db_);
  int rc;
  while ((rc = all.Step()) == SQLITE_ROW) {
    const std::string key = all.ColumnText(0);
    std::string problem;
    auto value = StoredValue::Read(all, 1, problem);
    if (value && static_cast<uint32_t>(all.ColumnInt64(3)) != value->Checksum(key))
      problem = "its checksum does not match";
    if (value && problem.empty() && key == kCommitKey) {
      const std::string* count = std::get_if<std::string>(&value->value);
      totalCommits_ = count ? std::strtoll(count->c_str(), nullptr, 10) : 0;
    } else if (value && problem.empty()) {
      values_.emplace(key, std::move(*value));
    } else {
      damaged.emplace_back(key, problem);
    }
  }
  return rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
}

const StoredValue* PreferenceStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  const StoredValue* v = Find(key);
  const int* i = v ? std::get_if<int>(&v->value) : nullptr;
  return i ? *i : def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
  const StoredValue* v = Find(key);
  const float* f = v ? std::get_if<float>(&v->value) : nullptr;
  return f ? *f : def;
}

std::string PreferenceStore::GetString(const std::string& key, std::string def) const {
  const StoredValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(&v->value) : nullptr;
  return s ? *s : std::move(def);
}

bool PreferenceStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::string PreferenceStore::Fingerprint() const { return StoreFingerprint(values_); }

bool PreferenceStore::SetInt(const std::string& key, int value) { return Set(key, StoredValue{value}); }
bool PreferenceStore::SetFloat(const std::string& key, float value) { return Set(key, StoredValue{value}); }
bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
  return Set(key, StoredValue{value});
}

bool PreferenceStore::Set(const std::string& key, StoredValue value) {
  values_.insert_or_assign(key, std::move(value));
  pending_.insert(key);
  return transactionDepth_ > 0 || Flush();
}

bool PreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  pending_.insert(key);
  return transactionDepth_ > 0 || Flush();
}

bool PreferenceStore::DeleteAll() {
  for (const auto& [key, value] : values_) pending_.insert(key);
  values_.clear();
  return transactionDepth_ > 0 || Flush();
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(&store) { ++store.transactionDepth_; }

bool PreferenceStore::Transaction::Commit() {
  if (PreferenceStore* store = std::exchange(store_, nullptr)) {
    committed_ = --store->transactionDepth_ > 0 || store->Flush();
  }
  return committed_;
}

bool PreferenceStore::RetryPending() { return transactionDepth_ > 0 || Flush(); }

bool PreferenceStore::Flush() {
  // With nothing pending a failing store still tries: the commit count alone
  // tells whether the file can be written again.
  if (pending_.empty() && !rewrite_ && status_.saved) return true;
  // Two tries: a file found gone after the commit is written again at once.
  std::string cause;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (reconnect_ || !FileStillOurs()) {
      cause = Recreate();
      if (!cause.empty()) break;
    }
    cause = WritePending();
    if (!cause.empty()) break;
    if (FileStillOurs()) {
      pending_.clear();
      Saved();
      return true;
    }
    cause = "the file was removed or replaced while the game was running";
  }
  Failed(cause);
  return false;
}

std::string PreferenceStore::WritePending() {
  if (!db_) return "the file is not open";
  auto step = [this](SqliteStatement& stmt) {
    const int rc = stmt.Step();
    std::string err = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    stmt.Reset();
    return err;
  };
  if (auto err = step(begin_); !err.empty()) return err;
  std::string err;
  if (rewrite_) {
    for (const auto& [key, value] : values_) pending_.insert(key);
    err = step(clear_);
  }
  for (auto key = pending_.begin(); err.empty() && key != pending_.end(); ++key) {
    SqliteStatement& stmt = values_.count(*key) ? upsert_ : delete_;
    stmt.Bind(1, std::string_view(*key));
    if (const StoredValue* v = Find(*key)) v->Bind(stmt, 2, *key);
    if (stmt.Step() != SQLITE_DONE) err = sqlite3_errmsg(db_);
    stmt.Reset();
  }
  if (err.empty()) {
    const StoredValue count{std::to_string(totalCommits_ + 1)};
    upsert_.Bind(1, std::string_view(kCommitKey));
    count.Bind(upsert_, 2, kCommitKey);
    if (upsert_.Step() != SQLITE_DONE) err = sqlite3_errmsg(db_);
    upsert_.Reset();
  }
  const int commit = commits_ + 1;
  if (err.empty() && faults_.beforeCommit) err = faults_.beforeCommit(commit);
  if (err.empty()) err = step(commit_);
  if (!err.empty()) {
    // A read-only or vanished file may come back; a fresh connection sees it.
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR) reconnect_ = true;
    RollbackIfOpen(db_);
    return err;
  }
  commits_ = commit;
  ++totalCommits_;
  rewrite_ = false;
  WriteMark();
  if (faults_.afterCommit) faults_.afterCommit(commit);
  if (persist_) return persist_();
  return {};
}

bool PreferenceStore::FileStillOurs() const {
  return db_ && dbIdentity_.StillAt(path_) && walIdentity_.StillAt(walPath_);
}

std::string PreferenceStore::Recreate() {
  // A connection closed to be opened again (a read-only file) may have taken
  // its journal with it; only the file itself says whether it is still ours.
  const bool reopenSame = dbIdentity_.StillAt(path_) && (reconnect_ || walIdentity_.StillAt(walPath_));
  CloseConnection();
  std::string notice;
  if (!reopenSame) {
    // Whatever now stands at the path is not the file this game wrote.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
      std::string err;
      const auto moved = StoreFileCheck::MoveAside(path_, err);
      if (moved.empty()) return fmt::format("the file was replaced and cannot be moved aside: {}", err);
      notice = fmt::format("; the file found in its place was moved to {}", moved.string());
    }
    // Journals of the removed file would be replayed into the new one.
    std::filesystem::remove(walPath_, ec);
    std::filesystem::remove(path_.string() + "-shm", ec);
    if (auto err = DataDirectory::Create(path_.parent_path()); !err.empty()) return err;
    // With the directory went the lock file: take a new one, so that a second
    // game cannot start on the file written below.
    if (lock_ && !std::filesystem::exists(lock_->Path())) {
      std::string err;
      auto lock = StoreLock::Acquire(lock_->Path(), path_, err);
      if (!lock) return err;
      lock_ = std::move(lock);
    }
  }
  const bool fresh = !std::filesystem::exists(path_);
  if (!fresh && ::access(path_.c_str(), W_OK) != 0) return "the file is read-only";
  // SQLite makes the journal files with the file's permissions: made while it
  // was read-only, they would stay read-only after it was made writable.
  if (struct stat st {}; !fresh && ::stat(path_.c_str(), &st) == 0)
    for (const std::string& side : {walPath_.string(), path_.string() + "-shm"})
      ::chmod(side.c_str(), st.st_mode & 0777);
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string err =
      rc == SQLITE_OK ? Configure(db_, fresh) : std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (err.empty()) err = Prepare();
  if (err.empty() && sqlite3_db_readonly(db_, "main") == 1) err = "the file is read-only";
  if (!err.empty()) {
    CloseConnection();
    return err;
  }
  reconnect_ = false;
  if (!reopenSame) {
    OpenMark();
    for (const auto& [key, value] : values_) pending_.insert(key);
    Log::AlertMended(
        "the preferences file {} was removed or replaced while the game was running; it is written again from the "
        "game's memory{}",
        path_.string(), notice);
  }
  return {};
}

void PreferenceStore::Failed(const std::string& cause) {
  lastError_ = fmt::format("progress is not saved to {}: {}", path_.string(), cause);
  // Coins change many times a second; one line per distinct problem is enough.
  if (cause != lastAlertedCause_) {
    Log::Alert("{}; the game keeps it in memory and tries again", lastError_);
    lastAlertedCause_ = cause;
  }
  Publish({false, lastError_, pending_.size()});
}

void PreferenceStore::Saved() {
  if (!status_.saved) Log::AlertNotice("the preferences are saved again to {}", path_.string());
  lastAlertedCause_.clear();
  Publish({});
}

void PreferenceStore::Publish(SaveStatus status) {
  if (status == status_) return;
  status_ = std::move(status);
  statusChanges_.OnNext(status_);
}

}  // namespace engine
