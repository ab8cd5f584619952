/*
 * Lays text out in the element's rectangle and draws it as glyph quads. Setters that affect the
 * layout only mark it dirty; Layout() rebuilds the block when it is next asked for, or when the
 * box or font differs from last time. Populate() brings the layout up to date, picks a bake size
 * for the screen, then draws shadow, outline and text from the same block.
 */
#include "engine/ui/Label.h"

#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuadWriter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Label::SetFont(FontPtr font) {
  font_ = std::move(font);
  dirty_ = true;
}

void Label::SetFontSize(float size) {
  fontSize_ = std::max(size, 0.0f);
  dirty_ = true;
}

void Label::SetAlignment(TextAlign align) {
  align_ = align;
  dirty_ = true;
}

void Label::SetVerticalAlignment(TextVerticalAlign align) {
  verticalAlign_ = align;
  dirty_ = true;
}

void Label::SetWrap(bool wrap) {
  wrap_ = wrap;
  dirty_ = true;
}

void Label::SetShrinkToFit(bool shrink, float minSize) {
  shrinkToFit_ = shrink;
  minFontSize_ = std::max(minSize, 1.0f);
  dirty_ = true;
}

void Label::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  dirty_ = true;
}

// Outline and shadow are applied only while drawing, so neither marks the layout dirty.
void Label::SetOutline(Color color, float width) {
  outlineColor_ = color;
  outlineWidth_ = std::max(width, 0.0f);
}

void Label::SetShadow(Color color, Vec2 offset) {
  shadowColor_ = color;
  shadowOffset_ = offset;
  shadow_ = true;
}

const Font* Label::ResolvedFont() const {
  if (font_) return font_.get();
  // Fetched at the first need and kept from then on; it may be null, which Populate() checks.
  static FontPtr fallback = FontLibrary::Default();
  return fallback.get();
}

float Label::AppliedFontSize() const {
  // The applied size is a by-product of the layout, so that must be current first.
  Layout();
  return appliedSize_;
}

const TextBlock& Label::Layout() const {
  const RectTransform* rect = GetRectTransform();
  const Vec2 box = rect ? rect->Size() : Vec2{0, 0};
  const Font* font = ResolvedFont();
  // The box is compared here because a resize of the rect or its parents does not set the dirty
  // flag.
  if (!dirty_ && box == laidOutBox_ && font == laidOutFont_) return block_;
  dirty_ = false;
  laidOutBox_ = box;
  laidOutFont_ = font;

  TextStyle style;
  style.font = font;
  style.size = fontSize_;
  style.align = align_;
  style.verticalAlign = verticalAlign_;
  style.wrap = wrap_;
  style.lineSpacing = lineSpacing_;
  block_ = TextLayout::Build(text_, style, box);
  auto fits = [&] { return block_.size.x <= box.x + 1e-3f && block_.size.y <= box.y + 1e-3f; };
  // An empty box is left out: no size would fit it.
  if (shrinkToFit_ && !fits() && box.x > 0 && box.y > 0) {
    // Unwrapped text scales linearly: one step lands on the size. Wrapped
    // text reflows, so it steps down until it fits.
    const float ratio = std::min(box.x / std::max(block_.size.x, 1e-3f), box.y / std::max(block_.size.y, 1e-3f));
    // Unwrapped text 200 wide in a box 100 wide, with height to spare, goes from size 32 to 32 ×
    // 0.5 × 0.999 = 15.98; the 0.999 leaves room for rounding. Wrapped text starts from the full
    // size.
    style.size = std::max(minFontSize_, wrap_ ? fontSize_ : fontSize_ * ratio * 0.999f);
    block_ = TextLayout::Build(text_, style, box);
    while (!fits() && style.size > minFontSize_) {
      // Wrapped text at 32 tries 29.76, then 27.68 and so on. The clamp lands exactly on the
      // minimum, which ends the loop even if the text still overflows.
      style.size = std::max(minFontSize_, style.size * 0.93f);
      block_ = TextLayout::Build(text_, style, box);
    }
  }
  appliedSize_ = style.size;
  return block_;
}

void Label::DrawGlyphs(UiQuadWriter& writer, Vec2 origin, Vec2 offset, Color color, int bakeSize,
                       float unitsPerTexel, bool exact) const {
  // Reads the block as it stands, so Layout() must have run before.
  for (const PlacedGlyph& p : block_.glyphs) {
    const BakedGlyph& g = p.font->Bake(p.glyph, bakeSize);
    if (!g.page) continue;
    // Bitmap offsets point down from the pen; the layout's y points up.
    const Rect bitmap{static_cast<float>(g.offsetX), static_cast<float>(-g.offsetY - g.height),
                      static_cast<float>(g.width), static_cast<float>(g.height)};
    writer.AddGlyph(origin + p.pen + offset, bitmap, unitsPerTexel, exact, g.uvTopLeft, g.uvBottomRight, color,
                    g.page);
  }
}

void Label::Populate(UiQuadWriter& writer) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect || text_.empty() || !ResolvedFont()) return;
  Layout();
  if (block_.glyphs.empty()) return;
  const float ppu = writer.PixelsPerUnit();
  // Written as a negation so that NaN is turned away too.
  if (!(ppu > 0)) return;
  const float pixelSize = appliedSize_ * ppu;
  const int bake = Font::BakeSizeFor(pixelSize);
  // Size 32 at 2 pixels per unit is 64 pixels; baked at 64, one texel covers 0.5 units.
  const float unitsPerTexel = appliedSize_ / static_cast<float>(bake);
  // Bitmaps drawn texel for texel only when the baked size is the drawn size.
  const bool exact = std::abs(pixelSize / static_cast<float>(bake) - 1.0f) < 0.02f;
  const Vec2 origin = rect->LocalRect().Min();

  const Color main = DrawColor();
  // Shadow and outline fade with the text.
  auto faded = [&](Color c) {
    c.a *= main.a;
    return c;
  };
  // Later quads cover earlier ones, so the text itself comes last.
  if (shadow_) DrawGlyphs(writer, origin, shadowOffset_, faded(shadowColor_), bake, unitsPerTexel, exact);
  if (outlineWidth_ > 0) {
    // 0.7071 is about 1/√2, which keeps the diagonal copies as far out as the straight ones: width
    // 2 gives offsets of 1.41.
    const float w = outlineWidth_, d = outlineWidth_ * 0.7071f;
    const Vec2 ring[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vec2& o : ring) DrawGlyphs(writer, origin, o, faded(outlineColor_), bake, unitsPerTexel, exact);
  }
  DrawGlyphs(writer, origin, {0, 0}, main, bake, unitsPerTexel, exact);
}

}  // namespace engine
