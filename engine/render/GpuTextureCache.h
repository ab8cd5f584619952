#pragma once
// GL copies of textures, uploaded on first use and again when a texture's
// version changes. Entries unused for a while are dropped, so textures freed
// on the CPU side do not pile up on the GPU.
#include "engine/graphics/Texture.h"
#include "engine/render/Gl.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  // The GL texture for `texture`; a white one for nullptr or for a texture
  // whose pixel buffer does not match its size. Alpha8 textures read as
  // white with their coverage as alpha.
  GLuint Get(const Texture* texture, uint64_t frame);
  GLuint White() const { return white_; }
  void EvictUnused(uint64_t frame, uint64_t maxAge);

  size_t Size() const { return entries_.size(); }
  uint64_t UploadCount() const { return uploads_; }

 private:
  struct Entry {
    GLuint handle = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    bool valid = false;
  };
  void Upload(const Texture& texture, Entry& entry);

  std::unordered_map<uint64_t, Entry> entries_;
  GLuint white_ = 0;
  uint64_t uploads_ = 0;
  float maxAnisotropy_ = 1.0f;  // 1: the driver reads no more along the view
};

}  // namespace engine
