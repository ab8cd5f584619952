#pragma once
// Pixel data on the CPU side. The renderer uploads a texture when it first
// sees it and again whenever its version changes. Pixels are stored row by
// row; row 0 is sampled at v = 0 and column 0 at u = 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA8, Alpha8 };

// How a texture is read where it is drawn smaller than its texels.
enum class TextureFilter {
  // Filtered within the nearest of its smaller versions: cheapest, fine for
  // soft pictures (the sea's ripples, a skin's grain).
  Nearby,
  // Blended between the two nearest versions, and read along the view where
  // the surface is seen at a grazing angle: for sharp patterns (a chequer,
  // stripes, arrows), which would otherwise shimmer and band as they move.
  Pattern,
};

class Texture {
 public:
  Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA8);

  const std::string& Name() const { return name_; }
  // Unique for the process: caches key on it, not on the address.
  uint64_t Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Edit the pixels, then call MarkChanged so the renderer uploads them again.
  std::vector<uint8_t>& MutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }
  // Repeat (true) or clamp at the edges.
  bool Repeat() const { return repeat_; }
  void SetRepeat(bool repeat) { repeat_ = repeat; }
  // Set before the texture is first drawn, or call MarkChanged after.
  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter filter) { filter_ = filter; }

 private:
  std::string name_;
  uint64_t id_;
  int width_, height_;
  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  bool repeat_ = true;
  TextureFilter filter_ = TextureFilter::Nearby;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
