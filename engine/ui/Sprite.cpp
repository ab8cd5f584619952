/*
 * Turns a sprite's texel rectangle into texture coordinates by dividing by the texture's size;
 * without a texture or a positive size the corners span 0 to 1.
 */
#include "engine/ui/Sprite.h"

namespace engine {

Vec2 Sprite::UvTopLeft() const {
  if (!texture || width <= 0 || height <= 0) return {0, 0};
  return {static_cast<float>(x) / static_cast<float>(texture->Width()),
          static_cast<float>(y) / static_cast<float>(texture->Height())};
}

Vec2 Sprite::UvBottomRight() const {
  if (!texture || width <= 0 || height <= 0) return {1, 1};
  // In a texture 256 wide, x 64 and width 32 end at 96/256 = 0.375.
  return {static_cast<float>(x + width) / static_cast<float>(texture->Width()),
          static_cast<float>(y + height) / static_cast<float>(texture->Height())};
}

}  // namespace engine
