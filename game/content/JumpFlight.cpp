#include "game/content/JumpFlight.h"

#include "engine/time/Clock.h"
#include "game/content/GameConfigs.h"

#include <algorithm>
#include <cmath>

namespace game {

JumpFlight EstimateJumpFlight(const GameConfigs& configs, float power, float height, float speed) {
  const float step = engine::Time::FixedDeltaTime();
  const float rise = power * step / kBatteryMass;
  const float fall = configs.Gravity() + kBatteryDownForce / kBatteryMass;
  JumpFlight flight;
  flight.rise = rise;
  flight.fall = fall;
  if (fall <= 0) return flight;
  // Up from the launch height and back down to the road: h + v t - g t^2 / 2 = 0.
  flight.seconds = (rise + std::sqrt(rise * rise + 2 * fall * std::max(0.0f, height))) / fall;
  flight.distance = speed * flight.seconds;
  flight.apex = rise * rise / (2 * fall);
  return flight;
}

}  // namespace game
