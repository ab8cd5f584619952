#include "engine/render/ScenePass.h"

#include "engine/graphics/RenderSettings.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

int FogModeIndex(const RenderSettings& s) {
  if (!s.fog) return 0;
  switch (s.fogMode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    case FogMode::ExponentialSquared: return 3;
  }
  return 0;
}

// A software rasteriser starts on the frame's pixels only when it is
// flushed. Flushing every so many triangles lets it shade the first part of
// the frame on its threads while this thread prepares the rest.
constexpr int kFlushEveryTriangles = 16000;

// Shadows have faded out by the shadow distance, so an instance wholly past
// it looks the same without the lookup and skips its cost. A batch's
// instances run from near to far (by their centres): the count up to the
// last one that reaches into the distance.
uint32_t InstancesIntoShadows(const DrawBatch& b, const std::vector<float>& nearDistances, float shadowDistance) {
  for (uint32_t k = b.instanceCount; k > 0; --k)
    if (nearDistances[b.firstInstance + k - 1] < shadowDistance) return k;
  return 0;
}

}  // namespace

ScenePass::ScenePass() {
  // The most common variant now, so a shader that does not build fails here.
  ShaderFeatures common;
  common.specular = true;
  common.fogMode = 1;
  shaders_.For(common);
}

void ScenePass::SetFrameUniforms(SceneProgram& p, const FrameUniforms& f) {
  p.frame = f.frame;
  glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, &f.viewProjection[0][0]);
  glUniform3fv(p.u.cameraPosition, 1, &f.cameraPosition[0]);
  const Vec3 direction = Normalized(f.lighting.lightDirection);
  glUniform3fv(p.u.lightDirection, 1, &direction[0]);
  glUniform3fv(p.u.lightColor, 1, &f.lighting.lightColor[0]);
  const Vec3 ambient = Rgb(f.settings.ambientColor);
  glUniform3fv(p.u.ambient, 1, &ambient[0]);
  const Vec3 fogColor = Rgb(f.settings.fogColor);
  glUniform3fv(p.u.fogColor, 1, &fogColor[0]);
  glUniform3f(p.u.fogParams, f.settings.fogStart, f.settings.fogEnd, f.settings.fogDensity);
  glUniform1i(p.u.texture, 0);
  const SceneLighting& l = f.lighting;
  if (l.shadowMap && p.u.shadowMap >= 0) {
    glUniformMatrix4fv(p.u.shadowMatrix, 1, GL_FALSE, &l.shadowMatrix[0][0]);
    // Fades out over the last fifth of the distance, so the map's edge never shows.
    const float fadeLength = std::max(0.2f * l.shadowDistance, 1e-3f);
    glUniform3f(p.u.shadowParams, 1.5f * l.shadowTexel, l.shadowDistance, 1.0f / fadeLength);
    glUniform1i(p.u.shadowMap, 1);
    glUniform1f(p.u.shadowStrength, l.shadowStrength);
    glUniform1f(p.u.shadowSpread, l.shadowMapSize > 0 ? 1.0f / static_cast<float>(l.shadowMapSize) : 0.0f);
  }
}

void ScenePass::SetMaterial(SceneProgram& p, const Material& m, GpuTextureCache& textures, uint64_t frame) {
  const Color c = m.GetColor();
  glUniform4f(p.u.color, c.r, c.g, c.b, c.a);
  const Color e = m.Emission();
  glUniform3f(p.u.emission, e.r, e.g, e.b);
  const Vec2 scale = m.TextureScale(), offset = m.TextureOffset();
  glUniform4f(p.u.textureTransform, scale.x, scale.y, offset.x, offset.y);
  glUniform1f(p.u.specular, m.Specular());
  glUniform1f(p.u.shininess, std::max(m.Shininess(), 1.0f));
  glUniform1f(p.u.hemisphere, m.Hemisphere());
  if (p.u.rim >= 0) {
    const Color rim = m.Rim();
    glUniform3f(p.u.rim, rim.r, rim.g, rim.b);
  }
  if (const Texture* texture = m.MainTexture().get()) glBindTexture(GL_TEXTURE_2D, textures.Get(texture, frame));
  if (m.DoubleSided())
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

PassStats ScenePass::Draw(const RenderQueue& queue, const InstanceBuffer& instances, const Mat4& viewProjection,
                          const Vec3& cameraPosition, const SceneLighting& lighting, const RenderSettings& settings,
                          GpuMeshCache& meshes, GpuTextureCache& textures, uint64_t frame, BatchRange range) {
  PassStats stats;
  const std::vector<DrawBatch>& batches = queue.Batches();
  range.end = std::min(range.end, batches.size());
  if (range.first >= range.end) return stats;
  const FrameUniforms frameUniforms{viewProjection, cameraPosition, lighting, settings, frame};
  const int fogMode = FogModeIndex(settings);
  const bool shadows = lighting.shadowMap != 0;
  if (shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowMap);
  }
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Meshes wind their front faces clockwise as seen on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  int sinceFlush = 0;
  bool blending = false;
  bool mirrored = false;
  const Material* current = nullptr;
  uint32_t currentKey = 0;
  const SceneProgram* program = nullptr;
  const std::vector<float>& nearDistances = queue.InstanceNearDistances();
  // Draws instances [first, first + count) of `b` with or without the shadow lookup.
  const auto drawPart = [&](const DrawBatch& b, const GpuMesh& gpu, const SubMesh& sub, bool shadowed, uint32_t first,
                            uint32_t count) {
    const Material& m = *b.material;
    ShaderFeatures features = ShaderFeatures::Of(m, m.MainTexture() != nullptr, fogMode, shadowed, settings.softShadows);
    // Meshes without colours of their own skip the colour the shader would interpolate.
    features.vertexColors = !b.mesh->Colors().empty();
    const uint32_t key = features.Key();
    if (b.material != current || key != currentKey) {
      SceneProgram& p = shaders_.For(features);
      const bool sameMaterial = b.material == current && &p == program;
      current = b.material;
      currentKey = key;
      if (&p != program) {
        program = &p;
        p.program.Use();
        if (p.frame != frame) SetFrameUniforms(p, frameUniforms);
      }
      if (!sameMaterial) SetMaterial(p, m, textures, frame);
    }
    glBindVertexArray(gpu.vao);
    instances.Bind(b.firstInstance + first);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    const int triangles = static_cast<int>(sub.indexCount / 3 * count);
    stats.triangles += triangles;
    sinceFlush += triangles;
  };
  for (size_t i = range.first; i < range.end; ++i) {
    const DrawBatch& b = batches[i];
    const GpuMesh* gpu = meshes.Get(*b.mesh, frame);
    if (!gpu || b.subMesh >= gpu->subMeshes.size()) continue;
    const SubMesh sub = gpu->subMeshes[b.subMesh];
    if (sub.indexCount == 0) continue;
    if (b.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    if (b.mirrored != mirrored) {
      mirrored = b.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    const bool receives = shadows && ShaderFeatures::Of(*b.material, false, 0, true).shadowed;
    const uint32_t shadowedCount = receives ? InstancesIntoShadows(b, nearDistances, lighting.shadowDistance) : 0;
    if (shadowedCount > 0) drawPart(b, *gpu, sub, true, 0, shadowedCount);
    if (shadowedCount < b.instanceCount)
      drawPart(b, *gpu, sub, false, shadowedCount, b.instanceCount - shadowedCount);
    if (sinceFlush >= kFlushEveryTriangles) {
      glFlush();
      sinceFlush = 0;
    }
  }
  glBindVertexArray(0);
  if (shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return stats;
}

}  // namespace engine
