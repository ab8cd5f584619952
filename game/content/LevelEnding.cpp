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
  // Measured with the built-in player: both take the chain in through the end
  // gate wherever it comes to rest, however long it is; a plain finish ends
  // even at the road's very end, while a bulb finish with less than 3 units of
  // run-out keeps its batteries bouncing in the converter for ever.
  static const std::map<std::string, FinishRoom> rooms = {
      {"plain", {0, 0}},
      {"bulb", {3.0f, 0}},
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
