#pragma once
// The range each tuning value of config/game-configs.json may take. Outside
// it the game would stall (a speed of 0 or less), skip its own checks (a
// battery spacing longer than the road) or wait for ever (durations of hours).
#include <string_view>

namespace game {

struct TuningRange {
  double min;
  double max;
};

// The range of the tuning value `name`; a generous one for names not listed.
TuningRange TuningRangeOf(std::string_view name);

}  // namespace game
