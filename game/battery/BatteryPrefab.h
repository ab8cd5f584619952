#pragma once
// The pool item "Battery": one battery of the chain, lying sideways (its
// axis along local x) with its pivot on the ground under its centre.
#include "engine/scene/Prefab.h"
#include "game/content/JumpFlight.h"  // kBatteryMass, kBatteryDownForce

namespace game {

inline constexpr const char* kBatteryPrefabName = "Battery";

inline constexpr float kBatteryRadius = 0.25f;
inline constexpr float kBatteryLength = 1.0f;

engine::Prefab MakeBatteryPrefab();

}  // namespace game
