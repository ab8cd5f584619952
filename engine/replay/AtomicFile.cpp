#include "engine/replay/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Unique per process and call, so two writers of one target never share a temporary file.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = fmt::format(".{}.{}.{}.tmp", target.filename().string(), getpid(), counter.fetch_add(1));
  return target.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself survive a power cut; some file systems cannot, which is not an error.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  if (target.filename().empty()) return fmt::format("cannot write {}: not a file name", target.string());

  std::filesystem::path temp;
  int fd = -1;
  int error = 0;
  // A stale file of a crashed writer whose process id came round again takes another try.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TemporaryBeside(target);
    // 0666 so the usual umask decides, as for any file the program writes.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) return fmt::format("cannot write {}: {}", target.string(), ErrnoText(error));

  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return fmt::format("cannot write {}: {}", target.string(), ErrnoText(error));
  }
  SyncDirectory(target.parent_path());
  return {};
}

}  // namespace engine
