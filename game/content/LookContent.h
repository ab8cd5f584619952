#pragma once
// The level's look that content decides, from looks/themes.json:
//   themes  colour themes of the sky, the fog and the water, in the order the
//           game moves through them (one step every third level)
//   zones   material variants: for each named shared material of the world,
//           its colour in zone 0, 1, 2, ...
#include "engine/core/Math.h"
#include "game/content/ContentErrors.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct ColourThemeData {
  std::string name;
  engine::Color sky, fog, water;
};

struct ZoneMaterialData {
  std::string material;  // one of ZoneableMaterials()
  std::vector<engine::Color> colors;
};

struct LookContent {
  std::vector<ColourThemeData> themes;
  std::vector<ZoneMaterialData> zones;
  // The highest zone index any material has a colour for (0 without zones).
  int HighestZone() const;
};

// The world's materials a zone may recolour, by the names the look gives them.
const std::vector<std::string>& ZoneableMaterials();

LookContent LoadLookContent(const std::filesystem::path& root,
                            const std::function<std::string(const std::filesystem::path&)>& display,
                            ContentErrors& errors);

}  // namespace game
