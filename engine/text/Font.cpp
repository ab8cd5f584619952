/*
 * Reads a font face with stb_truetype and serves metrics, glyph lookups and bitmaps from it.
 * Load() reads the bytes and hands them to FromMemory(), which checks them and creates the Font.
 * Advances and kerning are scaled from font units on request, while bitmaps are cached per glyph
 * and pixel size. Const methods fill the caches without a lock, so calls on one Font must not
 * overlap between threads.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine {

struct Font::Face {
  std::vector<uint8_t> bytes;  // stbtt reads from here for the face's whole life
  stbtt_fontinfo info{};
};

FontPtr Font::Load(const std::string& path, int faceIndex) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("Font file not found: {}", path);
    return nullptr;
  }
  // The stream was opened at its end, so the position is the file size; an empty file or a failed
  // tellg() is caught before the read.
  const std::streamsize size = in.tellg();
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  in.seekg(0);
  if (size <= 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Log::Error("Font file could not be read: {}", path);
    return nullptr;
  }
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (faceIndex > 0) name += "#" + std::to_string(faceIndex);
  return FromMemory(std::move(bytes), faceIndex, std::move(name));
}

FontPtr Font::FromMemory(std::vector<uint8_t> bytes, int faceIndex, std::string name) {
  auto face = std::make_unique<Face>();
  // Moved into the heap-allocated Face before stbtt_InitFont(), which keeps a pointer to the data;
  // the vector must not be resized or replaced afterwards.
  face->bytes = std::move(bytes);
  // stbtt trusts the tables it reads; the checks here only keep a wrong
  // file or face index from being treated as a font.
  if (face->bytes.size() < 12 || faceIndex < 0 || faceIndex >= stbtt_GetNumberOfFonts(face->bytes.data())) {
    Log::Error("Not a font, or no face {} in it: {}", faceIndex, name);
    return nullptr;
  }
  const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), faceIndex);
  if (offset < 0 || static_cast<size_t>(offset) >= face->bytes.size() ||
      !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
    Log::Error("Font face {} could not be read: {}", faceIndex, name);
    return nullptr;
  }
  return FontPtr(new Font(std::move(face), std::move(name)));
}

// atlas_ is built from name_, which relies on name_ being declared before it; the parameter has
// already been moved from by then.
Font::Font(std::unique_ptr<Face> face, std::string name)
    : face_(std::move(face)), name_(std::move(name)), atlas_(name_) {
  stbtt_GetFontVMetrics(&face_->info, &ascent_, &descent_, &lineGap_);
  // Scale for an em of 1: with 2048 units to the em, an advance of 1024 at size 16 gives 8.
  unitScale_ = stbtt_ScaleForMappingEmToPixels(&face_->info, 1.0f);
  hasKerning_ = face_->info.kern != 0 || face_->info.gpos != 0;
}

// Defined here because deleting face_ needs the complete Face type.
Font::~Font() = default;

int Font::GlyphIndex(char32_t codePoint) const {
  auto it = glyphIndices_.find(codePoint);
  if (it != glyphIndices_.end()) return it->second;
  const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
  glyphIndices_.emplace(codePoint, index);
  return index;
}

void Font::SetFallback(FontPtr fallback) {
  fallback_ = std::move(fallback);
  fallbackLoader_ = nullptr;
  fallbackResolved_ = true;
}

void Font::SetFallback(std::function<FontPtr()> loader) {
  fallback_ = nullptr;
  fallbackLoader_ = std::move(loader);
  // An empty loader counts as resolved, so Fallback() does not call an empty function.
  fallbackResolved_ = !fallbackLoader_;
}

const Font* Font::Fallback() const {
  if (!fallbackResolved_) {
    // Marked before the call, so the loader is not run again if it returns null or reaches back
    // into this method.
    fallbackResolved_ = true;
    fallback_ = fallbackLoader_();
  }
  return fallback_.get() == this ? nullptr : fallback_.get();
}

Font::Resolved Font::Resolve(char32_t codePoint) const {
  if (const int g = GlyphIndex(codePoint)) return {this, g};
  // The fallback is asked through GlyphIndex(), not Resolve(), so the search ends after one step
  // and faces naming each other cannot loop.
  if (const Font* f = Fallback())
    if (const int g = f->GlyphIndex(codePoint)) return {f, g};
  return {this, 0};
}

float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * unitScale_ * size;
}

float Font::Kerning(int leftGlyph, int rightGlyph, float size) const {
  if (!hasKerning_ || leftGlyph == 0 || rightGlyph == 0) return 0;
  const uint64_t key = (static_cast<uint64_t>(leftGlyph) << 32) | static_cast<uint32_t>(rightGlyph);
  auto it = kerning_.find(key);
  if (it == kerning_.end()) it = kerning_.emplace(key, stbtt_GetGlyphKernAdvance(&face_->info, leftGlyph, rightGlyph)).first;
  return static_cast<float>(it->second) * unitScale_ * size;
}

int Font::BakeSizeFor(float pixelSize) {
  // The negated test also sends NaN to 1. Sizes above 64 round up to multiples of 8: 65 gives 72,
  // 100 gives 104, and 300 gives 304, which is capped to 256.
  if (!(pixelSize > 1.0f)) return 1;
  if (pixelSize <= 64.0f) return static_cast<int>(std::lround(pixelSize));
  const int stepped = static_cast<int>(std::ceil(pixelSize / 8.0f)) * 8;
  return std::min(stepped, kMaxBakeSize);
}

const BakedGlyph& Font::Bake(int glyph, int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, kMaxBakeSize);
  // The clamped size is at most 256, so it fits the low 16 bits and cannot run into the glyph
  // index.
  const uint64_t key = (static_cast<uint64_t>(glyph) << 16) | static_cast<uint32_t>(pixelSize);
  auto it = baked_.find(key);
  if (it != baked_.end()) return it->second;

  BakedGlyph g;
  const float scale = unitScale_ * static_cast<float>(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!stbtt_IsGlyphEmpty(&face_->info, glyph)) {
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  }
  const int w = x1 - x0, h = y1 - y0;
  if (w > 0 && h > 0) {
    if (GlyphAtlas::Slot slot = atlas_.Reserve(w, h)) {
      const int stride = atlas_.PageSize();
      uint8_t* dst = slot.page->MutablePixels().data() + static_cast<size_t>(slot.y) * stride + slot.x;
      stbtt_MakeGlyphBitmap(&face_->info, dst, w, h, stride, scale, scale, glyph);
      slot.page->MarkChanged();
      const float size = static_cast<float>(stride);
      g.page = slot.page;
      g.width = w;
      g.height = h;
      g.offsetX = x0;
      g.offsetY = y0;
      g.uvTopLeft = {static_cast<float>(slot.x) / size, static_cast<float>(slot.y) / size};
      g.uvBottomRight = {static_cast<float>(slot.x + w) / size, static_cast<float>(slot.y + h) / size};
    }
  }
  // Glyphs without ink or without a slot are cached too, with a null page, so they are not tried
  // again. References into an unordered_map survive later insertions, so a result stays valid
  // while other glyphs are baked.
  return baked_.emplace(key, g).first->second;
}

}  // namespace engine
