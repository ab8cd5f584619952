/*
 * Turns the canvases' element trees into one list of screen-space quads. Each frame end runs
 * layout and marks the list stale; the next DrawList() call then walks the canvases, and their
 * enabled graphics write quads through one shared UiQuadWriter. Build() does layout and list
 * together.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuadWriter.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>

namespace engine {

void UiRenderer::OnFrameEnd() {
  Canvas::UpdateAllLayouts();
  listStale_ = true;
}

void UiRenderer::Build() {
  Canvas::UpdateAllLayouts();
  BuildList();
}

const UiDrawList& UiRenderer::DrawList() {
  if (listStale_) BuildList();
  return list_;
}

void UiRenderer::BuildList() {
  listStale_ = false;
  list_.Clear();
  // Releases the textures behind the old list's raw pointers, so both are emptied together.
  inUse_.clear();
  const std::vector<Canvas*> roots = Canvas::Roots();

  struct WorldCanvas {
    Canvas* canvas;
    float depth;
  };
  std::vector<WorldCanvas> world;
  Mat4 worldToClip{1.0f};
  const Camera* camera = nullptr;
  for (Canvas* c : roots) {
    if (c->Mode() != CanvasMode::WorldSpace) continue;
    if (!camera) {
      camera = Camera::Main();
      // Without a main camera the world-space canvases are left out; screen-space ones still draw.
      if (!camera) break;
      worldToClip = camera->ProjectionMatrix() * camera->ViewMatrix();
    }
    const float depth = camera->WorldToScreenPoint(c->GetTransform().Position()).z;
    if (depth > camera->nearClip) world.push_back({c, depth});
  }
  // Depths 5, 20, 9 become 20, 9, 5; equal depths keep their order from Roots().
  std::stable_sort(world.begin(), world.end(), [](const WorldCanvas& a, const WorldCanvas& b) { return a.depth > b.depth; });

  UiQuadWriter writer(list_, inUse_);
  auto draw = [&](Canvas& canvas, const Mat4* projection) {
    UiTraversal::Walk(canvas, projection, [&](const UiNode& node) {
      // Rows scrolled out of a viewport cost nothing (their text is taken
      // to stay inside their rectangle).
      if (node.clip.width > 0 && node.rect) {
        Vec2 c[4];
        // Returning skips this node's graphics only; the visitor cannot stop the walk.
        if (!UiTraversal::ScreenCorners(*node.rect, projection, c)) return;
        Vec2 lo = c[0], hi = c[0];
        for (const Vec2& p : c) {
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        const Rect clip{node.clip.x, node.clip.y, node.clip.width, node.clip.height};
        // A row spanning y 120 to 150 under a clip of y 0 to 100 draws nothing.
        if (Rect::FromMinMax(lo, hi).Intersect(clip).IsEmpty()) return;
      }
      for (const auto& component : node.object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        writer.BeginElement(node.object.GetTransform(), projection, node.clip, node.alpha);
        graphic->Populate(writer);
      }
    });
  };
  for (const WorldCanvas& w : world) draw(*w.canvas, &worldToClip);
  for (Canvas* c : roots)
    if (c->Mode() == CanvasMode::ScreenSpace) draw(*c, nullptr);

  // Sorting makes equal pointers adjacent, which std::unique needs; drawing order lives in list_
  // and is unaffected.
  std::sort(inUse_.begin(), inUse_.end());
  inUse_.erase(std::unique(inUse_.begin(), inUse_.end()), inUse_.end());
}

}  // namespace engine
