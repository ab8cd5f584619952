/*
 * Maps quads from an element's local units to screen pixels and passes them to the draw list.
 * BeginElement must come before an element's quads: it stores the matrices, clip and alpha they
 * use, and finds out whether the element is square to the pixel grid. Rectangles go through
 * AddQuad, and so do glyphs unless they can be placed texel for pixel.
 */
#include "engine/ui/UiQuadWriter.h"

#include "engine/core/Screen.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

void UiQuadWriter::BeginElement(const Transform& element, const Mat4* worldToClip, const UiClipRect& clip,
                                float alpha) {
  localToWorld_ = element.LocalToWorld();
  worldToClip_ = worldToClip;
  clip_ = clip;
  alpha_ = alpha;
  if (!worldToClip_) {
    const Vec2 ax{localToWorld_[0].x, localToWorld_[0].y};
    const Vec2 ay{localToWorld_[1].x, localToWorld_[1].y};
    pixelsPerUnit_ = glm::length(ax);
    // The tolerance grows with the scale: at 2 pixels per unit it is 0.0002.
    const float eps = 1e-4f * pixelsPerUnit_;
    // Rotated, mirrored or unevenly scaled elements fail this test and are never snapped.
    pixelAligned_ = std::abs(ax.y) <= eps && std::abs(ay.x) <= eps && ax.x > 0 && std::abs(ay.y - ax.x) <= eps;
    return;
  }
  pixelAligned_ = false;
  Vec2 a, b;
  // Perspective changes the scale with distance, so it is measured at the pivot; 0 means a point
  // was behind the camera.
  pixelsPerUnit_ = ToScreen({0, 0}, a) && ToScreen({1, 0}, b) ? glm::length(b - a) : 0.0f;
}

bool UiQuadWriter::ToScreen(Vec2 local, Vec2& screen) const {
  const Vec4 world = localToWorld_ * Vec4(local.x, local.y, 0.0f, 1.0f);
  if (!worldToClip_) {
    screen = {world.x, world.y};
    return true;
  }
  // The same mapping as Camera::WorldToScreenPoint, with the matrices taken once per frame.
  const Vec4 clip = *worldToClip_ * world;
  // A w near zero or below would blow up or mirror the division that follows.
  if (clip.w <= 1e-4f) return false;
  // Maps -1..1 to pixels: 0.5 on a screen 800 wide gives (0.25 + 0.5) * 800 = 600.
  screen = {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(Screen::Height())};
  return true;
}

void UiQuadWriter::AddQuad(const Vec2 local[4], const Vec2 uv[4], Color color, const TexturePtr& texture, bool snap) {
  color.a *= alpha_;
  if (color.a <= 0) return;
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    // One corner behind the camera drops the whole quad.
    if (!ToScreen(local[i], corners[i])) return;
    if (snap && pixelAligned_) corners[i] = {std::round(corners[i].x), std::round(corners[i].y)};
  }
  if (texture && (inUse_.empty() || inUse_.back() != texture)) inUse_.push_back(texture);
  list_.AddQuad(corners, uv, color, texture.get(), clip_);
}

void UiQuadWriter::AddRect(const Rect& r, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const TexturePtr& texture,
                           bool snap) {
  const Vec2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  // v grows downwards, so the bottom corners take the v of uvBottomRight.
  const Vec2 uv[4] = {{uvTopLeft.x, uvBottomRight.y}, uvBottomRight, {uvBottomRight.x, uvTopLeft.y}, uvTopLeft};
  AddQuad(local, uv, color, texture, snap);
}

void UiQuadWriter::AddGlyph(Vec2 localOrigin, const Rect& bitmap, float unitsPerTexel, bool exact, Vec2 uvTopLeft,
                            Vec2 uvBottomRight, Color color, const TexturePtr& texture) {
  // This path leaves the alpha to AddQuad; multiplying it earlier would fade the glyph twice.
  if (!(pixelAligned_ && exact)) {
    const Rect local{localOrigin.x + bitmap.x * unitsPerTexel, localOrigin.y + bitmap.y * unitsPerTexel,
                     bitmap.width * unitsPerTexel, bitmap.height * unitsPerTexel};
    AddRect(local, uvTopLeft, uvBottomRight, color, texture);
    return;
  }
  color.a *= alpha_;
  if (color.a <= 0) return;
  Vec2 origin;
  ToScreen(localOrigin, origin);
  // Only the origin is rounded: 10.4 becomes 10, and a bitmap from 1 to 9 then covers pixels 11 to
  // 19 at its full width of 8.
  origin = {std::round(origin.x), std::round(origin.y)};
  const Vec2 lo = origin + bitmap.Min(), hi = origin + bitmap.Max();
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Vec2 uv[4] = {{uvTopLeft.x, uvBottomRight.y}, uvBottomRight, {uvBottomRight.x, uvTopLeft.y}, uvTopLeft};
  if (texture && (inUse_.empty() || inUse_.back() != texture)) inUse_.push_back(texture);
  list_.AddQuad(corners, uv, color, texture.get(), clip_);
}

}  // namespace engine
