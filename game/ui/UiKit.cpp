/*
 * Builds screen parts in layers: Element or Fill makes and places a rect, AddImage or AddText puts
 * a graphic on its object, and the larger helpers combine these. Cards and buttons take light
 * sprites painted for their size and get their hue from the image colour. The returned references
 * and pointers refer to components that live on scene objects, so callers don't own them.
 */
#include "game/ui/UiKit.h"

#include "engine/core/Weak.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiSprites.h"

#include <cmath>

namespace game::ui {

using engine::Vec2;

engine::RectTransform& Element(engine::RectTransform& parent, std::string name, Vec2 anchor, Vec2 size,
                               Vec2 position, Vec2 pivot) {
  engine::RectTransform& r = engine::CreateUiElement(std::move(name), parent);
  r.SetAnchor(anchor);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return r;
}

engine::RectTransform& Fill(engine::RectTransform& parent, std::string name) {
  engine::RectTransform& r = engine::CreateUiElement(std::move(name), parent);
  r.FillParent();
  return r;
}

engine::Image& AddImage(engine::RectTransform& rect, const engine::Sprite& sprite, engine::Color color) {
  auto& image = rect.Owner().AddComponent<engine::Image>(sprite);
  image.SetColor(color);
  return image;
}

engine::Image& Picture(engine::RectTransform& parent, std::string name, const engine::Sprite& sprite,
                       engine::Color color, Vec2 anchor, Vec2 size, Vec2 position) {
  engine::Image& image = AddImage(Element(parent, std::move(name), anchor, size, position), sprite, color);
  // Pictures let presses through to what lies behind them, such as the button an icon sits on.
  image.SetRaycastTarget(false);
  return image;
}

engine::Image& Card(engine::RectTransform& parent, std::string name, engine::Color color, Vec2 anchor, Vec2 size,
                    Vec2 position, int radius) {
  engine::RectTransform& r = Element(parent, std::move(name), anchor, size, position);
  // The sprite is painted at one texel per canvas unit, so corners and rim keep their thickness at
  // any size. A width of 180.4 asks for 180 texels, and each new combination of size and radius
  // adds a cached texture.
  return AddImage(r, sprites::Panel(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), radius),
                  color);
}

engine::Label& AddText(engine::RectTransform& rect, const std::string& text, const TextStyle& style) {
  auto& label = rect.Owner().AddComponent<engine::Label>(text);
  label.SetFont(style.font ? style.font : engine::FontLibrary::DefaultBold());
  label.SetFontSize(style.size);
  label.SetColor(style.color);
  // Long text may shrink, with half the style's size as the limit: 16 for the default 32.
  label.SetShrinkToFit(true, style.size * 0.5f);
  if (style.outline > 0) label.SetOutline(palette::kInk, style.outline);
  if (style.shadow) label.SetShadow({palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.6f}, {0, -3});
  return label;
}

engine::Label& Text(engine::RectTransform& parent, std::string name, const std::string& text,
                    const TextStyle& style, Vec2 anchor, Vec2 size, Vec2 position) {
  return AddText(Element(parent, std::move(name), anchor, size, position), text, style);
}

ButtonParts MakeButton(engine::RectTransform& parent, std::string name, engine::Color color, Vec2 anchor,
                       Vec2 size, Vec2 position) {
  engine::RectTransform& r = Element(parent, std::move(name), anchor, size, position);
  // Half the height, but at most 30, cut to a whole number: a height of 45 gives 22, one of 80
  // gives 30.
  const int radius = static_cast<int>(std::min(size.y * 0.5f, 30.0f));
  engine::Image& face = AddImage(
      r, sprites::ButtonFace(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), radius),
      color);
  auto& button = r.Owner().AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  return {&button, &face, &r};
}

ButtonParts MakeRoundButton(engine::RectTransform& parent, std::string name, engine::Color color,
                            const engine::Sprite& icon, Vec2 anchor, float diameter, Vec2 position) {
  engine::RectTransform& r = Element(parent, std::move(name), anchor, {diameter, diameter}, position);
  // The rim sits on the button's own object and is the one layer here whose raycasts are not
  // switched off, so the whole disc takes the press, edge included.
  engine::Image& rim = AddImage(r, sprites::Circle(), palette::kInk);
  (void)rim;
  // Eight less in diameter leaves a rim of 4 all round: a diameter of 100 gives a face of 92 and
  // an icon of 56.
  engine::RectTransform& faceRect = Element(r, "Face", at::kCentre, {diameter - 8, diameter - 8});
  engine::Image& face = AddImage(faceRect, sprites::Circle(), color);
  face.SetRaycastTarget(false);
  Picture(faceRect, "Icon", icon, palette::kText, at::kCentre, {diameter * 0.56f, diameter * 0.56f});
  auto& button = r.Owner().AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  return {&button, &face, &r};
}

engine::TweenAnimation& AddLeavingFader(engine::RectTransform& screen) {
  engine::RectTransform& fade = Fill(screen, "Fader");
  // No picture and alpha 0: the shade can't be seen until the tween raises its alpha, and it
  // doesn't catch presses at any time.
  engine::Image& shade = AddImage(fade, {}, {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0});
  shade.SetRaycastTarget(false);
  auto& fader = fade.Owner().AddComponent<engine::TweenAnimation>();
  fader.kind = engine::TweenKind::Fade;
  // The tween's callbacks hold the image weakly, so they can outlive it: reading then gives a
  // clear colour and writing does nothing.
  engine::Weak<engine::Image> weakShade = &shade;
  fader.getColor = [weakShade] { return weakShade ? weakShade->GetColor() : engine::Color::Clear(); };
  fader.setColor = [weakShade](engine::Color c) {
    if (auto* s = weakShade.Get()) s->SetColor(c);
  };
  // The first component is the alpha to reach, starting from the 0 given to the shade above.
  fader.endValue = {1, 0, 0, 0};
  fader.duration = 0.5f;
  return fader;
}

}  // namespace game::ui
