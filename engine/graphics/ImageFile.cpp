/*
 * Converts between Bitmap and image files, with stb doing the coding. Encoding and decoding work
 * purely in memory; SavePng and LoadImageFile add the disk access around them. Failure shows as an
 * empty vector, false or nullopt, without a reason.
 */
#include "engine/graphics/ImageFile.h"

#include "engine/core/AtomicFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace engine {

std::vector<uint8_t> EncodePng(const Bitmap& image) {
  std::vector<uint8_t> out;
  // The encoder reads width * height * 4 bytes unchecked, so a 2 by 2 image must hold exactly 16.
  if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
  };
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    out.clear();
  return out;
}

bool SavePng(const Bitmap& image, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodePng(image);
  // Stops before the disk is touched, so a bad image cannot replace a good file with an empty one.
  if (bytes.empty()) return false;
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).empty();
}

std::optional<Bitmap> DecodeImage(const std::vector<uint8_t>& bytes) {
  // stb takes the length as an int, so larger input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA output whatever the file holds; the deleter frees the pixels on every
  // return.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
  if (!pixels || w <= 0 || h <= 0) return std::nullopt;
  Bitmap image(w, h);
  std::copy(pixels.get(), pixels.get() + image.rgba.size(), image.rgba.begin());
  return image;
}

std::optional<Bitmap> LoadImageFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes);
}

}  // namespace engine
