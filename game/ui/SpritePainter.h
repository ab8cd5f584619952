#pragma once
// Paints small pictures for the UI in code: shapes given as signed distance
// functions (negative inside, in texels), filled with anti-aliased edges and
// laid over each other. The game ships no picture files; its icons, panels
// and rings come from here.
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

using Sdf = std::function<float(engine::Vec2)>;

namespace sdf {
float Circle(engine::Vec2 p, engine::Vec2 centre, float radius);
// A box of half size `half` with corners rounded by `radius`.
float RoundBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float radius);
// A line from a to b, `radius` thick on each side, with round caps.
float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius);
// A convex polygon, corners counter-clockwise (y down counts as clockwise too: any winding).
float Polygon(engine::Vec2 p, const std::vector<engine::Vec2>& corners);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
}  // namespace sdf

class SpritePainter {
 public:
  // Texels are addressed with y down, the way the picture is stored.
  SpritePainter(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Fill(const Sdf& shape, engine::Color color);
  // Colour from `top` at the first row to `bottom` at the last.
  void FillVertical(const Sdf& shape, engine::Color top, engine::Color bottom);
  // Alpha falling off from the centre (glows and soft sparks).
  void FillRadialGlow(engine::Color color, float power);

  engine::Sprite Finish(std::string name) const;

 private:
  void Blend(int x, int y, engine::Color c, float coverage);

  int width_, height_;
  std::vector<engine::Color> pixels_;
  bool painted_ = false;
};

}  // namespace game
