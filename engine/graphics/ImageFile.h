#pragma once
// PNG files for screenshots and textures.
#include "engine/graphics/Bitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Empty when the image is empty or malformed.
std::vector<uint8_t> EncodePng(const Bitmap& image);
// False when encoding or writing fails. Written atomically (engine/core/AtomicFile.h):
// a failed write leaves what was there before.
bool SavePng(const Bitmap& image, const std::string& path);
// Any format stb_image reads, converted to RGBA.
std::optional<Bitmap> DecodeImage(const std::vector<uint8_t>& bytes);
std::optional<Bitmap> LoadImageFile(const std::string& path);

}  // namespace engine
