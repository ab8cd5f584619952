#pragma once
// Zones: variants of a set of shared materials (their textures and colours),
// switched all at once by index or at random. Shared materials keep a zone
// until another is applied, on every level.
#include "engine/graphics/Material.h"
#include "engine/scene/DataAsset.h"

#include <string>
#include <vector>

namespace game {

struct MaterialProps {
  bool colorChangeIsActive = false;
  bool textureChangeIsActive = true;
  std::vector<engine::Color> colors;       // one per zone
  std::vector<engine::TexturePtr> textures;  // one per zone

  // None past the end.
  engine::TexturePtr GetTextureByIndex(int index) const;
  // Opaque white past the end.
  engine::Color GetColorByIndex(int index) const;
};

struct ZoneElement {
  std::string textureId = "Texture2D_7500B967";
  std::string colorId = "Color_1419722C";
  engine::MaterialPtr material;
  MaterialProps materialProps;

  void SetMaterialTexture(int index) const;
};

class Zoning : public engine::DataAsset {
 public:
  Zoning() : DataAsset("Zoning") {}

  std::vector<ZoneElement> elements;
  int selectedZoningIndex = 0;

  // The highest zone any element has a texture or colour for; at least 0.
  int Max() const;
  void Select() { SetZoningByIndex(selectedZoningIndex); }
  // Clamped to 0..Max().
  void SetZoningByIndex(int index);
  // Draws from the game's seeded source.
  void SelectRandomZoning();
};

}  // namespace game
