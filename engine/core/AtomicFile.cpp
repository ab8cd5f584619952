/*
 * Replaces a file by way of a temporary one. WriteFileAtomically asks ReplaceableFile which path
 * to replace, fills and flushes a temporary file there, renames it, then syncs the directory.
 * Errors come back as text: ReplaceableFile's problem is a phrase that completes "cannot write X:
 * it ...". The only shared state is the atomic counter behind the temporary names.
 */
#include "engine/core/AtomicFile.h"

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
  // For "save.json" in process 812 the first name is ".save.json.812.0.tmp", the next
  // ".save.json.812.1.tmp".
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
    // A write may take only part of the bytes: if 4 of 10 go out, the loop goes on with the other
    // 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself survive a power cut; some file systems cannot, which is not an error.
void SyncDirectory(const std::filesystem::path& dir) {
  // A bare file name has an empty parent path, which stands for the current directory.
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

const char* KindOf(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory:
      return "a folder";
    case std::filesystem::file_type::fifo:
      return "a FIFO";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return "a device";
    case std::filesystem::file_type::socket:
      return "a socket";
    default:
      return "not a regular file";
  }
}

}  // namespace

std::filesystem::path ReplaceableFile(const std::filesystem::path& target, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status here = fs::symlink_status(target, ec);
  // Tested before ec, since a missing file may set ec too, yet a name not in use is a valid
  // target.
  if (here.type() == fs::file_type::not_found || here.type() == fs::file_type::regular) return target;
  if (ec) {
    problem = ec.message();
    return {};
  }
  if (here.type() != fs::file_type::symlink) {
    problem = fmt::format("is {}, not a regular file", KindOf(here.type()));
    return {};
  }
  // Unlike symlink_status above, status follows the links to what they end at.
  const fs::file_status there = fs::status(target, ec);
  if (there.type() == fs::file_type::regular) {
    // The resolved path makes the rename replace the file itself; renaming over the link would
    // destroy the link.
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) return resolved;
  }
  problem = there.type() == fs::file_type::not_found
                ? "is a symbolic link to nothing"
                : fmt::format("is a symbolic link to {}, not to a regular file", ec ? ec.message() : KindOf(there.type()));
  return {};
}

std::string WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
  // Catches an empty path and one ending in a slash, such as "saves/".
  if (requested.filename().empty()) return fmt::format("cannot write {}: not a file name", requested.string());
  std::string problem;
  const std::filesystem::path target = ReplaceableFile(requested, problem);
  if (target.empty()) return fmt::format("cannot write {}: it {}", requested.string(), problem);

  std::filesystem::path temp;
  int fd = -1;
  int error = 0;
  // A stale file of a crashed writer whose process id came round again takes another try.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TemporaryBeside(target);
    // 0666 so the usual umask decides, as for any file the program writes.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    // Only a taken name is worth another try; a missing folder or denied permission would fail the
    // same way again.
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) return fmt::format("cannot write {}: {}", requested.string(), ErrnoText(error));

  // The flush comes before the rename, so the target's name never points to data that is not yet
  // on disk.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  // Closing can report a late write error, but an earlier error is kept because it is nearer the
  // cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return fmt::format("cannot write {}: {}", requested.string(), ErrnoText(error));
  }
  SyncDirectory(target.parent_path());
  return {};
}

}  // namespace engine
