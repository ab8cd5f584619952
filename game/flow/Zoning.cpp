/*
 * Applies one zone index to a whole set of materials. SetZoningByIndex clamps the index to Max()
 * and hands it to each element, which looks up its own texture and colour. Elements may have lists
 * of different lengths, so the lookups have to handle an index past their end.
 */
#include "game/flow/Zoning.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace game {

engine::TexturePtr MaterialProps::GetTextureByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(textures.size())) return nullptr;
  return textures[static_cast<size_t>(index)];
}

engine::Color MaterialProps::GetColorByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(colors.size())) return engine::Color::White();
  return colors[static_cast<size_t>(index)];
}

void ZoneElement::SetMaterialTexture(int index) const {
  if (!material) return;
  // A missing texture leaves the material's present one in place, while a missing colour sets
  // white.
  if (engine::TexturePtr t = materialProps.GetTextureByIndex(index); t && materialProps.textureChangeIsActive)
    material->SetTexture(textureId, std::move(t));
  if (materialProps.colorChangeIsActive) material->SetColor(colorId, materialProps.GetColorByIndex(index));
}

int Zoning::Max() const {
  int highest = 0;
  for (const ZoneElement& e : elements) {
    // An empty list gives -1 and cannot lower the result; 3 textures and 5 colours give 4.
    highest = std::max(highest, static_cast<int>(e.materialProps.textures.size()) - 1);
    highest = std::max(highest, static_cast<int>(e.materialProps.colors.size()) - 1);
  }
  return highest;
}

void Zoning::SetZoningByIndex(int index) {
  const int zone = std::clamp(index, 0, Max());
  for (const ZoneElement& e : elements) e.SetMaterialTexture(zone);
}

void Zoning::SelectRandomZoning() { SetZoningByIndex(engine::Random::Global().Range(0, Max() + 1)); }

}  // namespace game
