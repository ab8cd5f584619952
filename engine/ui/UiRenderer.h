#pragma once
// Builds the frame's UI draw list at the end of each frame, after layout:
// world-space canvases first, farthest first (labels in the level lie under
// the screen's own UI), then screen-space canvases by sort order. The
// renderer draws the list over the 3D scene; nothing here touches GL.
#include "engine/graphics/Texture.h"
#include "engine/runtime/Subsystem.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

class UiRenderer : public Subsystem {
 public:
  // Lays out every canvas and rebuilds the draw list now.
  void Build();
  const UiDrawList& DrawList() const { return list_; }
  size_t QuadCount() const { return list_.indices.size() / 6; }

  void OnFrameEnd() override { Build(); }

 private:
  UiDrawList list_;
  // The textures the list points at stay alive until the next build, even
  // if the image or font that used them is destroyed meanwhile.
  std::vector<TexturePtr> inUse_;
};

}  // namespace engine
