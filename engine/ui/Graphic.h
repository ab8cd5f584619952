#pragma once
// Something a UI element draws (an image, a label). Graphics that are
// raycast targets take part in hit tests: they receive presses and they
// block the screen behind them.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class UiQuadWriter;

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // Multiplies the colour; a button uses it for its pressed and disabled looks.
  Color StateTint() const { return tint_; }
  void SetStateTint(Color tint) { tint_ = tint; }
  Color DrawColor() const;

  RectTransform* GetRectTransform() const;

  // Appends this graphic's quads (called by the UI renderer).
  virtual void Populate(UiQuadWriter& writer) const = 0;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_;
};

}  // namespace engine
