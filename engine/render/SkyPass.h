#pragma once
// The sky behind the world: the background colour overhead fading into the
// fog colour at the horizon. Drawn after the opaque world at the far depth
// with the depth test on, so only the pixels nothing covers are shaded, and
// only above the horizon: the frame is cleared to the horizon's colour.
#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class SkyPass {
 public:
  // Throws std::runtime_error when the shader does not build.
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // `inverseViewProjection` of the camera, with its eye at the origin (the
  // sky is infinitely far: only directions matter).
  void Draw(const Mat4& inverseViewProjection, Color overhead, Color horizon);

 private:
  ShaderProgram program_;
  GLint inverseViewProjection_ = -1, overhead_ = -1, horizon_ = -1, bottom_ = -1;
  GLuint vao_ = 0;
};

// Where on screen (NDC y) the sky starts: no direction below it looks up.
// 1 when the sky is out of view.
float SkyBottom(const Mat4& inverseViewProjection);

// The sky's colour for a view direction; the shader computes the same.
Color SkyColor(const Vec3& direction, Color overhead, Color horizon);

}  // namespace engine
