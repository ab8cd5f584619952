/*
 * Loads a content folder into one ContentSet and picks the folder to use by default. LoadContent
 * reads the tuning, the chapter table and levels, the texts, the collections and the looks, and
 * runs the checks that compare them once both sides are in. Unless the root is no folder at all, a
 * mistake does not stop the later steps, so one run reports on the other files too; the set is
 * returned only if no mistake was added. ApplyConfigs later reads the kept tuning JSON into a
 * GameConfigs, and LevelsInOrder lists the levels by the chapter table.
 */
#include "game/content/ContentSet.h"

#include "game/content/ContentLimits.h"
#include "game/content/JsonReader.h"
#include "game/content/JumpFlight.h"
#include "game/content/LauncherCheck.h"
#include "game/content/LocalizationTerms.h"
#include "game/content/PieceKinds.h"
#include "game/content/WiringKinds.h"
#include "game/content/GameConfigs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace game {

namespace fs = std::filesystem;

namespace {

// Puts the root's own folder name in front: with root "/games/content", the file
// "/games/content/levels/a.json" shows as "content/levels/a.json". If no relative path can be
// formed, the path is shown as given.
std::string Display(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  auto rel = fs::relative(file, root, ec);
  return (ec || rel.empty()) ? file.string() : (root.filename() / rel).string();
}

// What a level asks of the rest of the content: a zone that exists, and
// tutorial names no other level uses (a shared one would show only once).
void CheckLevelLooks(const ContentSet& set, ContentErrors& errors) {
  const int highest = set.looks.HighestZone();
  std::map<std::string, std::string> tutorialLevel;
  for (const auto& [id, level] : set.levels) {
    if (level.zone && *level.zone > highest)
      errors.Add(level.file, "zone", fmt::format("zone {} does not exist; looks/themes.json has zones 0 to {}",
                                                 *level.zone, highest));
    for (const std::string& name : level.tutorials) {
      // emplace keeps the first level to claim a name, and that is the level the message cites. A
      // level listing the same name twice is reported against itself.
      auto [it, fresh] = tutorialLevel.emplace(name, id);
      if (!fresh)
        errors.Add(level.file, "tutorials", fmt::format("tutorial '{}' is already level '{}''s", name, it->second));
    }
  }
}

}  // namespace

// The pointers lead into `levels`, so the set must outlive them. Ids without a loaded level are
// skipped, and a level listed twice appears twice.
std::vector<const LevelData*> ContentSet::LevelsInOrder() const {
  std::vector<const LevelData*> out;
  for (const auto& chapter : chapters.chapters)
    for (const auto& id : chapter) {
      auto it = levels.find(id);
      if (it != levels.end()) out.push_back(&it->second);
    }
  return out;
}

void ContentSet::ApplyConfigs(GameConfigs& target) const {
  ContentErrors ignored;  // already checked by LoadContent
  JsonReader r(configs, "", "", ignored);
  target.Load(r);
}

std::optional<ContentSet> LoadContent(const fs::path& root, ContentErrors& errors) {
  // Only mistakes added from here on fail this load; `errors` may already hold some from earlier
  // work.
  const size_t before = errors.Count();
  ContentSet set;
  set.root = root;
  std::error_code rootError;
  if (!fs::is_directory(root, rootError)) {
    errors.Add(root.string(), "", "is not a content folder");
    return std::nullopt;
  }

  const fs::path configPath = root / "config" / "game-configs.json";
  if (auto json = JsonReader::LoadFile(configPath, Display(root, configPath), errors)) {
    // The probe is thrown away: loading it only brings out mistakes in the values, while the set
    // keeps the JSON itself.
    GameConfigs probe;
    JsonReader r(*json, Display(root, configPath), "", errors);
    if (r.IsObject()) {
      probe.Load(r);
      r.Finish();
      for (const auto& [key, value] : json->items())
        if (GameConfigs::UnreadKeys().count(key))
          errors.Warn(Display(root, configPath), key, "nothing in the game reads this tuning value");
    }
    // Moved last, because the loop above still reads the JSON.
    set.configs = std::move(*json);
  }

  const fs::path levelsDir = root / "levels";
  const fs::path chaptersPath = levelsDir / "chapters.json";
  if (auto json = JsonReader::LoadFile(chaptersPath, Display(root, chaptersPath), errors)) {
    if (auto table = ParseChapters(*json, Display(root, chaptersPath), errors)) set.chapters = std::move(*table);
  }

  // Every level file is checked, named in the table or not.
  std::vector<fs::path> files;
  // With an error code, a missing levels folder gives an empty loop instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(levelsDir, ec)) {
    if (entry.path().extension() == ".json" && entry.path().filename() != "chapters.json") {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the messages come out in the same order on each
  // run.
  std::sort(files.begin(), files.end());
  // A level with a mistake is kept as far as it reads, so what it asks of the other files is checked too.
  std::set<std::string> flawed;
  for (const auto& f : files) {
    const std::string id = f.stem().string();
    if (auto json = JsonReader::LoadFile(f, Display(root, f), errors)) {
      // Counted after the file has loaded, so only mistakes ReadLevel adds mark the level as
      // flawed.
      const size_t found = errors.Count();
      if (auto level = ReadLevel(*json, Display(root, f), id, errors)) set.levels.emplace(id, std::move(*level));
      if (errors.Count() != found) flawed.insert(id);
    }
  }
  for (size_t c = 0; c < set.chapters.chapters.size(); ++c) {
    const auto& chapter = set.chapters.chapters[c];
    for (size_t l = 0; l < chapter.size(); ++l) {
      // Names that are not plain file names were reported with the table.
      if (!content_limits::LevelNameProblem(chapter[l]).empty()) continue;
      const fs::path expected = levelsDir / (chapter[l] + ".json");
      std::error_code exists;
      // A level whose file exists but did not load is not called missing as well.
      if (!set.levels.count(chapter[l]) && !fs::exists(expected, exists)) {
        errors.Add(Display(root, chaptersPath), fmt::format("chapters[{}].levels[{}]", c, l),
                   fmt::format("level '{}' has no file ({})", chapter[l], Display(root, expected)));
      }
    }
  }

  const fs::path termsPath = root / "localization" / "terms.json";
  if (auto json = JsonReader::LoadFile(termsPath, Display(root, termsPath), errors)) {
    // Terms are looked up only in a table that parsed; without one, each term a level uses would
    // seem to be missing.
    if (auto table = ParseLocalization(*json, Display(root, termsPath), errors)) {
      set.localization = std::move(*table);
      for (const auto& [id, level] : set.levels) {
        CheckWiringTerms(level, set.localization, errors);
        if (!level.titleTerm.empty() && !set.localization.HasTerm(level.titleTerm))
          errors.Add(level.file, "titleTerm", fmt::format("'{}' is not a term of localization/terms.json", level.titleTerm));
      }
    }
  }

  set.collections = LoadCollectionContent(root, [&root](const fs::path& f) { return Display(root, f); }, errors);
  set.looks = LoadLookContent(root, [&root](const fs::path& f) { return Display(root, f); }, errors);
  // Needs the levels and the looks, so it has to follow both.
  CheckLevelLooks(set, errors);

  // Launchers are judged on the tuning as read; a level with a mistake may be half read, and is left out.
  GameConfigs tuning;
  if (set.configs.is_object()) set.ApplyConfigs(tuning);
  for (const auto& [id, level] : set.levels)
    if (!flawed.count(id)) CheckLauncherLandings(level, tuning, errors);
  for (const auto& [id, level] : set.levels)
    for (const PieceData& p : level.pieces) {
      if (p.kind != "socket-road") continue;
      // The small tolerance absorbs float rounding: on a road 8 wide the limit is 4, so an edge of
      // 4.0005 passes and 4.01 warns.
      const float xPos = p.settings.Float("xPos"), edge = xPos * (1 + 0.5f * kSocketLaneShare);
      if (edge > level.roadWidth * 0.5f + 1e-3f)
        errors.Warn(level.file, p.entry,
                    fmt::format("its outer lanes reach {:.2f} from the centre, past the road's edge at {:g}: an xPos "
                                "of at most {:.2f} keeps them on the road",
                                edge, level.roadWidth * 0.5f, level.roadWidth * 0.5f / (1 + 0.5f * kSocketLaneShare)));
    }
  if (set.configs.is_object() && tuning.ForwardSpeed() < kSlowPadSpeed)
    errors.Warn(Display(root, configPath), "forwardSpeed",
                fmt::format("{:g} is below the {:g} a slow-down pad sets: a speed-pad with direction \"down\" would "
                            "speed the chain up",
                            tuning.ForwardSpeed(), kSlowPadSpeed));
  // Warnings do not count here: starting from 2 mistakes, ending with 2 returns the set and ending
  // with 3 returns nothing.
  if (errors.Count() != before) return std::nullopt;
  return set;
}

// The environment variable wins, and an empty one counts as unset. Its folder is not checked here;
// LoadContent reports one that does not exist.
fs::path DefaultContentDir() {
  if (const char* env = std::getenv("VOLTCHAIN_CONTENT_DIR"); env && *env) return env;
#ifdef VOLTCHAIN_INSTALLED_CONTENT_DIR
  // An installed game keeps its content beside its own folder (bin/ and
  // share/voltchain/content under one prefix), wherever it was started from.
  std::error_code ec;
  // Where /proc is not available the read fails, `ec` is set and the next choice applies.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = (exe.parent_path() / VOLTCHAIN_INSTALLED_CONTENT_DIR).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed;
  }
#endif
#ifdef VOLTCHAIN_CONTENT_DIR
  return VOLTCHAIN_CONTENT_DIR;
#else
  // A relative path, so it depends on the folder the game is started from.
  return "content";
#endif
}

}  // namespace game
