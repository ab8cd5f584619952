#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

#include <algorithm>

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Closing punctuation must not start a line.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF09: case 0x300D: case 0x300F:
    case 0xFF01: case 0xFF1F: case 0x30FC: case U'!': case U'?': case U'.': case U',': case U')':
      return true;
    default:
      return false;
  }
}

struct Run {
  char32_t cp;
  Font::Resolved face;
  float advance;  // including kerning against the previous glyph of the same face
};

// A line of `count` runs from `first`, trimmed of trailing spaces. A line's
// first run never carries kerning (see the wrap loop).
void EmitLine(const std::vector<Run>& runs, size_t first, size_t count, TextBlock& out) {
  size_t visible = count;
  while (visible > 0 && IsSpace(runs[first + visible - 1].cp)) --visible;
  TextLine line;
  line.firstGlyph = out.glyphs.size();
  float x = 0;
  for (size_t i = 0; i < visible; ++i) {
    const Run& r = runs[first + i];
    out.glyphs.push_back({r.face.font, r.face.glyph, {x, 0}, r.cp});
    x += r.advance;
  }
  line.glyphCount = out.glyphs.size() - line.firstGlyph;
  line.width = x;
  out.lines.push_back(line);
}

}  // namespace

bool TextLayout::IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

TextBlock TextLayout::Build(std::string_view utf8, const TextStyle& style, Vec2 box) {
  TextBlock out;
  if (!style.font || utf8.empty()) return out;
  const Font& font = *style.font;
  const float size = style.size;
  const bool wrap = style.wrap && box.x > 0;

  // One paragraph at a time: code points with their faces and advances.
  std::vector<Run> runs;
  auto flushParagraph = [&] {
    size_t start = 0;
    while (true) {
      if (!wrap) {
        EmitLine(runs, start, runs.size() - start, out);
        break;
      }
      // Greedy fill; `breakAt` is the first run of the next line at the last opportunity.
      float width = 0;
      size_t breakAt = 0, i = start;
      for (; i < runs.size(); ++i) {
        const Run& r = runs[i];
        const bool canBreakBefore =
            i > start && !NoBreakBefore(r.cp) &&
            (IsSpace(runs[i - 1].cp) || IsCjk(r.cp) || IsCjk(runs[i - 1].cp)) && !IsSpace(r.cp);
        if (canBreakBefore) breakAt = i;
        if (!IsSpace(r.cp) && width + r.advance > box.x && i > start) {
          if (breakAt == 0) breakAt = i;  // one word wider than the box: cut it
          break;
        }
        width += r.advance;
      }
      if (i >= runs.size()) {
        EmitLine(runs, start, runs.size() - start, out);
        break;
      }
      EmitLine(runs, start, breakAt - start, out);
      start = breakAt;
      while (start < runs.size() && IsSpace(runs[start].cp)) ++start;
      if (start >= runs.size()) break;
      // The new line's first glyph has no left neighbour to kern against.
      runs[start].advance = runs[start].face.font->Advance(runs[start].face.glyph, size);
    }
    runs.clear();
  };

  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = DecodeUtf8At(utf8, pos);
    if (cp == U'\n') {
      flushParagraph();
      continue;
    }
    if (cp == U'\r' || (cp < 0x20 && cp != U'\t')) continue;
    const Font::Resolved face = font.Resolve(cp == U'\t' ? U' ' : cp);
    float advance = face.font->Advance(face.glyph, size);
    if (!runs.empty() && runs.back().face.font == face.font) {
      advance += face.font->Kerning(runs.back().face.glyph, face.glyph, size);
    }
    runs.push_back({cp, face, advance});
  }
  flushParagraph();

  const float lineHeight = font.LineHeight(size) * style.lineSpacing;
  const float ascent = font.Ascent(size);
  float widest = 0;
  for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
  const float blockHeight = lineHeight * static_cast<float>(out.lines.size());
  out.size = {widest, blockHeight};

  float top = box.y;
  if (style.verticalAlign == TextVerticalAlign::Middle) top = (box.y + blockHeight) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) top = blockHeight;
  for (size_t n = 0; n < out.lines.size(); ++n) {
    TextLine& line = out.lines[n];
    line.baseline = top - ascent - lineHeight * static_cast<float>(n);
    float x0 = 0;
    if (style.align == TextAlign::Center) x0 = (box.x - line.width) * 0.5f;
    if (style.align == TextAlign::Right) x0 = box.x - line.width;
    for (size_t g = 0; g < line.glyphCount; ++g) {
      PlacedGlyph& p = out.glyphs[line.firstGlyph + g];
      p.pen += Vec2{x0, line.baseline};
    }
  }
  return out;
}

Vec2 TextLayout::Measure(const Font& font, std::string_view utf8, float size) {
  TextStyle style;
  style.font = &font;
  style.size = size;
  return Build(utf8, style).size;
}

}  // namespace engine
