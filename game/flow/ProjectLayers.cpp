/*
 * Gives the project's layer numbers their names in the engine's layer table; it sets names only,
 * and collision rules are not touched here.
 */
#include "game/flow/ProjectLayers.h"

#include "engine/scene/Layers.h"

namespace game {

void RegisterProjectLayers(engine::LayerTable& table) {
  table.SetName(layers::kDefault, "Default");
  table.SetName(layers::kBattery, "Battery");
  table.SetName(layers::kWall, "Wall");
  table.SetName(layers::kTurnWall, "TurnWall");
  table.SetName(layers::kRamp, "Ramp");
  table.SetName(layers::kRoad, "Road");
  table.SetName(layers::kStation, "Station");
  table.SetName(layers::kWheelPiece, "WheelPiece");
}

}  // namespace game
