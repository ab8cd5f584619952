#pragma once
// Where the world is drawn before it reaches the screen, and how its edges
// are smoothed on the way:
//  - Direct: into the framebuffer bound when the frame starts (smooth only
//    when that one is multisampled itself, as a window asked for it can be);
//  - Multisample: into a 4-sample framebuffer of its own, resolved into it;
//  - EdgeFilter: into a texture that a full-screen pass reads, blending
//    across the edges it finds by their contrast in brightness.
// The overlay is drawn afterwards, straight into the bound framebuffer: its
// text and panels bring their own smooth edges.
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

#include <memory>
#include <string_view>

namespace engine {

enum class AntiAliasing { Direct, Multisample, EdgeFilter };

// "direct", "multisample", "edge-filter"; false for other names.
bool ParseAntiAliasing(std::string_view name, AntiAliasing& out);

class WorldTarget {
 public:
  // Throws std::runtime_error when the edge filter's shader does not build.
  explicit WorldTarget(AntiAliasing mode);
  ~WorldTarget();
  WorldTarget(const WorldTarget&) = delete;
  WorldTarget& operator=(const WorldTarget&) = delete;

  AntiAliasing Mode() const { return mode_; }

  // Binds what the world is drawn into, `width` x `height` pixels, and
  // remembers the framebuffer bound now.
  void Begin(int width, int height);
  // Puts the world into the framebuffer bound at Begin, smoothed, and binds
  // that one again.
  void End();

 private:
  void Resize(int width, int height);
  void Release();

  AntiAliasing mode_;
  std::unique_ptr<ShaderProgram> filter_;
  GLuint vao_ = 0;
  GLint texel_ = -1;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  GLint outer_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
