#pragma once
// An axis-aligned rectangle: x, y is the bottom-left corner (y up).
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool IsEmpty() const { return !(width > 0) || !(height > 0); }
  // The overlap; empty when they do not overlap.
  Rect Intersect(const Rect& o) const {
    const Vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    const Vec2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
    return FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
