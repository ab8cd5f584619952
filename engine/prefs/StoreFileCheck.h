#pragma once
// Looks at an existing preferences file before it is opened for writing, and
// moves an unusable one out of the way so that it is never overwritten.
#include <filesystem>
#include <string>

namespace engine {

struct StoreFileVerdict {
  enum class Kind {
    Missing,     // no file yet
    Empty,       // an empty SQLite database: nothing to lose, initialise in place
    Valid,       // a store of this game and schema that passes quick_check
    Damaged,     // garbage, truncated, another program's database, other schema version
    Unreadable,  // could not be examined (permissions, I/O error, not a regular file)
  };
  Kind kind = Kind::Missing;
  std::string reason;  // for Damaged and Unreadable
};

class StoreFileCheck {
 public:
  // Reads only: the file is opened read-only, so a foreign database's WAL is
  // not checkpointed into it and its bytes stay as they were.
  static StoreFileVerdict Inspect(const std::filesystem::path& file);

  // Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"
  // appended if taken) and its -wal / -shm files alongside, keeping SQLite's
  // naming so the copy still opens with its journal. Returns the new path, or
  // an empty path with `error` set.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
