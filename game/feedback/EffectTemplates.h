#pragma once
// The pooled effects, as templates the pool copies: each copy is built with
// its own materials and plays its burst whenever it is handed out.
#include "engine/scene/Prefab.h"

namespace game::effects {

inline constexpr const char* kExplode = "ExplodeFX";
inline constexpr const char* kSocket = "SocketFX";
inline constexpr const char* kGemCannon = "GemCannonFX";
inline constexpr const char* kUpgrade = "UpgradeFX";
inline constexpr const char* kCelebration = "CelebrationFX";

// A battery destroyed: orange and yellow shards and a hot flash.
engine::Prefab Explosion();
// A battery plugged into a socket: quick electric sparks.
engine::Prefab SocketSpark();
// A multiplier gate: little gems popping up and tumbling down.
engine::Prefab GemCannon();
// An upgrade bought: a ring rising and widening with sparks going up.
engine::Prefab UpgradeBurst();
// A finish paid off: confetti in the game's colours thrown high over the finish, and a golden ring.
engine::Prefab Celebration();

}  // namespace game::effects
