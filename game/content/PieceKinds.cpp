/*
 * Holds the catalogue of track pieces and finishes, with the type, default and range of each
 * setting they accept. The tables are built on first use as function-local statics and handed out
 * by const reference, so references and pointers into them last for the rest of the run. The
 * pieces listed here come first and those of the wiring follow. Finishes keep their names and
 * their settings in separate functions, which must agree on the spelling. The fortune wheel's
 * prizes travel as plain text and have a parser of their own.
 */
#include "game/content/PieceKinds.h"

#include "game/content/WiringKinds.h"

#include <algorithm>

namespace game {
namespace {

using nlohmann::json;

// These helpers fill ParamSpec by position, so their values must keep the order of its fields:
// name, type, default, min, max, choices.
ParamSpec Flt(std::string name, double def, double min, double max) {
  return {std::move(name), ParamType::Float, def, min, max, {}};
}
// The default stays a whole number in the JSON value while the bounds become doubles. The casts
// are needed because brace initialization refuses an int variable where a double is expected.
ParamSpec Int(std::string name, int def, int min, int max) {
  return {std::move(name), ParamType::Int, def, static_cast<double>(min), static_cast<double>(max), {}};
}
// The range of 0 to 0 means nothing for a choice; the list of choices is what limits it. Each
// default in the tables here is one of its own choices.
ParamSpec Choice(std::string name, std::string def, std::vector<std::string> choices) {
  return {std::move(name), ParamType::Choice, std::move(def), 0, 0, std::move(choices)};
}
ParamSpec Bool(std::string name, bool def) { return {std::move(name), ParamType::Bool, def, 0, 0, {}}; }
ParamSpec Text(std::string name, std::string def) { return {std::move(name), ParamType::String, std::move(def), 0, 0, {}}; }

// A row gives name, tag, description and settings, then optionally the number of socket groups.
// Left out, that number stays 0; only the two socket roads set it, to 3 and 4.
std::vector<PieceKind> MakeKinds() {
  return {
      {"collectable", "Collectable", "a loose battery; the chain grows by one", {}},
      {"gem", "Gem", "a gem that flies to the coin counter as one coin", {}},
      {"key", "Key", "a key that flies to the key counter; three keys open the chest room", {}},
      {"slicer",
       "Slicer",
       "a blade that destroys the chain's head, and each next head, while the chain runs into it",
       {Flt("width", 1.2, 0.2, 12), Bool("spinning", true)}},
      {"battery-gate",
       "Untagged",
       "a gate that adds batteries to the chain or destroys the ones that pass",
       {Choice("type", "increase", {"increase", "decrease"}), Int("value", 1, 0, 500), Flt("width", 2.6, 0.5, 12)}},
      {"multiplier-gate",
       "Untagged",
       "a gate that adds its value to the level's coins for every battery passing it",
       {Int("value", 2, 0, 1000), Flt("width", 2.6, 0.5, 12)}},
      {"jump-ramp",
       "JumpRamp",
       "a ramp the first battery rides up and jumps from",
       {Flt("length", 4, 1, 30), Flt("height", 1, 0.1, 10), Flt("width", 4, 0.5, 12)}},
      {"jump-button", "JumpButton", "a pad that launches the first battery high", {Flt("width", 2, 0.5, 12)}},
      {"overpass", "Overpass", "a hop over a low bridge", {Flt("width", 6, 0.5, 12)}},
      {"turn", "Turn", "a sharp turn: steering pauses and the first battery slides to the centre line", {}},
      {"speed-pad",
       "IncreaseSpeed",
       "a pad that speeds the chain up or slows it down",
       {Choice("direction", "up", {"up", "down"}), Flt("width", 6, 0.5, 12)}},
      {"socket", "Socket", "a track socket that takes one battery", {}},
      {"fail-area", "Untagged", "water or a pit: a battery falling in loses the run", {Flt("length", 4, 0.5, 60), Flt("width", 8, 0.5, 30)}},
      {"wall",
       "Untagged",
       "a wall along the road side that keeps the first battery one unit away",
       {Choice("side", "left", {"left", "right"}), Flt("length", 10, 0.5, 200), Flt("offset", 3.2, 0.5, 20)}},
      {"toy",
       "Untagged",
       "a toy across the road: each first battery pushes it and plugs into its next socket; full, it shuts its lid "
       "and flies away",
       {Int("sockets", 4, 1, 30), Flt("width", 6, 1, 12)}},
      {"chain-toy",
       "ChainSocket",
       "a row of sockets along the road; once every socket holds a battery a spark runs up to its tower",
       {Int("sockets", 3, 1, 12), Flt("spacing", 1.8, 0.8, 10), Flt("towerDistance", 36, 0, 100)}},
      {"helicopter", "Untagged", "a toy helicopter beside the road that takes off when played", {}},
      {"battery-lights", "Untagged", "a board of four battery lights that light one after another when played", {}},
      {"socket-generator", "Untagged", "a humming generator beside the road, for show", {}},
      {"socket-road",
       "Untagged",
       "three groups of pieces placed across the road at -xPos, 0 and +xPos in a random order",
       {Flt("xPos", 3, 0.5, 10), Flt("length", 8, 1, 60)},
       3},
      {"socket-wide-road",
       "Untagged",
       "four groups of pieces placed across a wide road at -6, -2, 2 and 6 in a random order",
       {Flt("length", 8, 1, 60)},
       4},
      {"animated-trap",
       "Slicer",
       "a crusher sliding across the road and back without end; it destroys every head of the chain that runs into it",
       {Flt("range", 1.5, 0, 12), Flt("width", 1.4, 0.3, 6), Flt("seconds", 1.6, 0.2, 20)}},
      {"checkpoint",
       "Untagged",
       "a flag by the road: the first battery raises it once, with confetti and a short advertisement",
       {Choice("side", "right", {"left", "right"}), Flt("width", 6, 0.5, 12)}},
      {"ads-area",
       "Untagged",
       "a stretch under a video screen: the first battery to enter starts a video, once",
       {Flt("width", 6, 0.5, 12), Flt("length", 3, 0.5, 30)}},
  };
}

}  // namespace

const std::vector<PieceKind>& PieceKinds() {
  static const std::vector<PieceKind> kinds = [] {
    std::vector<PieceKind> all = MakeKinds();
    // The reference is not const so that each kind can be moved out of the temporary vector, which
    // lives until the loop ends.
    for (PieceKind& k : WiringPieceKinds()) all.push_back(std::move(k));
    return all;
  }();
  return kinds;
}

// Compares names exactly, case included, and gives null for an unknown one. The pointer leads into
// the static table, so the caller must not free it.
const PieceKind* FindPieceKind(const std::string& name) {
  for (const auto& k : PieceKinds())
    if (k.name == name) return &k;
  return nullptr;
}

const std::vector<std::string>& FinishKinds() {
  static const std::vector<std::string> kinds = {"plain", "bulb", "mob", "vertical", "fortune"};
  return kinds;
}

// The kinds "plain" and "bulb" take no settings and get the same empty list as an unknown name, so
// an empty result does not show that a kind is wrong.
const std::vector<ParamSpec>& FinishParams(const std::string& kind) {
  static const std::vector<ParamSpec> none;
  static const std::vector<ParamSpec> mob = {Int("crowd", 30, 1, 120), Int("gates", 3, 0, 6),
                                             Int("gateStep", 5, 1, 1000)};
  static const std::vector<ParamSpec> vertical = {Int("sockets", 12, 1, 60), Int("bonusCoins", 10, 0, 1000)};
  static const std::vector<ParamSpec> fortune = {Int("sockets", 10, 1, 40), Text("prizes", "2,5,1,10,3,1,4,2,6,3")};
  if (kind == "mob") return mob;
  if (kind == "vertical") return vertical;
  if (kind == "fortune") return fortune;
  return none;
}

// All or nothing: one bad item, too few or too many prizes make the whole result empty. "1,
// 2,5,10" gives four prizes, while "1,2,x,10" gives none.
std::vector<int> ParseWheelPrizes(const std::string& text) {
  std::vector<int> prizes;
  size_t at = 0;
  // The end itself counts as a position, so "1,2,3,4," leads to one more, empty item after the
  // last comma and is refused, as is an empty text.
  while (at <= text.size()) {
    // Without a further comma find returns npos, the largest size_t, so the minimum is the end of
    // the text.
    const size_t comma = std::min(text.find(',', at), text.size());
    std::string item = text.substr(at, comma - at);
    while (!item.empty() && item.front() == ' ') item.erase(item.begin());
    while (!item.empty() && item.back() == ' ') item.pop_back();
    // The limit of four characters keeps stoi from throwing on a huge number. Signs, decimal
    // points and inner spaces are refused as non-digits; leading zeros may pass, so "0100" reads
    // as 100.
    if (item.empty() || item.size() > 4 || item.find_first_not_of("0123456789") != std::string::npos) return {};
    const int value = std::stoi(item);
    if (value < 1 || value > kMaxWheelPrize) return {};
    prizes.push_back(value);
    // Checked after adding, so 16 prizes pass and the 17th refuses the list at once.
    if (prizes.size() > static_cast<size_t>(kMaxWheelPieces)) return {};
    at = comma + 1;
  }
  if (prizes.size() < static_cast<size_t>(kMinWheelPieces)) return {};
  return prizes;
}

}  // namespace game
