#include "engine/render/SkyPass.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A band from the horizon (NDC y uBottom) to the top of the screen at the
// far depth. Below the horizon the sky is its horizon colour, which the frame
// is cleared to, so only the band needs shading. Directions to points on the
// far plane are linear across the screen, so the vertices work them out and
// the pixels only normalise.
const char* kVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform float uBottom;
out vec3 vDirection;
void main() {
  vec2 ndc = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : uBottom);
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

// How far up a screen edge (NDC x = `x`) the horizon lies: -1 when the
// whole edge looks up, 1 when none of it does.
float HorizonAt(const Mat4& inverseViewProjection, float x) {
  // The far plane's points at the edge's bottom and top; a direction looks up
  // where y / w > 0.
  const Vec4 a = inverseViewProjection * Vec4(x, -1, 1, 1), b = inverseViewProjection * Vec4(x, 1, 1, 1);
  if (a.y / a.w >= 0) return -1.0f;
  if (b.y / b.w <= 0) return 1.0f;
  // Along the edge y is linear in the far point and w keeps its sign, so the
  // horizon is where the far point's y crosses zero.
  if (std::abs(b.y - a.y) < 1e-12f) return -1.0f;
  return std::clamp(-1.0f + 2.0f * (-a.y) / (b.y - a.y), -1.0f, 1.0f);
}

}  // namespace

float SkyBottom(const Mat4& inverseViewProjection) {
  // The horizon is a straight line on screen: its lower end is on an edge.
  return std::min(HorizonAt(inverseViewProjection, -1.0f), HorizonAt(inverseViewProjection, 1.0f));
}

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
  bottom_ = program_.Uniform("uBottom");
  glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() { glDeleteVertexArrays(1, &vao_); }

void SkyPass::Draw(const Mat4& inverseViewProjection, Color overhead, Color horizon) {
  const float bottom = SkyBottom(inverseViewProjection);
  if (bottom >= 1.0f) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.Use();
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverseViewProjection[0][0]);
  glUniform3f(overhead_, overhead.r, overhead.g, overhead.b);
  glUniform3f(horizon_, horizon.r, horizon.g, horizon.b);
  glUniform1f(bottom_, bottom);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
