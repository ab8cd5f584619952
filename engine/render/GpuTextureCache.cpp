/*
 * Maps texture ids to GL textures and keeps them current. Get stamps the entry with the frame and
 * calls Upload when there is no GL name yet or the version differs; EvictUnused later drops
 * entries by that stamp. The GL context must be current for construction, use and destruction.
 * Upload leaves its texture bound on the active unit, so a Get can replace a binding the caller
 * made earlier.
 */
#include "engine/render/GpuTextureCache.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

namespace {
// Reads along the view at grazing angles: enough for a line across the road
// seen from the run camera, without paying for more.
constexpr float kPatternAnisotropy = 4.0f;

// Asks for the names one by one, since a core profile no longer offers the single extension
// string.
bool HasExtension(std::string_view name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i)
    if (const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        e && name == e)
      return true;
  return false;
}
}  // namespace

GpuTextureCache::GpuTextureCache() {
  // Without the extension the maximum stays 1, and Upload then leaves the anisotropy parameter
  // alone, which GL would reject as an unknown enum.
  if (HasExtension("GL_ARB_texture_filter_anisotropic") || HasExtension("GL_EXT_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy_);
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with just this one level the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.handle);
  glDeleteTextures(1, &white_);
}

GLuint GpuTextureCache::Get(const Texture* texture, uint64_t frame) {
  if (!texture) return white_;
  Entry& e = entries_[texture->Id()];
  e.lastUsed = frame;
  if (e.handle == 0 || e.version != texture->Version()) Upload(*texture, e);
  // An invalid entry may still hold the image of an earlier good version, so white is returned
  // rather than that stale picture.
  return e.valid ? e.handle : white_;
}

void GpuTextureCache::Upload(const Texture& t, Entry& e) {
  // Recorded before the size check, so a malformed texture is not tried again until its version
  // changes.
  e.version = t.Version();
  const size_t expected = static_cast<size_t>(std::max(t.Width(), 0)) * static_cast<size_t>(std::max(t.Height(), 0)) *
                          static_cast<size_t>(t.BytesPerPixel());
  if (t.Width() <= 0 || t.Height() <= 0 || t.Pixels().size() != expected) {
    // Warns on a first failure or when a good texture turns bad, but not for further bad versions
    // in a row.
    if (e.valid || e.handle == 0)
      Log::Warning("Texture '{}' has {} bytes for {}x{} pixels; drawn white", t.Name(), t.Pixels().size(), t.Width(),
                   t.Height());
    e.valid = false;
    // Even a failed entry needs a name: Get takes handle 0 as never uploaded and would come back
    // here, with a warning, on every call.
    if (e.handle == 0) glGenTextures(1, &e.handle);
    return;
  }
  const bool alpha = t.Format() == TextureFormat::Alpha8;
  // A glyph atlas: coverage tints whatever colour it is drawn with, read as
  // (1, 1, 1, coverage) through a swizzle or, where there is none, stored so.
  GLenum format = alpha ? GL_RED : GL_RGBA, internalFormat = alpha ? GL_R8 : GL_RGBA8;
  const uint8_t* pixels = t.Pixels().data();
#if !VOLTCHAIN_GL_TEXTURE_SWIZZLE
  std::vector<uint8_t> luminanceAlpha;
  if (alpha) {
    format = internalFormat = GL_LUMINANCE_ALPHA;
    luminanceAlpha.resize(t.Pixels().size() * 2, 255);
    // Coverage 128 becomes the byte pair 255, 128, which samples as white with about half alpha.
    for (size_t i = 0; i < t.Pixels().size(); ++i) luminanceAlpha[i * 2 + 1] = t.Pixels()[i];
    pixels = luminanceAlpha.data();
  }
#endif
  if (e.handle == 0) glGenTextures(1, &e.handle);
  glBindTexture(GL_TEXTURE_2D, e.handle);
  // Rows are tightly packed. Under GL's default alignment of 4, an Alpha8 row 5 pixels wide would
  // be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Storage is reused only when size and format match the last good upload; after a failure valid
  // is false, so it is specified afresh.
  if (e.valid && e.width == t.Width() && e.height == t.Height() && e.format == t.Format()) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), format, GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), t.Width(), t.Height(), 0, format,
                 GL_UNSIGNED_BYTE, pixels);
  }
  if (alpha) {
#if VOLTCHAIN_GL_TEXTURE_SWIZZLE
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    // No mipmaps are built for coverage textures, so the filter must be one that reads level 0
    // alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  } else {
    // Only level 0 was written above, so the smaller levels are rebuilt on every upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    if (t.Filter() == TextureFilter::Pattern) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      // Takes the smaller of the driver's limit and the constant: a limit of 16 gives 4, a limit
      // of 2 gives 2.
      if (maxAnisotropy_ > 1.0f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, std::min(maxAnisotropy_, kPatternAnisotropy));
    } else {
      // Bilinear within the nearest mip level: half the texel reads of
      // trilinear, which a software rasteriser pays for on every fragment.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      // The GL texture may have been set up as a Pattern by an earlier upload, and the parameter
      // persists until it is set back.
      if (maxAnisotropy_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, 1.0f);
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = t.Repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.width = t.Width();
  e.height = t.Height();
  e.format = t.Format();
  e.valid = true;
  ++uploads_;
}

void GpuTextureCache::EvictUnused(uint64_t frame, uint64_t maxAge) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With maxAge 60, an entry last used in frame 100 survives frame 160 and goes in 161. The
    // subtraction is unsigned, so a frame number behind lastUsed would wrap and evict at once.
    // Names obtained from Get must not be kept across this call.
    if (frame - it->second.lastUsed > maxAge) {
      glDeleteTextures(1, &it->second.handle);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
