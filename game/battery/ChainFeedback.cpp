/*
 * Forwards the chain's effect and coin requests to one shared set of replaceable functions. Each
 * static call looks up its hook at the moment of the call, so a newly assigned hook takes effect
 * from the next request.
 */
#include "game/battery/ChainFeedback.h"

namespace game {

ChainFeedback& ChainFeedback::Hooks() {
  // Created on first use, so hooks can be assigned at any point in start-up.
  static ChainFeedback hooks;
  return hooks;
}

// Assigning a fresh object empties every hook together, including ones added to the struct later.
void ChainFeedback::Reset() { Hooks() = ChainFeedback{}; }

void ChainFeedback::SpawnExplodeFX(const engine::Vec3& position) {
  // The test matters because calling an empty std::function throws.
  if (auto& f = Hooks().spawnExplodeFX) f(position);
}

void ChainFeedback::SpawnSocketFX(const engine::Vec3& origin, const engine::Quat& rotation, engine::SceneObject& parent,
                                  float delay, float zPos) {
  if (auto& f = Hooks().spawnSocketFX) f(origin, rotation, parent, delay, zPos);
}

void ChainFeedback::SpawnCollectFX(const engine::Vec3& origin, const engine::Quat& rotation,
                                   engine::SceneObject& parent) {
  if (auto& f = Hooks().spawnCollectFX) f(origin, rotation, parent);
}

void ChainFeedback::SpawnGemCannonFX(const engine::Vec3& position) {
  if (auto& f = Hooks().spawnGemCannonFX) f(position);
}

void ChainFeedback::AddCoins(const engine::Vec3& position, int amount) {
  if (auto& f = Hooks().addCoins) f(position, amount);
}

}  // namespace game
