#pragma once
// Draws the current runtime's world with its main camera, then a 2D overlay,
// into the bound framebuffer at the screen's size. It reads the scene and
// never writes it; the simulation runs the same without one. Things the
// physics steps move are drawn between the last two steps (see DrawnPoses);
// from its first frame on it has the runtime note their motion. The world's
// edges are smoothed on the way to the screen (see WorldTarget); the edge
// filter is the default, as multisampling costs a software rasteriser more
// than twice as much.
//
// Needs a current OpenGL 3.3 core context for its whole life: create it after
// the window and destroy it before.
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ScenePass.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SkyPass.h"
#include "engine/render/WorldTarget.h"
#include "engine/scene/DrawnPoses.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>

namespace engine {

class Camera;

struct RenderStats {
  int drawCalls = 0;  // scene and overlay together
  int overlayDrawCalls = 0;
  int instances = 0;  // sub-meshes drawn
  int culled = 0;     // renderers outside the view
  int triangles = 0;  // in the world, every instance counted
  int lighter = 0;    // renderers drawn with a lighter stand-in of their mesh
  int shadowTriangles = 0;  // drawn into the sun's shadow map
};

class Renderer {
 public:
  // Throws std::runtime_error when the shaders do not build.
  explicit Renderer(AntiAliasing antiAliasing = AntiAliasing::EdgeFilter);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame. Without a runtime or a main camera the screen is cleared to
  // black and only the overlay is drawn.
  void Render(const UiDrawList* overlay = nullptr);

  const RenderStats& LastStats() const { return stats_; }
  const GpuMeshCache& Meshes() const { return meshes_; }
  const GpuTextureCache& Textures() const { return textures_; }

 private:
  void DrawWorld(const Camera& camera);

  WorldTarget target_;
  GpuMeshCache meshes_;
  GpuTextureCache textures_;
  ScenePass scene_;
  ShadowPass shadows_;
  SkyPass sky_;
  OverlayPass overlay_;
  DrawnPoses poses_;
  RenderQueue queue_;
  InstanceBuffer instances_;
  std::vector<MeshRenderer*> visible_;
  RenderStats stats_;
  uint64_t frame_ = 0;
  bool reportedGlError_ = false;
};

}  // namespace engine
