#pragma once
// The finish kinds' builders, "finish:plain" and "finish:bulb". They are
// called at the finish line with the length of road left after it.
#include "game/battery/ChainPieces.h"

namespace game {

void RegisterFinishPieces(const ChainPieceWiring& wiring);

// Where the batteries leave the chain, measured from the finish line: far
// enough before the road's end that the container, still riding the path,
// brings the last battery of a long chain there. Past the finish the chain
// crawls and bunches up: it needs about 0.3 units of road per battery beyond
// this point.
float EndColliderDistance(float roadLeft);
// The bulb finish's stage before its converter: room to weave through the bulbs, the rest kept for the chain.
float BulbZoneLength(float roadLeft);

}  // namespace game
