#pragma once
// The game's table of physics layers. Batteries of the chain live on
// "Battery" (number 6), which does not collide with itself: the chain's
// batteries pass through one another. A battery plugged into a track socket
// moves to layer 0.
namespace engine {
class LayerTable;
}

namespace game {

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kBattery = 6;
inline constexpr int kWall = 7;
inline constexpr int kTurnWall = 8;
inline constexpr int kRamp = 9;
inline constexpr int kRoad = 10;
inline constexpr int kStation = 11;
inline constexpr int kWheelPiece = 12;
}  // namespace layers

// Names the layers above in the runtime's table.
void RegisterProjectLayers(engine::LayerTable& table);

}  // namespace game
