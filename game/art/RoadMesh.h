#pragma once
// The road's geometry, swept along a row of frames: the surface, its painted
// lines, striped curbs outside the surface, the slab's sides down to the
// water and closed ends; and the surface alone as a collision mesh.
#include "engine/graphics/Mesh.h"
#include "engine/physics/ColliderShape.h"
#include "game/art/LevelLook.h"

#include <memory>
#include <vector>

namespace game {

// One cross-section's place: distance along the road, centre, and the unit
// vectors to the right and up.
struct RoadFrame {
  float distance = 0;
  engine::Vec3 position{0, 0, 0};
  engine::Vec3 right{1, 0, 0};
  engine::Vec3 up{0, 1, 0};
};

// Sub-meshes of the road mesh, in material order.
enum RoadPart : size_t { kRoadSurface, kRoadLines, kRoadCurb, kRoadCurbAlternate, kRoadSide, kRoadPartCount };

struct RoadMeshes {
  engine::MeshPtr mesh;
  std::shared_ptr<engine::CollisionMesh> collision;  // the surface, in the same space
};

struct RoadStyle {
  float width = 6;
  bool centreLine = true;
};

// Needs at least two frames; with fewer the meshes are empty.
RoadMeshes MakeRoadMeshes(const std::vector<RoadFrame>& frames, const RoadStyle& style, const RoadShape& shape);

}  // namespace game
