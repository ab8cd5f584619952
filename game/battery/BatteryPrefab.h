#pragma once
// The pool item "Battery": one battery of the chain, lying sideways (its
// axis along local x) with its pivot on the ground under its centre.
#include "engine/scene/Prefab.h"

namespace game {

inline constexpr const char* kBatteryPrefabName = "Battery";

// Jump strengths are forces over one physics step: velocity gain = power x 0.02 / mass.
// At this mass the shipped ramp power 5 launches at 8 units/s (a hop of about 1.5 units).
inline constexpr float kBatteryMass = 0.0125f;
inline constexpr float kBatteryRadius = 0.25f;
inline constexpr float kBatteryLength = 1.0f;
// Keeps the first battery on the road after a jump without flattening the hop.
inline constexpr float kBatteryDownForce = 0.06f;

engine::Prefab MakeBatteryPrefab();

}  // namespace game
