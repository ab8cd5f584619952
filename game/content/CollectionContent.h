#pragma once
// The content of the collections beside the run:
//   leaderboard/names.txt    the rivals' names, one per line
//   leaderboard/flags.json   the flags shown beside them
//   map/stations.json        the stations of the map: name, preference key, price, place
#include "engine/core/Math.h"
#include "game/content/ContentErrors.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct FlagData {
  std::string code;
  std::vector<engine::Color> stripes;
  bool horizontal = true;  // stripes across; false: stripes down
};

// The building a station raises on the map once unlocked.
enum class StationLook { Depot, Works, Yard, Tower, Peak };

struct StationData {
  std::string name;
  std::string prefKey;
  int price = 0;
  engine::Vec2 at{0, 0};  // on the map's ground (x, z)
  engine::Color color{1, 1, 1, 1};
  StationLook look = StationLook::Depot;
};

struct CollectionContent {
  std::optional<std::string> names;  // the names file's text
  std::vector<FlagData> flags;
  std::vector<StationData> stations;
};

// Reads and checks the three files under `root`; `display(path)` names a file in messages.
CollectionContent LoadCollectionContent(const std::filesystem::path& root,
                                        const std::function<std::string(const std::filesystem::path&)>& display,
                                        ContentErrors& errors);

}  // namespace game
