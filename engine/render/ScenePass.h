#pragma once
// Draws a RenderQueue: one directional light plus ambient, per-pixel Lambert
// with a Blinn highlight, distance fog, textures with offset and scale;
// opaque batches first, then transparent ones blended without depth writes.
// The queue's instances come from an InstanceBuffer filled once per frame,
// so a pass drawing the same queue first (a shadow pass) can share it.
#include "engine/core/Math.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneShaders.h"

namespace engine {

struct RenderSettings;

struct SceneLighting {
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  Vec3 lightColor{0, 0, 0};       // colour times intensity; black without a light
};

struct PassStats {
  int drawCalls = 0;
  int triangles = 0;  // every instance counted
};

class ScenePass {
 public:
  // Throws std::runtime_error when the shader does not build.
  ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  PassStats Draw(const RenderQueue& queue, const InstanceBuffer& instances, const Mat4& viewProjection,
                 const Vec3& cameraPosition, const SceneLighting& lighting, const RenderSettings& settings,
                 GpuMeshCache& meshes, GpuTextureCache& textures, uint64_t frame);

  size_t ShaderVariants() const { return shaders_.VariantCount(); }

 private:
  struct FrameUniforms {
    const Mat4& viewProjection;
    const Vec3& cameraPosition;
    const SceneLighting& lighting;
    const RenderSettings& settings;
    uint64_t frame;
  };
  static void SetFrameUniforms(SceneProgram& p, const FrameUniforms& f);
  static void SetMaterial(SceneProgram& p, const Material& m, GpuTextureCache& textures, uint64_t frame);

  SceneShaders shaders_;
};

}  // namespace engine
