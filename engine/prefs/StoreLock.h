#pragma once
// Keeps a second running game away from the same save files. An advisory
// flock on a lock file in the data directory, held for the lock's lifetime;
// the file holds the owner's pid so the refusal can name it. The kernel drops
// the lock when the owner dies, however it dies.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class StoreLock {
 public:
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // On failure returns null and sets `error`. `guarded` is the file the lock
  // protects, named in the message.
  static std::unique_ptr<StoreLock> Acquire(const std::filesystem::path& lockFile,
                                            const std::filesystem::path& guarded, std::string& error);

  const std::filesystem::path& Path() const { return path_; }

 private:
  StoreLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace engine
