#pragma once
// Draws a RenderQueue: one directional light plus ambient, per-pixel Lambert
// with a Blinn highlight, distance fog, textures with offset and scale;
// opaque batches first, then transparent ones blended without depth writes.
#include "engine/core/Math.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct RenderSettings;

struct SceneLighting {
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  Vec3 lightColor{0, 0, 0};       // colour times intensity; black without a light
};

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Returns the number of draw calls made.
  int Draw(const RenderQueue& queue, const Mat4& viewProjection, const Vec3& cameraPosition,
           const SceneLighting& lighting, const RenderSettings& settings, GpuMeshCache& meshes,
           GpuTextureCache& textures, uint64_t frame);

 private:
  void BindInstances(uint32_t firstInstance) const;

  ShaderProgram program_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  struct {
    GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fogParams, fogMode;
    GLint color, emission, textureTransform, lit, specular, shininess, texture;
  } u_{};
};

}  // namespace engine
