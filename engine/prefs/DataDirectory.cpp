/*
 * Chooses the data folder and creates it on disk. Resolve only computes a path, and the first
 * usable source wins: the caller's, the program's own variable, the XDG one, then the home
 * directory. Create returns an empty string on success and a message otherwise.
 */
#include "engine/prefs/DataDirectory.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::optional<std::string> NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path HomeDirectory() {
  if (auto home = NonEmptyEnv("HOME")) return *home;
  // Services started without HOME still have a passwd entry.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::optional<std::filesystem::path>& explicitDir) {
  if (explicitDir && !explicitDir->empty()) return *explicitDir;
  if (auto dir = NonEmptyEnv("VOLTCHAIN_DATA_DIR")) return *dir;
  // A relative path is skipped, as it would depend on the working directory.
  if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "voltchain";
  return HomeDirectory() / ".local" / "share" / "voltchain";
}

std::string DataDirectory::Create(const std::filesystem::path& dir) {
  std::filesystem::path partial;
  for (const auto& part : dir) {
    // For /a/b this visits /, /a and /a/b, so parents exist before their children.
    partial /= part;
    struct stat st {};
    if (::stat(partial.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return fmt::format("{} exists but is not a directory", partial.string());
      continue;
    }
    // EEXIST means another process made it since the stat. New levels are open to their owner
    // only.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      return fmt::format("cannot create directory {}: {}", partial.string(), std::strerror(errno));
  }
  return {};
}

}  // namespace engine
