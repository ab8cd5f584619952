#pragma once
// A large mesh cut into square tiles across the ground (x and z), so the
// renderer can leave out the tiles nobody sees instead of submitting the
// whole mesh every frame. Each triangle goes to the tile under its centre;
// vertices are copied as they are, so the tiles together draw exactly what
// the whole did.
#include "engine/graphics/Mesh.h"

#include <vector>

namespace engine {

// The tiles in no particular order, each with the same sub-meshes as
// `mesh` (some may be empty), so the same materials fit. A tile size of 0
// or less gives the whole mesh as one tile.
std::vector<MeshPtr> CutIntoTiles(const Mesh& mesh, float tileSize);

}  // namespace engine
