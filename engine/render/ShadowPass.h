#pragma once
// The sun's shadow map: the depth of every shadow caster as the sun sees it,
// over a square around the part of the view nearest the camera (out to the
// shadow distance), which is where a shadow is big enough to read. The
// square is sized by that stretch's bounding sphere and moved in whole
// texels, so shadows stand still while the camera moves and turns.
//
// It draws the opaque batches of the frame's queue whose materials cast,
// from the same instance buffer as the scene pass, each with the lightest
// version of its mesh that still spans the texels it covers, and only the
// instances near enough to cast where shadows show.
#include "engine/core/Math.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

#include <cstdint>

namespace engine {

// A view stretch and the sun, all the fit needs.
struct ShadowView {
  Mat4 inverseViewProjection{1.0f};  // of the camera
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  float distance = 45.0f;          // from the camera, along its view
  int mapSize = 1024;
};

struct ShadowFit {
  Mat4 viewProjection{1.0f};  // world to the map's clip space
  Vec3 centre{0, 0, 0};
  float radius = 0;  // of the covered square's inscribed circle, in world units
};

// The sun's view of the stretch; the caster range reaches `casterReach`
// units towards the sun beyond the stretch, so tall things standing between
// the sun and the stretch still cast into it.
ShadowFit FitShadow(const ShadowView& view, float casterReach = 60.0f);

class ShadowPass {
 public:
  // Throws std::runtime_error when the shader does not build.
  ShadowPass();
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
  };
  // Fills the map from the instances nearer the camera than
  // `casterDistance`; leaves the viewport and program for the caller to set
  // again.
  Stats Draw(const RenderQueue& queue, const InstanceBuffer& instances, const ShadowFit& fit, int mapSize,
             float casterDistance, GpuMeshCache& meshes, uint64_t frame);

  GLuint DepthTexture() const { return depth_; }
  int MapSize() const { return size_; }

 private:
  void Resize(int size);

  ShaderProgram program_;
  GLint viewProjection_ = -1;
  GLuint framebuffer_ = 0, depth_ = 0;
  int size_ = 0;
};

}  // namespace engine
