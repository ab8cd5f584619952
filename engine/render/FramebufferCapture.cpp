/*
 * Copies the bound framebuffer's pixels into a Bitmap, flips the rows in place and sets alpha to
 * 255; a width or height of zero or less gives a default Bitmap.
 */
#include "engine/render/FramebufferCapture.h"

#include "engine/render/Gl.h"

#include <algorithm>
#include <cstring>

namespace engine {

Bitmap ReadFramebuffer(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  Bitmap image(width, height);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in: with height 5, rows 0 and 4 trade places, then 1 and 3, and
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = image.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  // The window is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace engine
