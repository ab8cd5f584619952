#pragma once
// A text label: UTF-8 text in a font at a size (canvas units), coloured,
// aligned in the element's rectangle, wrapped or left to overflow, optionally
// shrunk to fit, with an outline or drop shadow to stay readable over the 3D
// scene. Glyphs are rasterised at the size they take on screen.
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Label : public Graphic {
 public:
  Label() : Graphic(false) {}
  explicit Label(std::string text) : Graphic(false), text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Null uses the default font.
  const FontPtr& GetFont() const { return font_; }
  void SetFont(FontPtr font);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlign Alignment() const { return align_; }
  void SetAlignment(TextAlign align);
  TextVerticalAlign VerticalAlignment() const { return verticalAlign_; }
  void SetVerticalAlignment(TextVerticalAlign align);
  // Wrapped text breaks lines at the rectangle's width; otherwise it overflows.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  // Scales the text down (not below `minSize`) until it fits the rectangle.
  bool ShrinkToFit() const { return shrinkToFit_; }
  void SetShrinkToFit(bool shrink, float minSize = 8);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // Width in canvas units; 0 removes it.
  void SetOutline(Color color, float width);
  void SetShadow(Color color, Vec2 offset);
  void ClearShadow() { shadow_ = false; }

  // The text as laid out in the rectangle (bottom-left origin, canvas units).
  const TextBlock& Layout() const;
  // Size of the laid-out text, and the size it was laid out at after shrinking.
  Vec2 TextSize() const { return Layout().size; }
  float AppliedFontSize() const;

  void Populate(UiQuadWriter& writer) const override;
  std::string TypeName() const override { return "Label"; }

 private:
  const Font* ResolvedFont() const;
  void DrawGlyphs(UiQuadWriter& writer, Vec2 origin, Vec2 offset, Color color, int bakeSize, float unitsPerTexel,
                  bool exact) const;

  std::string text_;
  FontPtr font_;
  float fontSize_ = 32;
  TextAlign align_ = TextAlign::Center;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
  bool wrap_ = false;
  bool shrinkToFit_ = false;
  float minFontSize_ = 8;
  float lineSpacing_ = 1;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  Color shadowColor_{0, 0, 0, 0.5f};
  Vec2 shadowOffset_{2, -2};
  bool shadow_ = false;

  // Layout is redone only when the text, its style or the rectangle change.
  mutable TextBlock block_;
  mutable Vec2 laidOutBox_{-1, -1};
  mutable const Font* laidOutFont_ = nullptr;
  mutable float appliedSize_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace engine
