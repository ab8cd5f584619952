/*
 * Fills a new texture with 255 in every byte, opaque white in RGBA8, and numbers it from a
 * process-wide counter starting at 1.
 */
#include "engine/graphics/Texture.h"

namespace engine {
namespace {
uint64_t g_nextTextureId = 1;
}

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)),
      id_(g_nextTextureId++),
      width_(width),
      height_(height),
      format_(format),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * (format == TextureFormat::RGBA8 ? 4u : 1u),
              255) {}

}  // namespace engine
