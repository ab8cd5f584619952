#pragma once
// A copy of the shipped content whose campaign is one level: a shipped one,
// or a straight road with a gate of `batteries` across it and then the given
// finish. Removed with the object.
#include "game/content/ContentSet.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game_test {

class OneLevelContent {
 public:
  // `finish` is the level's "finish" entry, or empty with `shipped` naming a level of the campaign.
  OneLevelContent(const std::string& tag, const std::string& finish, const std::string& shipped = "",
                  int batteries = 70)
      : root_(std::filesystem::temp_directory_path() / ("vc-level-" + std::to_string(::getpid()) + "-" + tag)) {
    std::filesystem::remove_all(root_);
    std::filesystem::copy(game::DefaultContentDir(), root_, std::filesystem::copy_options::recursive);
    const std::string level = shipped.empty() ? "alone" : shipped;
    std::ofstream(root_ / "levels" / "chapters.json")
        << R"({"chapters": [{"levels": [")" << level << R"("]}], "restartChapter": 0, "restartLevel": 0})";
    if (!shipped.empty()) return;
    std::ofstream(root_ / "levels" / "alone.json")
        << R"({"title": "Alone", "platforms": [{"points": [[0, 0, 0], [0, 0, 220]]}],
              "pieces": [{"kind": "battery-gate", "type": "increase", "value": )"
        << batteries << R"(, "at": 15, "x": 0, "width": 12}],
              "finish": )" << finish << "}";
  }
  ~OneLevelContent() { std::filesystem::remove_all(root_); }
  OneLevelContent(const OneLevelContent&) = delete;
  OneLevelContent& operator=(const OneLevelContent&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace game_test
