#include "game/content/LauncherCheck.h"

#include "game/content/JumpFlight.h"
#include "game/content/LevelData.h"
#include "game/content/GameConfigs.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

// The run speed at `at`: the last speed pad before it decides, else the level's forward speed.
float SpeedAt(const LevelData& level, const GameConfigs& configs, float at) {
  const PieceData* last = nullptr;
  for (const PieceData& p : level.pieces)
    if (p.kind == "speed-pad" && p.at < at && (!last || p.at >= last->at)) last = &p;
  if (!last) return configs.ForwardSpeed();
  return last->settings.String("direction") == "up" ? configs.FastForwardSpeedValue() : kSlowPadSpeed;
}

}  // namespace

void CheckLauncherLandings(const LevelData& level, const GameConfigs& configs, std::vector<ContentError>& warnings) {
  const float roadEnd = level.PolylineLength();
  for (const PieceData& p : level.pieces) {
    float power = 0, launchAt = p.at, height = 0;
    if (p.kind == "jump-ramp") {
      // The battery leaves the ramp's top edge.
      power = configs.JumpPower();
      launchAt += p.settings.Float("length");
      height = p.settings.Float("height");
    } else if (p.kind == "jump-button") {
      power = configs.ButtonJumpPower();
    } else {
      continue;
    }
    const JumpFlight flight = EstimateJumpFlight(configs, power, height, SpeedAt(level, configs, p.at));
    const float landing = launchAt + flight.distance;
    if (landing <= roadEnd) continue;
    warnings.push_back({level.file, p.entry,
                        fmt::format("its jump lands about {:.0f} units along the road, past the road's end at {:.0f}: "
                                    "the chain flies off the road and the run is lost",
                                    landing, roadEnd)});
  }
}

}  // namespace game
