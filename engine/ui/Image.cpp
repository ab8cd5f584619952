#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuadWriter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::Populate(UiQuadWriter& writer) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  Rect r = rect->LocalRect();
  Vec2 uvTL = sprite_.UvTopLeft(), uvBR = sprite_.UvBottomRight();
  const Color color = DrawColor();
  if (type_ == ImageType::Filled) {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial) {
      PopulateRadial(writer, r, uvTL, uvBR, color);
      return;
    }
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
      const float w = r.width * f, du = (uvBR.x - uvTL.x) * f;
      if (fillReversed_) {
        r.x += r.width - w;
        uvTL.x = uvBR.x - du;
      } else {
        uvBR.x = uvTL.x + du;
      }
      r.width = w;
    } else {
      // v grows downward over the picture: the bottom edge has the larger v.
      const float h = r.height * f, dv = (uvBR.y - uvTL.y) * f;
      if (fillReversed_) {
        r.y += r.height - h;
        uvBR.y = uvTL.y + dv;
      } else {
        uvTL.y = uvBR.y - dv;
      }
      r.height = h;
    }
  }
  writer.AddRect(r, uvTL, uvBR, color, sprite_.texture);
}

// The sweep starts at the top centre. Between two multiples of 45° the
// square's outline is one straight edge, so each eighth of the sweep is a
// single triangle from the centre (a quad with its last corner repeated).
void Image::PopulateRadial(UiQuadWriter& writer, const Rect& r, Vec2 uvTL, Vec2 uvBR, Color color) const {
  const float sign = fillReversed_ ? -1.0f : 1.0f;
  auto onOutline = [&](float angle, Vec2& local, Vec2& uv) {
    Vec2 d{sign * std::sin(angle), std::cos(angle)};
    d /= std::max(std::abs(d.x), std::abs(d.y));
    const Vec2 t = (d + Vec2{1, 1}) * 0.5f;  // 0-1 across the rect, y up
    local = {r.x + r.width * t.x, r.y + r.height * t.y};
    uv = {uvTL.x + (uvBR.x - uvTL.x) * t.x, uvBR.y + (uvTL.y - uvBR.y) * t.y};
  };
  const Vec2 centre = r.Center();
  const Vec2 uvCentre = (uvTL + uvBR) * 0.5f;
  const float end = 2 * kPi * fillAmount_;
  for (int k = 0; k < 8; ++k) {
    const float a0 = static_cast<float>(k) * kPi / 4;
    if (a0 >= end) break;
    const float a1 = std::min(a0 + kPi / 4, end);
    Vec2 p0, p1, uv0, uv1;
    onOutline(a0, p0, uv0);
    onOutline(a1, p1, uv1);
    // Counter-clockwise on screen whichever way the sweep turns.
    const bool clockwise = !fillReversed_;
    const Vec2 local[4] = {centre, clockwise ? p1 : p0, clockwise ? p0 : p1, clockwise ? p0 : p1};
    const Vec2 uvs[4] = {uvCentre, clockwise ? uv1 : uv0, clockwise ? uv0 : uv1, clockwise ? uv0 : uv1};
    writer.AddQuad(local, uvs, color, sprite_.texture);
  }
}

}  // namespace engine
