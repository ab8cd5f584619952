#pragma once
// What one frame draws, gathered from the scene without touching GL: the
// visible sub-meshes of every active renderer of the current runtime,
// opaque ones grouped by material and mesh (one instanced draw per group),
// then order-free transparent ones grouped the same way, then the other
// transparent ones from back to front.
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

class DrawnPoses;
class MeshRenderer;

// Per-object data the vertex shader reads.
struct InstanceData {
  float model[16];
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  uint32_t subMesh = 0;
  const Material* material = nullptr;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
  bool transparent = false;
  // Negative scale turns the winding around, so such objects batch apart.
  bool mirrored = false;
  // Squared distance from the camera to the first instance.
  float nearest = 0;
};

class RenderQueue {
 public:
  // `viewProjection` culls against the view volume; `cameraPosition` orders
  // transparent items. `pixelsPerUnit` (pixels of screen height that one unit
  // spans at distance one) picks meshes' lighter versions by their size on
  // screen; 0 draws every mesh in full. With `realShadows` the materials that
  // stand in for shadows are left out. With `poses` each renderer is drawn
  // where they say (between the physics steps), else where it is. Things
  // wholly farther than `fogEnd` (0: no such distance) are fog colour only,
  // the colour behind them, and are left out like those outside the view.
  void Build(const std::vector<MeshRenderer*>& renderers, const Mat4& viewProjection, const Vec3& cameraPosition,
             float pixelsPerUnit = 0, bool realShadows = false, DrawnPoses* poses = nullptr, float fogEnd = 0);

  const std::vector<DrawBatch>& Batches() const { return batches_; }
  const std::vector<InstanceData>& Instances() const { return instances_; }
  // Each instance's distance from the camera. Inside an opaque batch they
  // rise, so the instances within a distance are a batch's first ones.
  const std::vector<float>& InstanceDistances() const { return distances_; }
  // How near each instance's bounding sphere comes to the camera: none of
  // the instance is nearer than this.
  const std::vector<float>& InstanceNearDistances() const { return nearDistances_; }
  // The opaque batches come first: Batches()[0, OpaqueBatchCount()).
  size_t OpaqueBatchCount() const { return opaqueBatches_; }
  // Objects left out because they lie outside the view or past the fog.
  int CulledCount() const { return culled_; }
  // Objects drawn with a lighter version of their mesh.
  int LighterCount() const { return lighter_; }

 private:
  struct Item {
    const Mesh* mesh;
    uint32_t subMesh;
    const Material* material;
    const Mat4* model;
    float sortKey;  // squared distance to the camera
    float radius;   // of the bounding sphere, in world units
    bool mirrored;
  };
  std::vector<Item> opaque_, orderFree_, transparent_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
  std::vector<float> distances_;
  std::vector<float> nearDistances_;
  int culled_ = 0;
  int lighter_ = 0;
  size_t opaqueBatches_ = 0;

  void Emit(const std::vector<Item>& items, bool transparent);
};

}  // namespace engine
