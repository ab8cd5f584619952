#pragma once
// How far a launch carries the first battery along the road: a jump is a
// force over one physics step (velocity gain = power x step / mass), then
// gravity and the battery's own down force pull it back while the chain runs
// on at its speed. For the content check, which warns about launchers whose
// landing lies past the road's end.
namespace game {

class GameConfigs;

// The battery's body and the run's speeds that the flight rests on, shared
// with the chain (BatteryPrefab.h, BatteryContainer.h).
// Jump strengths are forces over one physics step: velocity gain = power x 0.02 / mass.
// At this mass the shipped ramp power 5 launches at 8 units/s (a hop of about 1.5 units).
inline constexpr float kBatteryMass = 0.0125f;
// Keeps the first battery on the road after a jump without flattening the hop.
inline constexpr float kBatteryDownForce = 0.06f;
// The slow-down pad's speed, whatever the level's forward speed.
inline constexpr float kSlowPadSpeed = 23.0f;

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
