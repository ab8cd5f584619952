#pragma once
// Warns about a launcher (jump ramp, jump button) whose landing lies past the
// road's end: the chain would fly off the road and lose the run. The flight
// is estimated from the tuning and the run speed the level's speed pads leave
// at the launcher.
#include "game/content/ContentErrors.h"

namespace game {

class GameConfigs;
struct LevelData;

void CheckLauncherLandings(const LevelData& level, const GameConfigs& configs, ContentErrors& report);

}  // namespace game
