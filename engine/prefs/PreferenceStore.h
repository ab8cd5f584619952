#pragma once
// The player's save data: a persistent key-value store of 32-bit integers,
// 32-bit floats and strings, kept in one SQLite file in the data directory.
//
// The store holds every value in memory as well as on disk. Each set outside
// a Transaction is its own committed transaction (WAL journal, synchronous
// FULL): when it returns true the value is on disk and survives the process
// being killed, or the machine losing power, right after. Keys and values are
// bound to cached prepared statements, never written into SQL text. Every row
// carries a checksum, so a changed byte on disk is reported, not read as
// another value.
//
// A failed write (disk full, file made read-only) returns false and keeps the
// value in memory: reads return it, the status says that progress is not
// saved, and the next write or RetryPending() writes it again. A store file
// deleted or replaced while the game runs is written again from memory.
// Failures and recoveries reach the log even while it is switched off.
#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/StoredValue.h"
#include "engine/reactive/Observable.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class StoreLock;
class StoredRanges;

// (key, what is wrong with its row)
using DamagedRows = std::vector<std::pair<std::string, std::string>>;

// Points where a test can make the store fail or die, as a disk or a kill
// would. `commit` counts the store's commits from 1.
struct PreferenceStoreFaults {
  // Runs just before a commit; a non-empty result fails the commit with that
  // message, as an I/O error would.
  std::function<std::string(int commit)> beforeCommit;
  // Runs just after a commit reached the disk.
  std::function<void(int commit)> afterCommit;
};

struct PreferenceStoreOptions {
  // The --data-dir directory; when empty the directory is resolved as
  // DataDirectory::Resolve does (environment, XDG, home).
  std::optional<std::filesystem::path> directory;
  std::string fileName = "preferences.db";
  PreferenceStoreFaults faults;
  // Where a file on disk does not by itself outlive the program (the browser
  // keeps files in memory until it copies them to its own storage): runs
  // after each commit and starts making it last. A non-empty result fails
  // the save with that reason, as a failed commit would; the next write or
  // RetryPending() tries again.
  std::function<std::string()> persist;
};

class PreferenceStore;

struct PreferenceStoreOpenResult {
  // Null when no store could be opened; `error` says why.
  std::unique_ptr<PreferenceStore> store;
  std::string error;
  // What the open found and mended, one message a line: a file that was not a
  // usable store (moved to `movedAsideTo` with its -wal/-shm files, and what
  // could be read back from it kept), values whose checksum failed, a file
  // that is read-only. Empty when the file was sound.
  std::string recoveryNotice;
  std::filesystem::path movedAsideTo;

  explicit operator bool() const { return store != nullptr; }
};

// Whether everything the game holds is on disk.
struct SaveStatus {
  bool saved = true;
  // Why the last write failed, naming the file; empty while saved.
  std::string error;
  // Keys changed in memory and not yet on disk.
  size_t pending = 0;

  bool operator==(const SaveStatus&) const = default;
};

class PreferenceStore {
 public:
  // Creates the directory (0700) if missing, takes the directory's lock, checks
  // the file (identity, schema, quick_check, each row's checksum), migrates an
  // older schema and opens it. Never overwrites or resets an existing file in
  // place. Errors and recovery notices also reach engine::Log.
  static PreferenceStoreOpenResult Open(const PreferenceStoreOptions& options = {});

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reads return `def` for a missing key and for a key stored with another type.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, std::string def = "") const;
  bool HasKey(const std::string& key) const;

  // Writes replace the key's value and type. True once durable (inside a
  // Transaction: once accepted; the transaction's commit tells).
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // Writes made while a Transaction lives commit together when it ends, so a
  // kill leaves all of them or none. Nested transactions join the outermost.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store);
    ~Transaction() { Commit(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Ends the transaction early; true when its writes are durable (an inner
    // transaction answers for the outermost only once that ends).
    bool Commit();

   private:
    PreferenceStore* store_;
    bool committed_ = false;
  };

  // Drops every value outside its range, as damaged values are dropped: they
  // read as their defaults from now on, the file as found is copied aside,
  // and the returned notice (also logged) names each one. Empty when all fit.
  std::string RejectOutOfRange(const StoredRanges& ranges);

  // Writes again what failed before; true when nothing is left pending.
  bool RetryPending();
  const SaveStatus& Status() const { return status_; }
  // Emits each change of Status().
  Observable<SaveStatus> StatusChanges() const { return statusChanges_.AsObservable(); }

  const std::filesystem::path& Path() const { return path_; }
  // A digest of every value held (StoreFingerprint).
  std::string Fingerprint() const;
  // Every value held, by key.
  const std::map<std::string, StoredValue>& Values() const { return values_; }
  // The last failure of a write; empty while none has happened.
  const std::string& LastError() const { return lastError_; }

 private:
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    static FileIdentity Of(const std::filesystem::path& file);
    bool StillAt(const std::filesystem::path& file) const;
  };

  PreferenceStore(std::filesystem::path path, sqlite3* db, std::unique_ptr<StoreLock> lock,
                  PreferenceStoreFaults faults, std::function<std::string()> persist);
  std::string Prepare();
  void CloseConnection();
  // Reads every row into memory; rows that fail their checksum or do not fit
  // their type are returned with the problem and left out.
  std::string LoadAll(DamagedRows& damaged);
  const StoredValue* Find(const std::string& key) const;
  bool Set(const std::string& key, StoredValue value);
  // Writes the pending keys in one commit.
  bool Flush();
  std::string WritePending();
  bool FileStillOurs() const;
  // The file was removed or replaced: a new one is written from memory.
  std::string Recreate();
  void Failed(const std::string& cause);
  void Saved();
  void Publish(SaveStatus status);
  // The commit count beside the file: a journal that lost commits is found
  // when the count in the file falls short of it.
  void OpenMark();
  void WriteMark();

  // Declared first so it is released last, after the database is closed.
  std::unique_ptr<StoreLock> lock_;
  std::filesystem::path path_;
  std::filesystem::path walPath_;
  sqlite3* db_ = nullptr;
  PreferenceStoreFaults faults_;
  std::function<std::string()> persist_;
  FileIdentity dbIdentity_;
  FileIdentity walIdentity_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement clear_;

  std::map<std::string, StoredValue> values_;
  std::set<std::string> pending_;
  int transactionDepth_ = 0;
  int commits_ = 0;                // this session's, for the test seams
  long long totalCommits_ = 0;     // since the file was created, kept in the file and in the mark
  std::filesystem::path markPath_;
  int markFd_ = -1;
  bool reconnect_ = false;
  // The next commit writes the whole table again from memory (damaged rows
  // are dropped so, whatever their keys hold).
  bool rewrite_ = false;
  SaveStatus status_;
  Subject<SaveStatus> statusChanges_;
  std::string lastError_;
  std::string lastAlertedCause_;
};

}  // namespace engine
