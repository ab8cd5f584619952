#pragma once
// The player's save data: a persistent key-value store of 32-bit integers,
// 32-bit floats and strings, kept in one SQLite file in the data directory.
//
// Every set is its own committed transaction (WAL journal, synchronous FULL):
// when a set returns true the value is on disk and survives the process being
// killed, or the machine losing power, right after. Keys and values are bound
// to cached prepared statements, never written into SQL text.
//
// A failed write (disk full, file removed or replaced while running) returns
// false, is logged once per distinct cause, and is kept in LastError(); the
// value is then not in the store, and reads keep returning the old one.
#include "engine/prefs/SqliteStatement.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class StoreLock;

struct PreferenceStoreOptions {
  // The --data-dir directory; when empty the directory is resolved as
  // DataDirectory::Resolve does (environment, XDG, home).
  std::optional<std::filesystem::path> directory;
  std::string fileName = "preferences.db";
};

class PreferenceStore;

struct PreferenceStoreOpenResult {
  // Null when no store could be opened; `error` says why.
  std::unique_ptr<PreferenceStore> store;
  std::string error;
  // Set when the existing file was not a usable store: it was moved to
  // `movedAsideTo` (with its -wal/-shm files) and a fresh store was started.
  // The message names both files and the reason.
  std::string recoveryNotice;
  std::filesystem::path movedAsideTo;

  explicit operator bool() const { return store != nullptr; }
};

class PreferenceStore {
 public:
  // Creates the directory (0700) if missing, takes the directory's lock, checks
  // the file (identity, schema version, quick_check) and opens it. Never
  // overwrites or resets an existing file in place. Errors and recovery
  // notices are also written to engine::Log.
  static PreferenceStoreOpenResult Open(const PreferenceStoreOptions& options = {});

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Reads return `def` for a missing key and for a key stored with another type.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, std::string def = "") const;
  bool HasKey(const std::string& key) const;

  // Writes replace the key's value and type. True once durable; see above.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  const std::filesystem::path& Path() const { return path_; }
  // The last failure of a read or write; empty while none has happened.
  const std::string& LastError() const { return lastError_; }

 private:
  enum class ValueType { Int = 0, Float = 1, String = 2 };
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    static FileIdentity Of(const std::filesystem::path& file);
    bool StillAt(const std::filesystem::path& file) const;
  };

  PreferenceStore(std::filesystem::path path, sqlite3* db, std::unique_ptr<StoreLock> lock);
  std::string Prepare();
  // Steps the read statement for `key`; true when a row of `type` is current.
  bool FindValue(const std::string& key, ValueType type) const;
  bool Set(const std::string& key, ValueType type, SqliteStatement& bound);
  bool FinishWrite(SqliteStatement& stmt, const std::string& what);
  void ReadFailed(const std::string& key) const;
  // `cause` without the key, so that one problem is logged once, not per key.
  void Fail(std::string message, const std::string& cause) const;

  // Declared first so it is released last, after the database is closed.
  std::unique_ptr<StoreLock> lock_;
  std::filesystem::path path_;
  std::filesystem::path walPath_;
  sqlite3* db_ = nullptr;
  FileIdentity dbIdentity_;
  FileIdentity walIdentity_;
  mutable SqliteStatement get_;
  mutable SqliteStatement has_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  mutable std::string lastError_;
  mutable std::string lastLoggedCause_;
};

}  // namespace engine
