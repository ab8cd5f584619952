#include "engine/render/ScenePass.h"

#include "engine/graphics/RenderSettings.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

constexpr GLuint kInstanceModel = 4;  // four vec4 columns: 4-7

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;  // xy scale, zw offset
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // The inverse transpose of rotation times scale, without inverting:
  // exact unless a parent's non-uniform scale shears its child.
  vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                     dot(iModel[2].xyz, iModel[2].xyz));
  vNormal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-20)));
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;   // start, end, density
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 albedo = uColor * vColor * texture(uTexture, vUv);
  vec3 toCamera = uCameraPosition - vWorldPosition;
  float distance = length(toCamera);
  vec3 rgb = albedo.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    // Surfaces facing up catch a little more of the sky.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 h = normalize(l + toCamera / max(distance, 1e-4));
    float highlight = diffuse > 0.0 ? uSpecular * pow(max(dot(n, h), 0.0), uShininess) : 0.0;
    rgb = albedo.rgb * (ambient + uLightColor * diffuse) + uLightColor * highlight;
  }
  rgb += uEmission;
  if (uFogMode != 0) {
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    else f = exp(-pow(uFogParams.z * distance, 2.0));
    rgb = mix(uFogColor, rgb, f);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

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

}  // namespace

ScenePass::ScenePass() : program_("scene", kVertexShader, kFragmentShader) {
  glGenBuffers(1, &instanceBuffer_);
  const GLuint p = program_.Handle();
  u_.viewProjection = glGetUniformLocation(p, "uViewProjection");
  u_.cameraPosition = glGetUniformLocation(p, "uCameraPosition");
  u_.lightDirection = glGetUniformLocation(p, "uLightDirection");
  u_.lightColor = glGetUniformLocation(p, "uLightColor");
  u_.ambient = glGetUniformLocation(p, "uAmbient");
  u_.fogColor = glGetUniformLocation(p, "uFogColor");
  u_.fogParams = glGetUniformLocation(p, "uFogParams");
  u_.fogMode = glGetUniformLocation(p, "uFogMode");
  u_.color = glGetUniformLocation(p, "uColor");
  u_.emission = glGetUniformLocation(p, "uEmission");
  u_.textureTransform = glGetUniformLocation(p, "uTextureTransform");
  u_.lit = glGetUniformLocation(p, "uLit");
  u_.specular = glGetUniformLocation(p, "uSpecular");
  u_.shininess = glGetUniformLocation(p, "uShininess");
  u_.texture = glGetUniformLocation(p, "uTexture");
}

ScenePass::~ScenePass() { glDeleteBuffers(1, &instanceBuffer_); }

void ScenePass::BindInstances(uint32_t firstInstance) const {
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint c = 0; c < 4; ++c) {
    const GLuint location = kInstanceModel + c;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    glVertexAttribDivisor(location, 1);
  }
}

int ScenePass::Draw(const RenderQueue& queue, const Mat4& viewProjection, const Vec3& cameraPosition,
                    const SceneLighting& lighting, const RenderSettings& settings, GpuMeshCache& meshes,
                    GpuTextureCache& textures, uint64_t frame) {
  if (queue.Batches().empty()) return 0;
  // Re-specifying the whole store each frame lets the driver hand out fresh memory.
  const auto& instances = queue.Instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  instanceCapacity_ = std::max(instanceCapacity_, instances.size());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                  instances.data());

  program_.Use();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(u_.cameraPosition, 1, &cameraPosition[0]);
  const Vec3 direction = Normalized(lighting.lightDirection);
  glUniform3fv(u_.lightDirection, 1, &direction[0]);
  glUniform3fv(u_.lightColor, 1, &lighting.lightColor[0]);
  const Vec3 ambient = Rgb(settings.ambientColor);
  glUniform3fv(u_.ambient, 1, &ambient[0]);
  const Vec3 fogColor = Rgb(settings.fogColor);
  glUniform3fv(u_.fogColor, 1, &fogColor[0]);
  glUniform3f(u_.fogParams, settings.fogStart, settings.fogEnd, settings.fogDensity);
  glUniform1i(u_.fogMode, FogModeIndex(settings));
  glUniform1i(u_.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Meshes wind their front faces clockwise as seen on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  int drawCalls = 0;
  bool blending = false;
  bool mirrored = false;
  const Material* current = nullptr;
  for (const DrawBatch& b : queue.Batches()) {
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
    if (b.material != current) {
      current = b.material;
      const Material& m = *b.material;
      const Color c = m.GetColor();
      glUniform4f(u_.color, c.r, c.g, c.b, c.a);
      const Color e = m.Emission();
      glUniform3f(u_.emission, e.r, e.g, e.b);
      const Vec2 scale = m.TextureScale(), offset = m.TextureOffset();
      glUniform4f(u_.textureTransform, scale.x, scale.y, offset.x, offset.y);
      glUniform1i(u_.lit, m.GetShading() == Shading::Unlit ? 0 : 1);
      glUniform1f(u_.specular, m.Specular());
      glUniform1f(u_.shininess, std::max(m.Shininess(), 1.0f));
      glBindTexture(GL_TEXTURE_2D, textures.Get(m.MainTexture().get(), frame));
      if (m.DoubleSided())
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
    }
    if (b.mirrored != mirrored) {
      mirrored = b.mirrored;
      glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
    glBindVertexArray(gpu->vao);
    BindInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++drawCalls;
  }
  glBindVertexArray(0);
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return drawCalls;
}

}  // namespace engine
