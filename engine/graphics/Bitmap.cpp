/*
 * Pixel reads and writes share one step that turns (x, y) into a byte offset and throws for a
 * pixel outside the image, before the buffer is touched.
 */
#include "engine/graphics/Bitmap.h"

#include <stdexcept>

namespace engine {
namespace {
size_t Offset(const Bitmap& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) throw std::out_of_range("pixel outside the image");
  // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
}
}  // namespace

Rgba8 Bitmap::At(int x, int y) const {
  const size_t o = Offset(*this, x, y);
  return {rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]};
}

void Bitmap::Set(int x, int y, Rgba8 c) {
  const size_t o = Offset(*this, x, y);
  rgba[o] = c.r;
  rgba[o + 1] = c.g;
  rgba[o + 2] = c.b;
  rgba[o + 3] = c.a;
}

}  // namespace engine
