#pragma once
// What a graphic draws with: quads given in its element's local units,
// mapped to screen pixels (directly on a screen-space canvas, through the
// camera on a world-space one) and appended to the draw list with the
// element's clip rectangle and group alpha.
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

class Transform;

class UiQuadWriter {
 public:
  // Textures drawn are added to `inUse` so they outlive the list they appear in.
  UiQuadWriter(UiDrawList& list, std::vector<TexturePtr>& inUse) : list_(list), inUse_(inUse) {}

  // `worldToClip` is the camera's projection × view for a world-space canvas, null on a screen-space one.
  void BeginElement(const Transform& element, const Mat4* worldToClip, const UiClipRect& clip, float alpha);

  // Screen pixels per local unit at the element (along its x axis).
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Screen-space, unrotated, unsheared: quads snapped to whole pixels stay exact.
  bool IsPixelAligned() const { return pixelAligned_; }
  // False when a point of the element is behind the camera.
  bool ToScreen(Vec2 local, Vec2& screen) const;

  // Corners counter-clockwise from bottom-left.
  void AddQuad(const Vec2 local[4], const Vec2 uv[4], Color color, const TexturePtr& texture, bool snap = false);
  // An axis-aligned local rectangle; `uvTopLeft` belongs to its top-left corner.
  void AddRect(const Rect& local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const TexturePtr& texture,
               bool snap = false);
  // A glyph bitmap: `bitmap` is in texels relative to `localOrigin` (y up),
  // one texel being `unitsPerTexel` local units. When pixel-aligned and the
  // texels are screen pixels (`exact`), the origin is rounded to a whole
  // pixel and the bitmap keeps its size, so text stays crisp.
  void AddGlyph(Vec2 localOrigin, const Rect& bitmap, float unitsPerTexel, bool exact, Vec2 uvTopLeft,
                Vec2 uvBottomRight, Color color, const TexturePtr& texture);

 private:
  UiDrawList& list_;
  std::vector<TexturePtr>& inUse_;
  Mat4 localToWorld_{1.0f};
  const Mat4* worldToClip_ = nullptr;
  UiClipRect clip_;
  float alpha_ = 1;
  float pixelsPerUnit_ = 1;
  bool pixelAligned_ = false;
};

}  // namespace engine
