#include "game/content/LevelEnding.h"

#include "game/content/LevelData.h"

#include <fmt/format.h>

#include <map>

namespace game {

namespace {

// The same default as the level builder's: the finish line stands this far before the road's end.
constexpr float kDefaultRunOut = 45.0f;

}  // namespace

const FinishRoom* FindFinishRoom(const std::string& kind) {
  // Measured with the built-in player, with chains of 16 to 166 batteries: all
  // of them take in a chain of any length (the plain and bulb finishes through
  // the end gate wherever the chain comes to rest, the tower and the wheel by
  // sending on whatever their sockets leave over), so only their own parts
  // need room. A plain finish ends even at the road's very end; a bulb finish
  // with less than 3 units keeps its batteries bouncing in the converter, and a
  // tower with 16 units drops the jumping chain short of its bonus pad, for
  // ever. The crowd and the wheel were tried down to 6 units.
  static const std::map<std::string, FinishRoom> rooms = {
      {"plain", {0, 0}},
      {"bulb", {3.0f, 0}},
      {"mob", {6.0f, 0}},
      {"vertical", {19.0f, 0}},
      {"fortune", {6.0f, 0}},
  };
  auto it = rooms.find(kind);
  return it == rooms.end() ? nullptr : &it->second;
}

int LongestChain(const LevelData& level) {
  int batteries = 1;
  for (const PieceData& p : level.pieces) {
    if (p.kind == "collectable") ++batteries;
    if (p.kind == "battery-gate" && p.settings.String("type") != "decrease") batteries += p.settings.Int("value");
  }
  return batteries;
}

float FinishRunOut(const LevelData& level) {
  const float length = level.PolylineLength();
  return length - level.finish.at.value_or(std::max(0.0f, length - kDefaultRunOut));
}

std::optional<std::string> LevelEndingProblem(const LevelData& level) {
  const FinishRoom* room = FindFinishRoom(level.finish.kind);
  if (!room) return std::nullopt;
  const int chain = LongestChain(level);
  const float need = room->fixed + room->perBattery * static_cast<float>(chain);
  const float runOut = FinishRunOut(level);
  if (runOut + 1e-3f >= need) return std::nullopt;
  return fmt::format(
      "the run can't end: the {} finish has {:.1f} units of road after its line and needs {:.1f} to take in the "
      "chain (up to {} batteries on this level); move the finish back or lengthen the road",
      level.finish.kind, runOut, need, chain);
}

}  // namespace game
