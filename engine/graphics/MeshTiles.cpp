/*
 * Sorts a mesh's triangles into grid cells and builds one new mesh per occupied cell, in two
 * passes. The first creates a tile at its cell's first triangle and collects renumbered indices
 * per sub-mesh. The second joins those lists into one index buffer with a range for each sub-mesh.
 * A mesh without triangles gives an empty result.
 */
#include "engine/graphics/MeshTiles.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace engine {

std::vector<MeshPtr> CutIntoTiles(const Mesh& mesh, float tileSize) {
  const std::vector<Vec3>& positions = mesh.Positions();
  const std::vector<uint32_t>& indices = mesh.Indices();
  const size_t subMeshes = mesh.SubMeshCount();

  struct Tile {
    MeshPtr mesh;
    std::vector<std::vector<uint32_t>> perSubMesh;
    std::vector<uint32_t> remap;  // source vertex to the tile's, kNone until copied
  };
  constexpr uint32_t kNone = UINT32_MAX;
  std::map<std::pair<long, long>, Tile> tiles;
  const auto copyVertex = [&](Tile& tile, uint32_t v) {
    uint32_t& copy = tile.remap[v];
    if (copy == kNone) {
      // Read before the push below, so it is the index the new vertex is about to get.
      copy = static_cast<uint32_t>(tile.mesh->VertexCount());
      tile.mesh->MutablePositions().push_back(positions[v]);
      if (!mesh.Normals().empty()) tile.mesh->MutableNormals().push_back(mesh.Normals()[v]);
      if (!mesh.Uvs().empty()) tile.mesh->MutableUvs().push_back(mesh.Uvs()[v]);
      if (!mesh.Colors().empty()) tile.mesh->MutableColors().push_back(mesh.Colors()[v]);
    }
    return copy;
  };

  for (size_t s = 0; s < subMeshes; ++s) {
    const SubMesh sub = mesh.GetSubMesh(s);
    for (uint32_t i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount; i += 3) {
      const Vec3 centre = (positions[indices[i]] + positions[indices[i + 1]] + positions[indices[i + 2]]) / 3.0f;
      // Floor keeps cells equal across zero: with size 10, -0.5 falls in cell -1 and 0.5 in cell
      // 0, where truncation would put both in 0.
      const auto cell = [&](float along) { return tileSize > 0 ? std::lround(std::floor(along / tileSize)) : 0L; };
      Tile& tile = tiles[{cell(centre.x), cell(centre.z)}];
      if (!tile.mesh) {
        tile.mesh = std::make_shared<Mesh>(mesh.Name() + " tile");
        tile.perSubMesh.resize(subMeshes);
        tile.remap.assign(positions.size(), kNone);
      }
      for (int k = 0; k < 3; ++k) tile.perSubMesh[s].push_back(copyVertex(tile, indices[i + static_cast<uint32_t>(k)]));
    }
  }

  std::vector<MeshPtr> out;
  for (auto& [key, tile] : tiles) {
    std::vector<SubMesh> ranges;
    std::vector<uint32_t>& all = tile.mesh->MutableIndices();
    for (const std::vector<uint32_t>& list : tile.perSubMesh) {
      // The start is taken before the append: lists of 6, 0 and 3 indices give (0, 6), (6, 0) and
      // (6, 3).
      ranges.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(list.size())});
      all.insert(all.end(), list.begin(), list.end());
    }
    tile.mesh->SetSubMeshes(std::move(ranges));
    tile.mesh->MarkChanged();
    out.push_back(std::move(tile.mesh));
  }
  return out;
}

}  // namespace engine
