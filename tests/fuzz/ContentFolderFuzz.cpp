// Content folders as the game reads them. An input replaces files of a copy
// of the shipped folder, each part starting with a line naming the file:
//
//   @@ levels/first-sparks.json
//   {"title": ...}
//   @@ config/game-configs.json
//   ...
//
// Only the names below can be written. Whatever the bytes, checking returns
// a content set or a list of mistakes; a set it accepts lists every level of
// its chapters and builds every level's road.
#include "FuzzTarget.h"

#include "engine/core/Log.h"
#include "game/content/ContentSet.h"
#include "game/content/GameConfigs.h"
#include "game/flow/RoadPath.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 7> kFiles = {
    "config/game-configs.json", "levels/chapters.json",    "levels/first-sparks.json", "levels/gate-run.json",
    "levels/tide-turn.json",    "localization/terms.json", "levels/extra.json"};

struct Folders {
  fs::path pristine;
  fs::path work;
};

const Folders& Setup() {
  static const Folders folders = [] {
    engine::Log::SetEnabled(false);
    Folders f;
    f.pristine = game::DefaultContentDir();
    f.work = fs::temp_directory_path() / ("vc-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(f.work);
    fs::copy(f.pristine, f.work, fs::copy_options::recursive);
    return f;
  }();
  return folders;
}

void Restore(const Folders& f) {
  for (std::string_view name : kFiles) {
    const fs::path from = f.pristine / name, to = f.work / name;
    fs::remove(to);
    if (fs::exists(from)) fs::copy_file(from, to);
  }
}

void WriteParts(const Folders& f, std::string_view input) {
  constexpr std::string_view kMark = "@@ ";
  size_t start = input.find(kMark);
  while (start != std::string_view::npos) {
    const size_t nameEnd = input.find('\n', start);
    if (nameEnd == std::string_view::npos) return;
    const std::string_view name = input.substr(start + kMark.size(), nameEnd - start - kMark.size());
    size_t next = input.find("\n@@ ", nameEnd);
    const std::string_view body =
        input.substr(nameEnd + 1, (next == std::string_view::npos ? input.size() : next) - nameEnd - 1);
    for (std::string_view known : kFiles) {
      if (known == name) {
        std::ofstream out(f.work / known, std::ios::binary);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
      }
    }
    start = next == std::string_view::npos ? next : next + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Folders& f = Setup();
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
