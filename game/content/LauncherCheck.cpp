/*
 * Walks a level's pieces, works out for each ramp or jump button where its flight comes down, and
 * warns when that lies past the road's end. Launch point, height and power come from the piece and
 * the configs, run speed from the speed pads before it, and the arc from EstimateJumpFlight. The
 * warning then says whether the run is won or lost, depending on the finish line.
 */
#include "game/content/LauncherCheck.h"

#include "game/content/JumpFlight.h"
#include "game/content/LevelData.h"
#include "game/content/GameConfigs.h"
#include "game/content/LevelEnding.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

// The run speed at `at`: the last speed pad before it decides, else the level's forward speed.
float SpeedAt(const LevelData& level, const GameConfigs& configs, float at) {
  const PieceData* last = nullptr;
  // Pads may be listed in any order, so the largest distance below `at` wins; on a tie the later
  // entry does.
  for (const PieceData& p : level.pieces)
    if (p.kind == "speed-pad" && p.at < at && (!last || p.at >= last->at)) last = &p;
  if (!last) return configs.ForwardSpeed();
  return last->settings.String("direction") == "up" ? configs.FastForwardSpeedValue() : kSlowPadSpeed;
}

}  // namespace

void CheckLauncherLandings(const LevelData& level, const GameConfigs& configs, ContentErrors& report) {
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
    const float speed = SpeedAt(level, configs, p.at);
    const JumpFlight flight = EstimateJumpFlight(configs, power, height, speed);
    const float landing = launchAt + flight.distance;
    if (landing <= roadEnd) continue;
    const std::string where =
        fmt::format("its jump lands about {:.0f} units along the road, past the road's end at {:.0f}", landing, roadEnd);
    // A line under the flight is crossed in the air: low enough, the run is won there.
    const float line = roadEnd - FinishRunOut(level);
    std::string outcome = "the chain flies off the road and the run is lost";
    if (line > launchAt && line < landing) {
      // Being strictly between launch and landing implies a positive flight distance, so `speed`
      // can't be zero here.
      const float t = (line - launchAt) / speed;
      const float above = height + flight.rise * t - 0.5f * flight.fall * t * t;
      outcome = above <= kFinishLineHeight
                    ? fmt::format("the chain crosses the finish line at {:.0f} in the air and the run is won, but it "
                                  "flies over the finish and falls past the road's end",
                                  line)
                    : fmt::format("the chain flies over the finish line at {:.0f}, too high for it, and off the road: "
                                  "the run is lost",
                                  line);
    }
    report.Warn(level.file, p.entry, where + ": " + outcome);
  }
}

}  // namespace game
