#pragma once
// The frame's UI draw list: world-space canvases first, farthest first
// (labels in the level lie under the screen's own UI), then screen-space
// canvases by sort order. The renderer draws the list over the 3D scene;
// nothing here touches GL.
#include "engine/graphics/Texture.h"
#include "engine/runtime/Subsystem.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

class UiRenderer : public Subsystem {
 public:
  // Lays out every canvas and rebuilds the draw list now.
  void Build();
  // The list as the last frame left the UI, built on first asking: most
  // simulated frames are never drawn (headless runs draw none).
  const UiDrawList& DrawList();
  size_t QuadCount() { return DrawList().indices.size() / 6; }

  // Layout runs every frame all the same: hit tests read the laid-out rects.
  void OnFrameEnd() override;

 private:
  void BuildList();

  UiDrawList list_;
  bool listStale_ = true;
  // The textures the list points at stay alive until the next build, even
  // if the image or font that used them is destroyed meanwhile.
  std::vector<TexturePtr> inUse_;
};

}  // namespace engine
