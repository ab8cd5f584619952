#pragma once
// The world's shader, built per combination of the features a material, a
// mesh and the frame use (lit or not, textured, a highlight, a rim light, two-sided,
// vertex colours, shadows received, fog mode).
// A software rasteriser runs both sides of a branch on a uniform, so one
// shader that chooses at run time would pay for every feature on every
// pixel; each variant holds only the code its surfaces need and computes the
// same colours.
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Material;

struct ShaderFeatures {
  bool lit = true;
  bool textured = false;
  bool specular = false;
  bool rim = false;
  bool doubleSided = false;
  bool vertexColors = true;
  bool shadowed = false;  // looks up the sun's shadow map (lit surfaces only)
  bool softShadows = false;  // four lookups rather than one
  bool vertexLight = false;  // lit per vertex; the pixels only blend, look up the shadow and fog
  int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared

  static ShaderFeatures Of(const Material& material, bool hasTexture, int fogMode, bool shadows = false,
                           bool softShadows = false);
  uint32_t Key() const;
};

struct SceneProgram {
  explicit SceneProgram(const ShaderFeatures& features);

  ShaderProgram program;
  struct {
    GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fogParams;
    GLint color, emission, textureTransform, specular, shininess, texture, hemisphere, rim;
    GLint shadowMatrix, shadowParams, shadowMap, shadowStrength, shadowSpread;
  } u{};
  // The frame whose view, light and fog this program holds.
  uint64_t frame = 0;
};

class SceneShaders {
 public:
  // Builds the variant on first use. Throws std::runtime_error when it does not compile.
  SceneProgram& For(const ShaderFeatures& features);
  size_t VariantCount() const { return programs_.size(); }

 private:
  std::unordered_map<uint32_t, std::unique_ptr<SceneProgram>> programs_;
};

}  // namespace engine
