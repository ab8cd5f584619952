/*
 * Loads the optional colour themes and the per-material zone colours from one JSON file. A file
 * that is absent gives an empty result without an error, while one that can't be used gives an
 * empty result with its mistakes in the error list. Entries with mistakes stay in the result, so a
 * caller has to consult the error list before relying on it.
 */
#include "game/content/LookContent.h"

#include "game/content/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace game {

namespace fs = std::filesystem;

// Zones count from 0, so lists of 3 and 5 colours give 4. The size is cast before subtracting: an
// empty list then yields -1, which loses to the starting 0, instead of wrapping round.
int LookContent::HighestZone() const {
  int highest = 0;
  for (const auto& z : zones) highest = std::max(highest, static_cast<int>(z.colors.size()) - 1);
  return highest;
}

const std::vector<std::string>& ZoneableMaterials() {
  static const std::vector<std::string> names = {"Sand",  "Foliage",       "Trunk", "Rock",     "Buoy",
                                                 "BuoyAlternate", "Curb", "CurbAlternate", "RoadSide", "StartPad"};
  return names;
}

namespace {

constexpr size_t kMaxThemes = 64;
constexpr size_t kMaxZones = 32;

std::vector<ColourThemeData> ReadThemes(JsonReader& r) {
  std::vector<ColourThemeData> out;
  auto entries = r.ObjectArray("themes");
  if (entries.empty()) r.Error("themes", "at least one colour theme is needed");
  if (entries.size() > kMaxThemes) r.Error("themes", fmt::format("{} themes; at most {}", entries.size(), kMaxThemes));
  for (auto& t : entries) {
    ColourThemeData theme;
    theme.name = t.String("name", "");
    // Presence is tested separately because the reads below fall back to white, which would hide a
    // forgotten colour.
    for (const char* key : {"sky", "fog", "water"})
      if (!t.Has(key)) t.Error(key, "a theme needs its sky, fog and water colours");
    theme.sky = t.ColorValue("sky", engine::Color::White());
    theme.fog = t.ColorValue("fog", engine::Color::White());
    theme.water = t.ColorValue("water", engine::Color::White());
    t.Finish();
    out.push_back(std::move(theme));
  }
  return out;
}

std::vector<ZoneMaterialData> ReadZones(JsonReader& r) {
  std::vector<ZoneMaterialData> out;
  std::set<std::string> seen;
  for (auto& z : r.ObjectArray("zones")) {
    ZoneMaterialData zone;
    zone.material = z.Choice("material", "", ZoneableMaterials());
    if (!z.Has("material")) z.Error("material", "a zone entry names the material it recolours");
    // A missing material reads as an empty name and is left out of the set, so two nameless
    // entries are not also reported as repeats.
    if (!zone.material.empty() && !seen.insert(zone.material).second)
      z.Error("material", fmt::format("'{}' is recoloured twice", zone.material));
    if (const nlohmann::json* colors = z.Raw("colors"); colors && colors->is_array()) {
      if (colors->empty() || colors->size() > kMaxZones)
        z.Error("colors", fmt::format("1 to {} colours, one per zone", kMaxZones));
      // Reading stops at the limit: a list of 40 gets one error for its length and its first 32
      // colours are still read.
      for (size_t i = 0; i < colors->size() && i < kMaxZones; ++i) {
        // A colour that can't be read is skipped, so later ones move down a place; positions match
        // zones only when no error was reported.
        if (auto c = JsonReader::ParseColor((*colors)[i])) zone.colors.push_back(*c);
        else z.Error(fmt::format("colors[{}]", i), "expected a colour such as \"#rrggbb\"");
      }
    } else {
      z.Error("colors", "a list of colours, one per zone");
    }
    z.Finish();
    out.push_back(std::move(zone));
  }
  return out;
}

}  // namespace

LookContent LoadLookContent(const fs::path& root, const std::function<std::string(const fs::path&)>& display,
                            ContentErrors& errors) {
  LookContent out;
  const fs::path file = root / "looks" / "themes.json";
  // Passing an error code keeps the check from throwing; a check that fails counts as no file.
  std::error_code missing;
  if (!fs::exists(file, missing)) return out;  // the world keeps the palette's colours
  auto json = JsonReader::LoadFile(file, display(file), errors);
  if (!json) return out;
  JsonReader r(*json, display(file), "", errors);
  if (!r.IsObject()) {
    errors.Add(display(file), "", "must be an object with \"themes\"");
    return out;
  }
  out.themes = ReadThemes(r);
  out.zones = ReadZones(r);
  r.Finish();
  return out;
}

}  // namespace game
