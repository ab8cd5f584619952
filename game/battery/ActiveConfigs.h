#pragma once
// The tuning asset for code without a reference of its own: the one the
// scene's GameConfigsHandler publishes, or a fresh asset's defaults when the
// scene has none (a piece looked at on its own, a tool).
namespace game {

class GameConfigs;

const GameConfigs& ActiveConfigs();

}  // namespace game
