#include "engine/render/ShadowPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

const char* kFragmentShader = R"(#version 330 core
void main() {}
)";

// Depth offsets against a surface shadowing itself: a constant part and one
// that grows with the slope as the sun sees it.
constexpr float kSlopeOffset = 2.0f, kConstantOffset = 2.0f;

}  // namespace

ShadowFit FitShadow(const ShadowView& view, float casterReach) {
  // The view volume's corners on its near and far planes, then the far ones
  // pulled in to the shadow distance along each edge.
  std::array<Vec3, 8> corners;
  const float depth = std::clamp(view.distance, view.nearClip, view.farClip);
  const float t = (depth - view.nearClip) / std::max(view.farClip - view.nearClip, 1e-6f);
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
    const Vec4 nearH = view.inverseViewProjection * Vec4(x, y, -1, 1);
    const Vec4 farH = view.inverseViewProjection * Vec4(x, y, 1, 1);
    const Vec3 nearP = Vec3(nearH) / nearH.w, farP = Vec3(farH) / farH.w;
    // Points along the edge are linear in view depth.
    corners[static_cast<size_t>(i)] = nearP;
    corners[static_cast<size_t>(i) + 4] = nearP + (farP - nearP) * t;
  }
  Vec3 centre{0, 0, 0};
  for (const Vec3& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // The stretch keeps its shape while the camera moves, so its radius stays
  // the same; rounding it up keeps it so against float noise.
  radius = std::ceil(radius * 4.0f) / 4.0f;

  const Vec3 direction = Normalized(view.lightDirection);
  const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Mat4 lightView = glm::lookAt(Vec3{0, 0, 0}, direction, up);
  Vec3 c = Vec3(lightView * Vec4(centre, 1));
  // In whole texels across the sun's view.
  const float texel = 2.0f * radius / static_cast<float>(std::max(view.mapSize, 1));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // The light view looks down -z: towards the sun is +z.
  const Mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                     -(c.z + radius + casterReach), -(c.z - radius));
  ShadowFit fit;
  fit.viewProjection = projection * lightView;
  fit.centre = centre;
  fit.radius = radius;
  return fit;
}

ShadowPass::ShadowPass() : program_("shadow", kVertexShader, kFragmentShader) {
  viewProjection_ = program_.Uniform("uViewProjection");
  glGenFramebuffers(1, &framebuffer_);
}

ShadowPass::~ShadowPass() {
  glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowPass::Resize(int size) {
  if (size == size_) return;
  size_ = size;
  if (!depth_) glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared in the sampler and filtered between four texels: soft edges in one lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
}

ShadowPass::Stats ShadowPass::Draw(const RenderQueue& queue, const InstanceBuffer& instances, const ShadowFit& fit,
                                   int mapSize, float casterDistance, GpuMeshCache& meshes, uint64_t frame) {
  Stats stats;
  const std::vector<float>& distances = queue.InstanceDistances();
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  Resize(std::clamp(mapSize, 64, 4096));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Both sides: flat decals and open shapes cast too.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kSlopeOffset, kConstantOffset);
  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &fit.viewProjection[0][0]);

  const float texelsPerUnit = static_cast<float>(size_) / (2.0f * std::max(fit.radius, 1e-3f));
  for (const DrawBatch& b : queue.Batches()) {
    if (b.transparent || !b.material->CastsShadows()) continue;
    // Far ones cast nowhere anyone sees a shadow.
    const auto first = distances.begin() + b.firstInstance;
    const auto count = std::upper_bound(first, first + b.instanceCount, casterDistance) - first;
    if (count == 0) continue;
    // The map's texels are coarser than the screen's pixels near the camera.
    const Mesh& mesh = b.mesh->ForScreenSize(2.0f * glm::length(b.mesh->GetBounds().Extents()) * texelsPerUnit);
    const GpuMesh* gpu = meshes.Get(mesh, frame);
    if (!gpu || b.subMesh >= gpu->subMeshes.size()) continue;
    const SubMesh sub = gpu->subMeshes[b.subMesh];
    if (sub.indexCount == 0) continue;
    glBindVertexArray(gpu->vao);
    instances.Bind(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(sub.indexCount / 3 * static_cast<uint32_t>(count));
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return stats;
}

}  // namespace engine
