#pragma once
// A picture for UI images: a texture, or a part of one (icons packed in a sheet).
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

#include <string>

namespace engine {

struct Sprite {
  TexturePtr texture;
  // Part of the texture in texels, from its first stored row (the top of an
  // image stored top row first); a zero size means the whole texture.
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;

  explicit operator bool() const { return texture != nullptr; }
  // Texture coordinates of the picture's top-left and bottom-right corners.
  Vec2 UvTopLeft() const;
  Vec2 UvBottomRight() const;
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
