/*
 * Computes two grey textures pixel by pixel and marks each changed once its last pixel is written.
 * The ripples mix layers of wrapped noise into a near-white value; the checker takes its shade
 * from pixel position alone.
 */
#include "game/art/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {
void Put(engine::Texture& t, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  auto& px = t.MutablePixels();
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.Width()) + static_cast<size_t>(x)) * 4;
  px[i] = r;
  px[i + 1] = g;
  px[i + 2] = b;
  px[i + 3] = 255;
}

// Smooth noise on a `cells` x `cells` lattice that wraps around, so it tiles.
float TilingNoise(float u, float v, int cells, uint32_t seed) {
  // The double modulo folds lattice coordinates, negative ones too, into 0 to cells - 1, so column
  // cells equals column 0 and opposite edges match. The hash's low 16 bits become a value from 0
  // to 1.
  auto lattice = [&](int x, int y) {
    uint32_t h = static_cast<uint32_t>((x % cells + cells) % cells) * 73856093u ^
                 static_cast<uint32_t>((y % cells + cells) % cells) * 19349663u ^ seed * 83492791u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return static_cast<float>((h ^ (h >> 15)) & 0xffff) / 65535.0f;
  };
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Easing flattens the slope at the lattice points, where straight blending would show creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * fx;
  const float b = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

}  // namespace

engine::TexturePtr MakeRippleTexture(int size) {
  auto t = std::make_shared<engine::Texture>("Ripples", size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      // Broad swells, and thin bright crests where two noise layers cross mid-way.
      const float swell = 0.6f * TilingNoise(u, v, 4, 1) + 0.4f * TilingNoise(u, v, 8, 2);
      // This is 1 where the noise is 0.5 and 0 at both extremes. The 12th power below thins it to
      // a line: 0.9 becomes about 0.28, and 0.5 almost nothing.
      const float ridge = 1.0f - std::abs(2.0f * TilingNoise(u, v, 6, 3) - 1.0f);
      const float crest = std::pow(ridge, 12.0f) * (0.4f + 0.6f * swell);
      const float value = 0.88f + 0.07f * swell + 0.1f * crest;
      // The sum can reach 1.05, which without the cap would round to 268 and wrap to 12 in a byte.
      const auto c = static_cast<uint8_t>(std::lround(std::min(value, 1.0f) * 255.0f));
      Put(*t, x, y, c, c, c);
    }
  t->MarkChanged();
  return t;
}

engine::TexturePtr MakeCheckerTexture(int columns, int rows, int squarePixels) {
  auto t = std::make_shared<engine::Texture>("Checker", columns * squarePixels, rows * squarePixels);
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      // Integer division numbers the squares, so squarePixels must be above zero.
      const bool dark = ((x / squarePixels) + (y / squarePixels)) % 2 == 0;
      const uint8_t c = dark ? 38 : 250;
      Put(*t, x, y, c, c, c);
    }
  t->SetRepeat(true);
  t->SetFilter(engine::TextureFilter::Pattern);  // sharp squares: filtered so they do not shimmer
  t->MarkChanged();
  return t;
}

}  // namespace game
