/*
 * Reads the leaderboard's names and flags and the map's stations, checking each as it goes.
 * LoadCollectionContent calls the three readers in turn, giving each the path to open, the path to
 * show in messages and the same ContentErrors. A mistake inside an entry is recorded and reading
 * goes on, with the flawed entry kept in the result. The caller must therefore look at the errors
 * before using what comes back.
 */
#include "game/content/CollectionContent.h"

#include "game/content/JsonReader.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestName = 24;  // fits a leaderboard row

// Returns the whole text; the loop only checks it line by line. A missing or unreadable file gives
// nullopt, while one with bad lines is still returned beside its errors. Blank lines are accepted
// as long as some line holds something.
std::optional<std::string> ReadNames(const fs::path& path, const std::string& shown, ContentErrors& errors) {
  if (std::error_code ec; !fs::exists(path, ec)) {
    errors.Add(shown, "", "is missing: the leaderboard needs its names file");
    return std::nullopt;
  }
  auto text = JsonReader::ReadText(path, shown, errors);
  if (!text) return std::nullopt;
  std::string names = std::move(*text);
  // One name per line feed; a last line feed ends the last name rather than adding an empty one.
  if (!names.empty() && names.back() == '\n') names.pop_back();
  bool any = false;
  size_t line = 1, from = 0;
  // For "Ann\nBob" the first pass finds the line feed at 3, takes "Ann" and moves `from` to 4; the
  // second finds none, takes the rest and stops.
  for (;;) {
    const size_t end = names.find('\n', from);
    std::string name = names.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!name.empty() && name.back() == '\r') errors.Add(shown, fmt::format("line {}", line), "ends in a carriage return; save the file with line feeds only");
    // Counts bytes, so a UTF-8 name with accents reaches the limit in fewer characters. A carriage
    // return counts too: 24 letters and a '\r' make 25 and give both errors.
    if (name.size() > kLongestName)
      errors.Add(shown, fmt::format("line {}", line), fmt::format("is longer than {} bytes", kLongestName));
    any = any || !name.empty();
    if (end == std::string::npos) break;
    from = end + 1;
    ++line;
  }
  if (!any) errors.Add(shown, "", "holds no name");
  return names;
}

std::vector<FlagData> ReadFlags(const fs::path& path, const std::string& shown, ContentErrors& errors) {
  std::vector<FlagData> flags;
  auto json = JsonReader::LoadFile(path, shown, errors);
  if (!json) return flags;
  JsonReader r(*json, shown, "", errors);
  if (!r.IsObject()) {
    errors.Add(shown, "", "must be an object with \"flags\"");
    return flags;
  }
  std::set<std::string> codes;
  std::vector<JsonReader> entries = r.ObjectArray("flags");
  for (JsonReader& e : entries) {
    FlagData f;
    f.code = e.String("code", "");
    // An empty code never enters the set, so two flags without one are both reported as missing,
    // not as duplicates.
    if (f.code.empty()) e.Error("code", "is missing");
    else if (!codes.insert(f.code).second) e.Error("code", fmt::format("'{}' is used twice", f.code));
    f.stripes = e.ColorArray("stripes");
    if (f.stripes.size() < 2 || f.stripes.size() > 5) e.Error("stripes", "needs 2 to 5 colours");
    f.horizontal = e.Choice("direction", "across", {"across", "down"}) == "across";
    e.Finish();
    flags.push_back(std::move(f));
  }
  r.Finish();
  if (entries.empty()) errors.Add(shown, "flags", "needs at least one flag");
  return flags;
}

std::vector<StationData> ReadStations(const fs::path& path, const std::string& shown, ContentErrors& errors) {
  std::vector<StationData> stations;
  auto json = JsonReader::LoadFile(path, shown, errors);
  if (!json) return stations;
  JsonReader r(*json, shown, "", errors);
  if (!r.IsObject()) {
    errors.Add(shown, "", "must be an object with \"stations\"");
    return stations;
  }
  std::set<std::string> keys;
  std::vector<JsonReader> entries = r.ObjectArray("stations");
  for (JsonReader& e : entries) {
    StationData s;
    s.name = e.String("name", "");
    if (s.name.empty()) e.Error("name", "is missing");
    // The prefix is 8 characters long, so "station-" alone fails and "station-a" is the shortest
    // that passes. Only well-formed keys are compared for duplicates.
    s.prefKey = e.String("key", "");
    // The key shares the save data with every other setting: keep it apart from them.
    if (s.prefKey.rfind("station-", 0) != 0 || s.prefKey.size() <= 8)
      e.Error("key", "must start with \"station-\" and name the station");
    else if (!keys.insert(s.prefKey).second)
      e.Error("key", fmt::format("'{}' is used twice", s.prefKey));
    s.price = e.Int("price", 0, 0, 1000000);
    s.at = e.Vector2("at", {0, 0});
    // The limit holds for each axis by itself and includes 40: (40, -40) passes, (0, 40.5) does
    // not.
    if (std::abs(s.at.x) > 40 || std::abs(s.at.y) > 40) e.Error("at", "must lie within 40 units of the map's centre");
    s.color = e.ColorValue("color", {0.95f, 0.55f, 0.2f, 1});
    static const std::map<std::string, StationLook> kLooks{{"depot", StationLook::Depot}, {"works", StationLook::Works},
                                                           {"yard", StationLook::Yard},   {"tower", StationLook::Tower},
                                                           {"peak", StationLook::Peak}};
    const std::string look = e.String("look", "depot");
    // An unknown look is reported and leaves the station at Depot, the default in StationData.
    if (auto it = kLooks.find(look); it != kLooks.end())
      s.look = it->second;
    else
      e.Error("look", fmt::format("'{}' is not a station look: depot, works, yard, tower or peak", look));
    e.Finish();
    stations.push_back(std::move(s));
  }
  r.Finish();
  if (entries.empty()) errors.Add(shown, "stations", "needs at least one station");
  return stations;
}

}  // namespace

CollectionContent LoadCollectionContent(const fs::path& root,
                                        const std::function<std::string(const fs::path&)>& display,
                                        ContentErrors& errors) {
  CollectionContent out;
  const fs::path names = root / "leaderboard" / "names.txt";
  out.names = ReadNames(names, display(names), errors);
  const fs::path flags = root / "leaderboard" / "flags.json";
  out.flags = ReadFlags(flags, display(flags), errors);
  const fs::path stations = root / "map" / "stations.json";
  out.stations = ReadStations(stations, display(stations), errors);
  return out;
}

}  // namespace game
