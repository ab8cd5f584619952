#include "game/content/PieceKinds.h"

#include "game/content/WiringKinds.h"

namespace game {
namespace {

using nlohmann::json;

ParamSpec Flt(std::string name, double def, double min, double max) {
  return {std::move(name), ParamType::Float, def, min, max, {}};
}
ParamSpec Int(std::string name, int def, int min, int max) {
  return {std::move(name), ParamType::Int, def, static_cast<double>(min), static_cast<double>(max), {}};
}
ParamSpec Choice(std::string name, std::string def, std::vector<std::string> choices) {
  return {std::move(name), ParamType::Choice, std::move(def), 0, 0, std::move(choices)};
}
ParamSpec Bool(std::string name, bool def) { return {std::move(name), ParamType::Bool, def, 0, 0, {}}; }

std::vector<PieceKind> MakeKinds() {
  return {
      {"collectable", "Collectable", "a loose battery; the chain grows by one", {}},
      {"gem", "Gem", "a gem that flies to the coin counter as one coin", {}},
      {"key", "Key", "a key that flies to the key counter; three keys open the chest room", {}},
      {"slicer",
       "Slicer",
       "a blade that destroys the first battery it meets",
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
       {Int("sockets", 3, 1, 12), Flt("spacing", 1.8, 0.8, 10)}},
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
  };
}

}  // namespace

const std::vector<PieceKind>& PieceKinds() {
  static const std::vector<PieceKind> kinds = [] {
    std::vector<PieceKind> all = MakeKinds();
    for (PieceKind& k : WiringPieceKinds()) all.push_back(std::move(k));
    return all;
  }();
  return kinds;
}

const PieceKind* FindPieceKind(const std::string& name) {
  for (const auto& k : PieceKinds())
    if (k.name == name) return &k;
  return nullptr;
}

const std::vector<std::string>& FinishKinds() {
  static const std::vector<std::string> kinds = {"plain", "bulb"};
  return kinds;
}

}  // namespace game
