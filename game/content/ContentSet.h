#pragma once
// Everything the game reads from a content folder, checked as a whole before
// the game uses any of it.
//
//   config/game-configs.json   tuning values
//   levels/chapters.json       the chapter table and its restart point
//   levels/<id>.json           one file per level
//   localization/terms.json    the languages and the texts of the screens
//   leaderboard/, map/         see CollectionContent.h
//   looks/themes.json          colour themes and material zones (LookContent.h)
#include "engine/localization/LocalizationTable.h"
#include "game/content/CollectionContent.h"
#include "game/content/ContentErrors.h"
#include "game/content/LevelData.h"
#include "game/content/LookContent.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace game {

class GameConfigs;

struct ContentSet {
  std::filesystem::path root;
  nlohmann::json configs;  // checked tuning values, applied with ApplyConfigs
  ChapterTable chapters;
  std::map<std::string, LevelData> levels;
  engine::LocalizationTable localization;  // install a long-lived copy for the screens
  CollectionContent collections;
  LookContent looks;

  // Levels in play order (chapter by chapter): position i is scene "Level{i+1}".
  std::vector<const LevelData*> LevelsInOrder() const;
  void ApplyConfigs(GameConfigs& target) const;
};

// Reads and checks every file, each as far as it can be read, so one pass
// lists every mistake; on any mistake returns nothing. `errors` gets the
// mistakes and the warnings (a tuning value nothing reads, a jump landing
// past the road's end) either way.
std::optional<ContentSet> LoadContent(const std::filesystem::path& root, ContentErrors& errors);

// The folder shipped with the game: VOLTCHAIN_CONTENT_DIR when set, else the
// installed one relative to the executable (../share/voltchain/content), else
// the source tree's, for runs from the build tree.
std::filesystem::path DefaultContentDir();

}  // namespace game
