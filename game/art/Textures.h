#pragma once
// Small textures drawn in code, so the game ships no image files for them.
#include "engine/graphics/Texture.h"

namespace game {

// Soft light ripples on an almost white ground, tiling seamlessly; the
// water's colour tints it.
engine::TexturePtr MakeRippleTexture(int size = 128);
// Black and white squares, `columns` by `rows`.
engine::TexturePtr MakeCheckerTexture(int columns, int rows, int squarePixels = 16);

}  // namespace game
