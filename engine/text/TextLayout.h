#pragma once
// Lines of text placed in a box: UTF-8 decoding, fallback faces, kerning,
// line breaks at '\n', optional wrapping (at spaces, and between CJK
// characters, which have none) and alignment. Units are those of the size
// (canvas units for labels); y points up and the box's bottom-left is (0, 0).
#include "engine/core/Math.h"
#include "engine/text/Font.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  const Font* font = nullptr;
  float size = 32;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = false;        // needs a box width above 0
  float lineSpacing = 1.0f;  // multiple of the face's line height
};

struct PlacedGlyph {
  const Font* font = nullptr;  // the primary face or its fallback
  int glyph = 0;
  Vec2 pen{0, 0};  // origin on the baseline
  char32_t codePoint = 0;
};

struct TextLine {
  size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;
  float baseline = 0;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  Vec2 size{0, 0};  // widest line × lines × line height; zero for empty text
};

class TextLayout {
 public:
  static TextBlock Build(std::string_view utf8, const TextStyle& style, Vec2 box = {0, 0});
  // Size of the unwrapped text.
  static Vec2 Measure(const Font& font, std::string_view utf8, float size);
  // Wrapping may break before or after these.
  static bool IsCjk(char32_t codePoint);
};

}  // namespace engine
