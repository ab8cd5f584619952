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

#include <cstddef>
#include <cstdint>

namespace engine {

struct RenderSettings;

struct SceneLighting {
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  Vec3 lightColor{0, 0, 0};       // colour times intensity; black without a light
  // The sun's shadow map, when one was drawn this frame (see ShadowPass).
  GLuint shadowMap = 0;
  Mat4 shadowMatrix{1.0f};  // world to the map's texture coordinates and depth
  float shadowTexel = 0;     // one texel's width in world units
  float shadowDistance = 0;  // from the camera; shadows fade out before it
  float shadowStrength = 0;
  int shadowMapSize = 0;     // texels along each side
};

// Which of the queue's batches a call draws: [first, end).
struct BatchRange {
  size_t first = 0;
  size_t end = SIZE_MAX;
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
                 GpuMeshCache& meshes, GpuTextureCache& textures, uint64_t frame, BatchRange range = {});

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
