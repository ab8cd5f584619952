#pragma once
// An RGBA picture with 8 bits per channel, rows from the top down as in image
// files (a screenshot is flipped into this order).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  // y counts rows from the top.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
};

}  // namespace engine
