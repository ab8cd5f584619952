// A mesh cut into ground tiles draws exactly what the whole did.
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/MeshTiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

using Triangle = std::array<float, 9>;

// Each sub-mesh's triangles as sorted corner positions, to compare as sets.
std::vector<std::vector<Triangle>> TrianglesBySubMesh(const std::vector<MeshPtr>& meshes, size_t subMeshes) {
  std::vector<std::vector<Triangle>> out(subMeshes);
  for (const MeshPtr& m : meshes) {
    EXPECT_EQ(m->SubMeshCount(), subMeshes);
    for (size_t s = 0; s < subMeshes; ++s) {
      const SubMesh sub = m->GetSubMesh(s);
      for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; i += 3) {
        Triangle t{};
        for (int k = 0; k < 3; ++k) {
          const Vec3& p = m->Positions()[m->Indices()[i + static_cast<uint32_t>(k)]];
          t[static_cast<size_t>(3 * k)] = p.x;
          t[static_cast<size_t>(3 * k + 1)] = p.y;
          t[static_cast<size_t>(3 * k + 2)] = p.z;
        }
        out[s].push_back(t);
      }
    }
  }
  for (auto& list : out) std::sort(list.begin(), list.end());
  return out;
}

TEST(MeshTiles, TilesTogetherHoldEveryTriangleOnceInItsSubMeshAndOnlyTheirOwnVertices) {
  // 40 by 40 in 8 by 8 cells, its index list split into two sub-meshes.
  const MeshPtr plane = MakePlane(40, 40, 8, 8);
  const auto half = static_cast<uint32_t>(plane->Indices().size() / 2);
  plane->SetSubMeshes({{0, half}, {half, half}});
  plane->MarkChanged();
  const auto whole = TrianglesBySubMesh({plane}, 2);

  struct Case {
    float tileSize;
    size_t tiles;
  };
  for (const Case c : {Case{10, 16}, Case{100, 4}, Case{0, 1}}) {
    SCOPED_TRACE(c.tileSize);
    const std::vector<MeshPtr> tiles = CutIntoTiles(*plane, c.tileSize);
    ASSERT_EQ(tiles.size(), c.tiles);
    EXPECT_EQ(TrianglesBySubMesh(tiles, 2), whole);
    for (const MeshPtr& tile : tiles) {
      ASSERT_TRUE(tile->IsValid());
      EXPECT_EQ(tile->Uvs().size(), tile->VertexCount());
      std::vector<bool> used(tile->VertexCount());
      for (uint32_t i : tile->Indices()) used[i] = true;
      EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; })) << "a vertex no triangle uses";
      if (c.tileSize > 0) {
        // Triangle centres in one tile: the bounds span at most a tile and a cell.
        EXPECT_LE(tile->GetBounds().Size().x, c.tileSize + 5.0f + 1e-3f);
        EXPECT_LE(tile->GetBounds().Size().z, c.tileSize + 5.0f + 1e-3f);
      }
    }
  }
}

}  // namespace
