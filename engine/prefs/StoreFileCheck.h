#pragma once
// Looks at an existing preferences file before it is opened for writing, and
// moves an unusable one out of the way so that it is never overwritten.
#include "engine/prefs/StoredValue.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct StoreFileVerdict {
  enum class Kind {
    Missing,     // no file yet
    Empty,       // an empty SQLite database: nothing to lose, initialise in place
    Valid,       // a store of this game, of this or an older schema, that passes integrity_check
    Damaged,     // garbage, truncated, another program's database, newer or altered schema
    Unreadable,  // could not be examined (permissions, I/O error, not a regular file)
  };
  Kind kind = Kind::Missing;
  std::string reason;  // for Damaged and Unreadable
  int version = 0;     // the schema version of a Valid file
};

// What could be read back from a damaged store.
struct SalvagedRows {
  std::vector<std::pair<std::string, StoredValue>> rows;
  // Keys found with more than one intact value (a stale copy brought back by
  // the damage): which one is current cannot be told, so none is kept.
  std::vector<std::string> conflicting;
};

class StoreFileCheck {
 public:
  // Reads only: the file is opened read-only, so a foreign database's WAL is
  // not checkpointed into it and its bytes stay as they were. The one
  // exception is a rollback journal left by a writer killed mid-transaction
  // (a first start dies so while it switches the new file to WAL): it is
  // played back first, as SQLite does for any writer, so that the file reads
  // as it was before that transaction.
  static StoreFileVerdict Inspect(const std::filesystem::path& file);

  // Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"
  // appended if taken) and its -wal / -shm files alongside, keeping SQLite's
  // naming so the copy still opens with its journal. Returns the new path, or
  // an empty path with `error` set.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

  // Writes a consistent copy of the open database `db` (its WAL included)
  // beside `file`, named as MoveAside names it. For a file whose rows, not
  // its structure, are damaged: the copy keeps them as they were found.
  static std::filesystem::path CopyAside(sqlite3* db, const std::filesystem::path& file, std::string& error);

  // Where MoveAside and CopyAside would put `file` now: a name not yet taken.
  static std::filesystem::path AsideName(const std::filesystem::path& file);

  // The rows of a damaged store that still read back with a matching
  // checksum, read-only and as far as the file allows: through SQLite, and
  // from the pages of the file and of its journal themselves, so rows outlive
  // a damaged schema page. Files from before checksums give nothing: their
  // values cannot be trusted any more.
  static SalvagedRows Salvage(const std::filesystem::path& file);

  // The file's bytes; empty when it cannot be read.
  static std::string ReadBytes(const std::filesystem::path& file);
};

}  // namespace engine
