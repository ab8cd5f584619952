#pragma once
// How a surface looks. Materials are shared: every renderer that holds the
// same material changes with it (colour themes, zones and scrolling arrows
// rely on that).
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

enum class Shading { Lit, Unlit, Transparent };

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::White()) : name_(std::move(name)), color_(color) {}

  const std::string& Name() const { return name_; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  const TexturePtr& MainTexture() const { return mainTexture_; }
  void SetMainTexture(TexturePtr t) { mainTexture_ = std::move(t); }
  Vec2 TextureOffset() const { return textureOffset_; }
  void SetTextureOffset(Vec2 o) { textureOffset_ = o; }
  Vec2 TextureScale() const { return textureScale_; }
  void SetTextureScale(Vec2 s) { textureScale_ = s; }
  Color Emission() const { return emission_; }
  void SetEmission(Color c) { emission_ = c; }
  Shading GetShading() const { return shading_; }
  void SetShading(Shading s) { shading_ = s; }
  // Lit shading: strength (0 = matte) and tightness of the highlight.
  float Specular() const { return specular_; }
  void SetSpecular(float strength) { specular_ = strength; }
  float Shininess() const { return shininess_; }
  void SetShininess(float exponent) { shininess_ = exponent; }
  // Lit shading: how much more of the ambient light reaches a surface facing
  // up than one facing down, 0-1: 0 the same all round, 1 none from below.
  // Higher gives a prop form where the sun leaves it in shade.
  float Hemisphere() const { return hemisphere_; }
  void SetHemisphere(float share) { hemisphere_ = Clamp01(share); }
  // Lit shading: light along the outline, strongest where the surface turns
  // away from the camera, tinted by the surface's colour; black for none. It
  // lifts a dark shape off what lies behind it.
  Color Rim() const { return rim_; }
  void SetRim(Color c) { rim_ = c; }
  // Lit shading worked out at the mesh's vertices and blended across each
  // triangle rather than per pixel: far cheaper to shade, and alike on large
  // surfaces with enough vertices for their highlight (the sea, the road).
  bool LightPerVertex() const { return lightPerVertex_; }
  void SetLightPerVertex(bool on) { lightPerVertex_ = on; }
  // Both sides of each triangle are drawn (flat decals, water, leaves).
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool on) { doubleSided_ = on; }
  // Transparent surfaces of one colour and opacity blend to the same result
  // in any order (blob shadows on the ground): they are drawn together, right
  // after the opaque ones, instead of sorted back to front among the rest.
  bool OrderFree() const { return orderFree_; }
  void SetOrderFree(bool on) { orderFree_ = on; }
  // With shadows on: whether opaque surfaces of this material cast shadows
  // from the sun and whether lit ones show shadows cast on them. Large flat
  // ground (a road, the sea) casts none; surfaces seen from far only may
  // receive none, which saves their pixels the lookup.
  bool CastsShadows() const { return castsShadows_; }
  void SetCastsShadows(bool on) { castsShadows_ = on; }
  bool ReceivesShadows() const { return receivesShadows_; }
  void SetReceivesShadows(bool on) { receivesShadows_ = on; }
  // A fake shadow (a dark blob on the ground) that is drawn only while real
  // shadows are off.
  bool ShadowStandIn() const { return shadowStandIn_; }
  void SetShadowStandIn(bool on) { shadowStandIn_ = on; }

  // Named properties, for designer data that addresses them by name. The
  // names "_BaseColor" and "_MainTex" map onto the main colour and texture,
  // and so do the extra names given here (a water material may call its
  // colour "_WaterColor"); other names are stored but not drawn.
  void SetMainColorName(std::string property);
  void SetMainTextureName(std::string property);
  void SetColor(const std::string& property, Color c);
  Color GetColor(const std::string& property) const;
  bool HasColor(const std::string& property) const;
  void SetTexture(const std::string& property, TexturePtr t);
  TexturePtr GetTexture(const std::string& property) const;

 private:
  bool IsMainColor(const std::string& property) const;
  bool IsMainTexture(const std::string& property) const;

  std::string name_;
  Color color_;
  Color emission_ = Color::Black();
  TexturePtr mainTexture_;
  Vec2 textureOffset_{0, 0};
  Vec2 textureScale_{1, 1};
  Shading shading_ = Shading::Lit;
  float specular_ = 0.15f;
  float shininess_ = 24.0f;
  float hemisphere_ = 0.4f;
  Color rim_ = Color::Black();
  bool doubleSided_ = false;
  bool lightPerVertex_ = false;
  bool orderFree_ = false;
  bool castsShadows_ = true;
  bool receivesShadows_ = true;
  bool shadowStandIn_ = false;
  std::string mainColorName_;
  std::string mainTextureName_;
  std::map<std::string, Color> colors_;
  std::map<std::string, TexturePtr> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
