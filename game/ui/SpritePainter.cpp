/*
 * Rasterises shapes on the CPU into a buffer of float colours and turns the result into a sprite.
 * A fill visits each texel, asks the distance function about its centre, converts the answer to a
 * coverage and passes it to Blend, which lays the colour over what earlier fills left there. Call
 * order is therefore layer order, back to front. Finish comes last and copies the buffer out as
 * four bytes per texel.
 */
#include "game/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

using engine::Color;
using engine::Vec2;

namespace sdf {

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // q is measured from the corner of the box shrunk by the radius. At the centre of a 10 by 10
  // half size with radius 2, q is (-8, -8), so the result is 0 - 8 - 2 = -10, the distance to the
  // nearest side.
  const Vec2 q = glm::abs(p - centre) - half + Vec2{radius, radius};
  return glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  // Clamping h to the ends gives the round caps; a and b must differ, since their squared length
  // is the divisor.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Distance to the nearest edge, negative when inside (winding-independent).
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge that a horizontal ray crosses flips the state, so concave outlines work too. The
    // half-open test on y counts a corner shared by two edges once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

}  // namespace sdf

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), Color(1, 1, 1, 0)) {}

void SpritePainter::Blend(int x, int y, Color c, float coverage) {
  Color& d = pixels_[static_cast<size_t>(y * width_ + x)];
  const float a = c.a * coverage;
  if (a <= 0) return;
  if (!painted_ || d.a <= 0) {
    // Transparent texels take the colour of what is painted next to them, so
    // filtering at the edges does not bleed white into coloured shapes.
    d = {c.r, c.g, c.b, a + d.a * (1 - a)};
    return;
  }
  // Colours are not premultiplied, so the mix is divided by the new alpha. White at 0.5 over black
  // at 0.5 gives alpha 0.75 and a red of 0.5 / 0.75 = 0.67.
  const float out = a + d.a * (1 - a);
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

void SpritePainter::Fill(const Sdf& shape, Color color) { FillVertical(shape, color, color); }

void SpritePainter::FillVertical(const Sdf& shape, Color top, Color bottom) {
  for (int y = 0; y < height_; ++y) {
    const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
    const Color c{engine::Lerp(top.r, bottom.r, t), engine::Lerp(top.g, bottom.g, t),
                  engine::Lerp(top.b, bottom.b, t), engine::Lerp(top.a, bottom.a, t)};
    for (int x = 0; x < width_; ++x) {
      const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // The edge is a ramp one texel wide: a distance of 0 covers half, -0.5 or less covers fully.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, c, coverage);
    }
  }
  painted_ = true;
}

void SpritePainter::FillRadialGlow(Color color, float power) {
  const Vec2 centre{static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
  const float radius = std::min(centre.x, centre.y);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float r = glm::length(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre) / radius;
      const float k = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), power);
      if (k > 0) Blend(x, y, color, k);
    }
  painted_ = true;
}

engine::Sprite SpritePainter::Finish(std::string name) const {
  // The texture is made before name is moved into the sprite below.
  auto texture = std::make_shared<engine::Texture>(name, width_, height_);
  texture->SetRepeat(false);
  auto& bytes = texture->MutablePixels();
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    bytes[i * 4 + 0] = byte(pixels_[i].r);
    bytes[i * 4 + 1] = byte(pixels_[i].g);
    bytes[i * 4 + 2] = byte(pixels_[i].b);
    bytes[i * 4 + 3] = byte(pixels_[i].a);
  }
  texture->MarkChanged();
  engine::Sprite sprite;
  sprite.texture = std::move(texture);
  sprite.name = std::move(name);
  return sprite;
}

}  // namespace game
