#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

std::string ReadOwnerPid(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return "unknown";
  std::string_view text(buffer, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text.empty() ? "unknown" : std::string(text);
}

}  // namespace

std::unique_ptr<StoreLock> StoreLock::Acquire(const std::filesystem::path& lockFile,
                                              const std::filesystem::path& guarded, std::string& error) {
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = fmt::format("cannot open lock file {}: {}", lockFile.string(), std::strerror(errno));
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      error = fmt::format("{} is already in use by another running Voltchain (pid {})", guarded.string(),
                          ReadOwnerPid(fd));
    } else {
      error = fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(err));
    }
    ::close(fd);
    return nullptr;
  }
  // The pid is only informative: a failure to write it does not weaken the lock.
  const std::string pid = fmt::format("{}\n", ::getpid());
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<StoreLock>(new StoreLock(lockFile, fd));
}

StoreLock::~StoreLock() {
  // Closing the descriptor releases the flock. The file stays: unlinking a
  // lock file races with the next owner opening it.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
