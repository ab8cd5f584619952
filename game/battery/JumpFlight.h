#pragma once
// How far a launch carries the first battery along the road: a jump is a
// force over one physics step (velocity gain = power x step / mass), then
// gravity and the battery's own down force pull it back while the chain runs
// on at its speed. For the content check, which warns about launchers whose
// landing lies past the road's end.
namespace game {

class GameConfigs;

struct JumpFlight {
  float seconds = 0;   // in the air
  float distance = 0;  // along the road, from the launch to the landing
  float apex = 0;      // greatest height above the launch
  float rise = 0;      // upward speed at the launch
  float fall = 0;      // downward acceleration in the air
};

// From `height` above the road, at `speed` along it.
JumpFlight EstimateJumpFlight(const GameConfigs& configs, float power, float height, float speed);

}  // namespace game
