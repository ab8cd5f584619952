/*
 * Turns a list of renderers into draw batches and the per-instance arrays they index. Build tests
 * each renderer's bounding sphere, puts its drawable sub-meshes into one of three item lists by
 * material, orders the lists and hands them to Emit, which appends to the batch and instance
 * arrays. Each Build empties those arrays first, so results read from an earlier one no longer
 * hold.
 */
#include "engine/render/RenderQueue.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/DrawnPoses.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Planes = std::array<Vec4, 6>;

// The six planes of the view volume, pointing inwards (OpenGL clip space).
Planes FrustumPlanes(const Mat4& m) {
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // Dividing by the normal's length makes dot + w a distance in world units, which SphereVisible
  // compares with a radius.
  for (Vec4& plane : p) plane /= std::max(glm::length(Vec3(plane)), 1e-12f);
  return p;
}

// Conservative: a sphere just outside a corner of the volume can still pass, but one that reaches
// into it is not dropped.
bool SphereVisible(const Planes& planes, const Vec3& centre, float radius) {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

void FillInstance(InstanceData& out, const Mat4& model) {
  const float* m = &model[0][0];
  std::copy(m, m + 16, out.model);
}

}  // namespace

void RenderQueue::Build(const std::vector<MeshRenderer*>& renderers, const Mat4& viewProjection,
                        const Vec3& cameraPosition, float pixelsPerUnit, bool realShadows, DrawnPoses* poses,
                        float fogEnd) {
  opaque_.clear();
  orderFree_.clear();
  transparent_.clear();
  batches_.clear();
  instances_.clear();
  distances_.clear();
  nearDistances_.clear();
  culled_ = 0;
  lighter_ = 0;
  const Planes planes = FrustumPlanes(viewProjection);

  for (MeshRenderer* r : renderers) {
    if (r->SharedMaterials().empty()) continue;
    const MeshFilter* filter = r->Filter();
    if (!filter || !filter->SharedMesh()) continue;
    const Mesh& full = *filter->SharedMesh();
    if (full.Indices().empty()) continue;
    // Items keep this matrix's address, so it has to stay in place until Emit copies it at the end
    // of Build.
    const Mat4& model = poses ? poses->World(r->GetTransform()) : r->GetTransform().LocalToWorld();

    const Bounds& b = full.GetBounds();
    // The longest axis scales the radius, so the sphere still encloses a mesh stretched unevenly:
    // extents (3, 4, 0) under scale (1, 2, 1) give 5 * 2 = 10.
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const Vec3 centre = Vec3(model * Vec4(b.Center(), 1.0f));
    const float radius = glm::length(b.Extents()) * scale;
    const Vec3 toCamera = centre - cameraPosition;
    const float distance = glm::dot(toCamera, toCamera);
    // Even the sphere's nearest point must have reached the fog's end: with fogEnd 100 and radius
    // 5 the centre has to be 105 away, compared as 11025.
    const bool fogged = fogEnd > 0 && distance >= (fogEnd + radius) * (fogEnd + radius);
    if (fogged || !SphereVisible(planes, centre, radius)) {
      ++culled_;
      continue;
    }
    const Mesh* chosen = &full;
    if (pixelsPerUnit > 0 && full.Lighter()) {
      // Diameter on screen: radius 1 at distance 10 with 500 pixels per unit is 100 pixels. The
      // floor avoids a division by zero when the camera sits at the centre.
      const float pixels = 2.0f * radius * pixelsPerUnit / std::max(std::sqrt(distance), 1e-6f);
      chosen = &full.ForScreenSize(pixels);
      if (chosen != &full) ++lighter_;
    }
    const Mesh& mesh = *chosen;
    const bool mirrored = glm::determinant(Mat3(model)) < 0;
    for (uint32_t s = 0; s < static_cast<uint32_t>(mesh.SubMeshCount()); ++s) {
      const Material* material = r->MaterialFor(s);
      if (!material || (realShadows && material->ShadowStandIn())) continue;
      const Item item{&mesh, s, material, &model, distance, radius, mirrored};
      const bool transparent = material->GetShading() == Shading::Transparent;
      (!transparent ? opaque_ : material->OrderFree() ? orderFree_ : transparent_).push_back(item);
    }
  }

  // Opaque: group equal (material, mesh, sub-mesh), nearest first inside a
  // group so the depth test rejects hidden pixels before they are shaded.
  const auto grouped = [](const Item& a, const Item& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    if (a.mirrored != b.mirrored) return b.mirrored;
    return a.sortKey < b.sortKey;
  };
  std::sort(opaque_.begin(), opaque_.end(), grouped);
  std::sort(orderFree_.begin(), orderFree_.end(), grouped);
  // Transparent: far to near; equal neighbours still share a draw.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.sortKey > b.sortKey; });
  // Sorting the batches leaves the instances where they are, since each batch carries its own
  // firstInstance. It has to happen before transparent batches are appended, or they would mix
  // with the opaque ones.
  Emit(opaque_, false);
  // Batches nearest first as well: a road drawn after the things on it
  // shades only the pixels they leave uncovered.
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.nearest < b.nearest; });
  opaqueBatches_ = batches_.size();
  Emit(orderFree_, true);
  Emit(transparent_, true);
}

// Merges only neighbours, so the caller's sort decides the number of batches: transparent items of
// kinds A, B, A make three.
void RenderQueue::Emit(const std::vector<Item>& items, bool transparent) {
  for (const Item& item : items) {
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    if (!last || last->transparent != transparent || last->material != item.material || last->mesh != item.mesh ||
        last->subMesh != item.subMesh || last->mirrored != item.mirrored) {
      // Must come before the new instance is added, as firstInstance is the array's size at this
      // point.
      batches_.push_back({item.mesh, item.subMesh, item.material, static_cast<uint32_t>(instances_.size()), 0,
                          transparent, item.mirrored, item.sortKey});
      last = &batches_.back();
    }
    instances_.emplace_back();
    FillInstance(instances_.back(), *item.model);
    distances_.push_back(std::sqrt(item.sortKey));
    // Zero when the camera is inside the sphere.
    nearDistances_.push_back(std::max(distances_.back() - item.radius, 0.0f));
    ++last->instanceCount;
  }
}

}  // namespace engine
