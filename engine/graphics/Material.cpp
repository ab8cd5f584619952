#include "engine/graphics/Material.h"

namespace engine {

void Material::SetColor(const std::string& property, Color c) {
  if (property == "_BaseColor" || property == "_Color") {
    color_ = c;
  } else {
    colors_[property] = c;
  }
}

Color Material::GetColor(const std::string& property) const {
  if (property == "_BaseColor" || property == "_Color") return color_;
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasColor(const std::string& property) const {
  return property == "_BaseColor" || property == "_Color" || colors_.count(property) > 0;
}

void Material::SetTexture(const std::string& property, TexturePtr t) {
  if (property == "_MainTex" || property == "_BaseMap") {
    mainTexture_ = std::move(t);
  } else {
    textures_[property] = std::move(t);
  }
}

TexturePtr Material::GetTexture(const std::string& property) const {
  if (property == "_MainTex" || property == "_BaseMap") return mainTexture_;
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
