// Content folders as the game reads them. An input replaces files of a copy
// of the shipped folder, each part starting with a line naming the file:
//
//   @@ levels/first-sparks.json
//   {"title": ...}
//   @@ config/game-configs.json
//   ...
//
// Any file of the shipped folder can be written (tuning, chapters, levels,
// texts, themes, stations, the leaderboard's flags and names), and one new
// level, levels/extra.json. Whatever the bytes, checking returns a content set
// or a list of mistakes; a set it accepts lists every level of its chapters
// and builds every level's road.
#include "FuzzTarget.h"

#include "engine/core/Log.h"
#include "game/content/ContentSet.h"
#include "game/content/GameConfigs.h"
#include "game/flow/RoadPath.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Folders {
  fs::path pristine;
  fs::path work;
  std::vector<std::string> files;    // relative to either folder
  std::vector<std::string> written;  // by the last input: only these are put back
};

Folders& Setup() {
  static Folders folders = [] {
    engine::Log::SetEnabled(false);
    Folders f;
    f.pristine = game::DefaultContentDir();
    f.work = fs::temp_directory_path() / ("vc-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(f.work);
    fs::copy(f.pristine, f.work, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(f.pristine))
      if (entry.is_regular_file() && entry.path().extension() != ".md")
        f.files.push_back(fs::relative(entry.path(), f.pristine).string());
    f.files.push_back("levels/extra.json");
    std::sort(f.files.begin(), f.files.end());
    return f;
  }();
  return folders;
}

void Restore(Folders& f) {
  for (const std::string& name : f.written) {
    const fs::path from = f.pristine / name, to = f.work / name;
    fs::remove(to);
    if (fs::exists(from)) fs::copy_file(from, to);
  }
  f.written.clear();
}

void WriteParts(Folders& f, std::string_view input) {
  constexpr std::string_view kMark = "@@ ";
  size_t start = input.find(kMark);
  while (start != std::string_view::npos) {
    const size_t nameEnd = input.find('\n', start);
    if (nameEnd == std::string_view::npos) return;
    const std::string_view name = input.substr(start + kMark.size(), nameEnd - start - kMark.size());
    size_t next = input.find("\n@@ ", nameEnd);
    const std::string_view body =
        input.substr(nameEnd + 1, (next == std::string_view::npos ? input.size() : next) - nameEnd - 1);
    if (std::binary_search(f.files.begin(), f.files.end(), name)) {
      std::ofstream out(f.work / name, std::ios::binary);
      out.write(body.data(), static_cast<std::streamsize>(body.size()));
      f.written.emplace_back(name);
    }
    start = next == std::string_view::npos ? next : next + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folders& f = Setup();
  Restore(f);
  WriteParts(f, std::string_view(reinterpret_cast<const char*>(data), size));

  game::ContentErrors errors;
  const auto set = game::LoadContent(f.work, errors);
  if (!set) {
    if (errors.Empty()) std::abort();
    return 0;
  }
  if (static_cast<int>(set->LevelsInOrder().size()) != set->chapters.LevelCount()) std::abort();
  game::GameConfigs configs;
  set->ApplyConfigs(configs);
  for (const auto& [id, level] : set->levels) {
    const game::RoadPath road(level);
    if (!(road.Length() >= 0)) std::abort();
  }
  return 0;
}
