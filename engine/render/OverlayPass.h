#pragma once
// Draws a UiDrawList over whatever is in the framebuffer: screen-pixel
// triangles blended in list order, each command with its texture and clip.
#include "engine/render/GpuTextureCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class OverlayPass {
 public:
  OverlayPass();
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  // Returns the number of draw calls made. A list whose commands or indices
  // point outside its own arrays is not drawn.
  int Draw(const UiDrawList& list, int width, int height, GpuTextureCache& textures, uint64_t frame);

 private:
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLint screenSize_ = -1, texture_ = -1;
  bool warned_ = false;
};

}  // namespace engine
