#include "engine/graphics/Texture.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      format_(format),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * (format == TextureFormat::RGBA8 ? 4u : 1u),
              255) {}

}  // namespace engine
