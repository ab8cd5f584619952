#pragma once
// A rectangle of plain colour or a sprite, tinted by the colour. A filled
// image shows only a part of itself: a horizontal or vertical share (progress
// bars) or a sector swept from the top (countdown rings).
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}
  explicit Image(Color color) : Graphic(true) { SetColor(color); }
  explicit Image(Sprite sprite) : Graphic(true), sprite_(std::move(sprite)) {}

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // 0-1; values outside are clamped (a bar fed "progress + 0.02" shows full at the end).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Horizontal fills from the right, vertical from the top, radial counter-clockwise.
  bool FillReversed() const { return fillReversed_; }
  void SetFillReversed(bool reversed) { fillReversed_ = reversed; }

  void Populate(UiQuadWriter& writer) const override;
  std::string TypeName() const override { return "Image"; }

 private:
  void PopulateRadial(UiQuadWriter& writer, const Rect& r, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) const;

  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  bool fillReversed_ = false;
};

}  // namespace engine
