/*
 * Resolves colours and textures by property name. Each access first asks whether the name means
 * the main value, which has a field of its own, and turns to the map only if not, so all names of
 * the main value read and write the same one.
 */
#include "engine/graphics/Material.h"

namespace engine {

bool Material::IsMainColor(const std::string& property) const {
  // Until an extra name is set, an empty property must not match it.
  return property == "_BaseColor" || property == "_Color" || (!mainColorName_.empty() && property == mainColorName_);
}

bool Material::IsMainTexture(const std::string& property) const {
  return property == "_MainTex" || property == "_BaseMap" ||
         (!mainTextureName_.empty() && property == mainTextureName_);
}

// A value already stored under the new name becomes the main one.
void Material::SetMainColorName(std::string property) {
  if (auto it = colors_.find(property); it != colors_.end()) {
    color_ = it->second;
    // From now on this name leads to color_, so an entry left in the map would be hidden.
    colors_.erase(it);
  }
  // The earlier extra name, if any, stops being an alias, and lookups under it go to the map.
  mainColorName_ = std::move(property);
}

void Material::SetMainTextureName(std::string property) {
  if (auto it = textures_.find(property); it != textures_.end()) {
    mainTexture_ = std::move(it->second);
    textures_.erase(it);
  }
  mainTextureName_ = std::move(property);
}

void Material::SetColor(const std::string& property, Color c) {
  if (IsMainColor(property)) {
    color_ = c;
  } else {
    colors_[property] = c;
  }
}

Color Material::GetColor(const std::string& property) const {
  if (IsMainColor(property)) return color_;
  auto it = colors_.find(property);
  // A missing colour reads as white; HasColor tells it from a stored white.
  return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasColor(const std::string& property) const {
  return IsMainColor(property) || colors_.count(property) > 0;
}

void Material::SetTexture(const std::string& property, TexturePtr t) {
  if (IsMainTexture(property)) {
    mainTexture_ = std::move(t);
  } else {
    textures_[property] = std::move(t);
  }
}

TexturePtr Material::GetTexture(const std::string& property) const {
  if (IsMainTexture(property)) return mainTexture_;
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
