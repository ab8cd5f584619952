#pragma once
// Internal to engine/physics: which pairs of layers collide (all of them by default).
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::bullet {

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

  static bool Valid(int layer) { return layer >= 0 && layer < 32; }
  bool Collides(int a, int b) const {
    return Valid(a) && Valid(b) && ((rows_[static_cast<size_t>(a)] >> b) & 1u) != 0;
  }
  void Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    SetBit(a, b, collide);
    SetBit(b, a, collide);
  }

 private:
  void SetBit(int row, int column, bool on) {
    uint32_t& r = rows_[static_cast<size_t>(row)];
    r = on ? (r | (1u << column)) : (r & ~(1u << column));
  }
  std::array<uint32_t, 32> rows_;
};

}  // namespace engine::bullet
