#pragma once
// A font face read from a TrueType/OpenType file (or one face of a
// collection). Metrics are linear in the size, given as the em size in any
// unit; glyph bitmaps are rasterised on demand at whole pixel sizes into the
// face's own atlas. A face can name a fallback face for code points it lacks
// (the CJK face for a Latin face).
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;
using FontPtr = std::shared_ptr<Font>;

// A glyph's bitmap in the atlas at one pixel size.
struct BakedGlyph {
  TexturePtr page;  // null for glyphs with no ink (space)
  int width = 0, height = 0;
  // Top-left of the bitmap relative to the pen on the baseline, y pointing down.
  int offsetX = 0, offsetY = 0;
  Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
};

class Font {
 public:
  // Biggest size rasterised; larger text scales these bitmaps.
  static constexpr int kMaxBakeSize = 256;

  // nullptr (and an error in the log) when the file is missing or not a font.
  static FontPtr Load(const std::string& path, int faceIndex = 0);
  static FontPtr FromMemory(std::vector<uint8_t> bytes, int faceIndex, std::string name);

  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  const std::string& Name() const { return name_; }

  // Glyph index of a code point in this face; 0 (the missing-glyph box) when absent.
  int GlyphIndex(char32_t codePoint) const;
  bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

  struct Resolved {
    const Font* font = nullptr;
    int glyph = 0;
  };
  // The face that draws a code point: this one, else the fallback, else this
  // face's missing-glyph box.
  Resolved Resolve(char32_t codePoint) const;
  void SetFallback(FontPtr fallback);
  // Resolved the first time a code point is missing, so a large fallback
  // file is read only when some text needs it.
  void SetFallback(std::function<FontPtr()> loader);
  const Font* Fallback() const;

  float Ascent(float size) const { return static_cast<float>(ascent_) * unitScale_ * size; }
  float Descent(float size) const { return static_cast<float>(descent_) * unitScale_ * size; }
  float LineHeight(float size) const {
    return static_cast<float>(ascent_ - descent_ + lineGap_) * unitScale_ * size;
  }
  float Advance(int glyph, float size) const;
  float Kerning(int leftGlyph, int rightGlyph, float size) const;

  // The glyph rasterised at `pixelSize` (clamped to 1..kMaxBakeSize), baked on first use.
  const BakedGlyph& Bake(int glyph, int pixelSize) const;
  // The size to rasterise for text drawn at `pixelSize` on screen: whole
  // pixels for ordinary sizes (crisp), coarser steps for big text so that
  // text scaled by distance does not bake every size it passes through.
  static int BakeSizeFor(float pixelSize);

  const GlyphAtlas& Atlas() const { return atlas_; }

 private:
  struct Face;
  Font(std::unique_ptr<Face> face, std::string name);

  std::unique_ptr<Face> face_;
  std::string name_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  float unitScale_ = 0;  // font units to an em of 1
  bool hasKerning_ = false;

  mutable FontPtr fallback_;
  std::function<FontPtr()> fallbackLoader_;
  mutable bool fallbackResolved_ = true;

  mutable GlyphAtlas atlas_;
  mutable std::unordered_map<char32_t, int> glyphIndices_;
  mutable std::unordered_map<uint64_t, int> kerning_;
  mutable std::unordered_map<uint64_t, BakedGlyph> baked_;
};

}  // namespace engine
