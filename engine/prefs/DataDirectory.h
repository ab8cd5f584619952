#pragma once
// Where the game keeps the player's files (preferences, run reports, replays).
// Precedence: a directory given by the caller (the --data-dir option), then
// $VOLTCHAIN_DATA_DIR, then $XDG_DATA_HOME/voltchain, then
// ~/.local/share/voltchain.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDirectory {
 public:
  // Only decides the path; nothing is created. Empty and (for XDG_DATA_HOME,
  // as the XDG rules say) relative environment values are ignored.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitDir = std::nullopt);

  // Creates `dir` and any missing parents with mode 0700; existing
  // directories keep their mode. Returns an empty string on success,
  // otherwise a message naming the path that failed.
  static std::string Create(const std::filesystem::path& dir);
};

}  // namespace engine
