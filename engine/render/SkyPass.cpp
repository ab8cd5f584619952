#include "engine/render/SkyPass.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One triangle over the whole screen at the far depth. Directions to points
// on the far plane are linear across the screen, so the vertices work them
// out and the pixels only normalise.
const char* kVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uOverhead;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float up = max(normalize(vDirection).y, 0.0);
  fragColor = vec4(mix(uHorizon, uOverhead, 1.0 - exp(-6.0 * up)), 1.0);
}
)";

}  // namespace

Color SkyColor(const Vec3& direction, Color overhead, Color horizon) {
  const float up = std::max(Normalized(direction).y, 0.0f);
  const float t = 1.0f - std::exp(-6.0f * up);
  return {horizon.r + (overhead.r - horizon.r) * t, horizon.g + (overhead.g - horizon.g) * t,
          horizon.b + (overhead.b - horizon.b) * t, 1.0f};
}

SkyPass::SkyPass() : program_("sky", kVertexShader, kFragmentShader) {
  inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
  overhead_ = program_.Uniform("uOverhead");
  horizon_ = program_.Uniform("uHorizon");
  glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(const Mat4& inverseViewProjection, Color overhead, Color horizon) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.Use();
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverseViewProjection[0][0]);
  glUniform3f(overhead_, overhead.r, overhead.g, overhead.b);
  glUniform3f(horizon_, horizon.r, horizon.g, horizon.b);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
