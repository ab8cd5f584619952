#pragma once
// The root of a UI tree. A screen-space canvas covers the whole screen and
// is drawn over the 3D scene; its layout is authored for a reference
// resolution (portrait 540 × 960) and scaled to fit the actual screen, so the
// layout holds when the window is resized. A world-space canvas stands in
// the level on a 3D object (gate labels, panels): its elements are projected
// through the main camera into the same overlay, scaled by distance and
// hidden behind the camera.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RectTransform;

enum class CanvasMode { ScreenSpace, WorldSpace };
enum class CanvasScaling { ConstantPixelSize, ScaleToFit };

class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(CanvasMode mode) : mode_(mode) {}
  ~Canvas() override;

  CanvasMode Mode() const { return mode_; }
  void SetMode(CanvasMode mode) { mode_ = mode; }
  // Screen-space canvases draw in increasing order; ties in activation order.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  CanvasScaling Scaling() const { return scaling_; }
  void SetScaling(CanvasScaling scaling) { scaling_ = scaling; }
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }

  // Screen pixels per canvas unit of a screen-space canvas.
  float ScaleFactor() const;
  RectTransform& GetRectTransform() const;

  // Fits a screen-space canvas to the screen, then lays out every active element below it.
  void UpdateLayout();
  static void UpdateAllLayouts();

  // Active outermost canvases, by sort order, then activation order.
  static std::vector<Canvas*> Roots();
  bool IsRoot() const;

  std::string TypeName() const override { return "Canvas"; }
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Unregister();

  CanvasMode mode_ = CanvasMode::ScreenSpace;
  CanvasScaling scaling_ = CanvasScaling::ScaleToFit;
  Vec2 referenceResolution_{540, 960};
  int sortOrder_ = 0;
  uint64_t activation_ = 0;
};

// A new root object holding a canvas (and its RectTransform).
Canvas& CreateCanvas(std::string name, CanvasMode mode = CanvasMode::ScreenSpace);

}  // namespace engine
