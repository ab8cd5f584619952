#pragma once
// The building blocks of the game's screens: one palette, and helpers that
// place elements, cards, labels and buttons in the 540 × 960 portrait layout.
// Positions are canvas units relative to the anchor point in the parent.
#include "engine/core/Math.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine {
class Button;
class TweenAnimation;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game::ui {

namespace palette {
inline constexpr engine::Color kInk{0.05f, 0.07f, 0.14f, 1.0f};       // outlines and shadows
inline constexpr engine::Color kDim{0.02f, 0.03f, 0.08f, 0.72f};      // behind a dialog
inline constexpr engine::Color kCard{0.16f, 0.21f, 0.37f, 1.0f};      // dialog cards
inline constexpr engine::Color kCardDeep{0.09f, 0.12f, 0.24f, 1.0f};  // wells inside a card
inline constexpr engine::Color kVolt{1.0f, 0.84f, 0.18f, 1.0f};       // titles, coins, highlights
inline constexpr engine::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kMuted{0.72f, 0.78f, 0.92f, 1.0f};
inline constexpr engine::Color kGreen{0.24f, 0.78f, 0.32f, 1.0f};   // pays with an advertisement
inline constexpr engine::Color kBlue{0.2f, 0.55f, 1.0f, 1.0f};      // plain way on
inline constexpr engine::Color kOrange{1.0f, 0.56f, 0.16f, 1.0f};   // try again
inline constexpr engine::Color kPurple{0.58f, 0.38f, 0.95f, 1.0f};  // skip
inline constexpr engine::Color kRed{0.93f, 0.27f, 0.3f, 1.0f};
inline constexpr engine::Color kGrey{0.45f, 0.5f, 0.62f, 1.0f};
}  // namespace palette

// Common anchor points of the parent.
namespace at {
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
}  // namespace at

// An element of `size` whose pivot (centre unless given) sits `position` from `anchor`.
engine::RectTransform& Element(engine::RectTransform& parent, std::string name, engine::Vec2 anchor,
                               engine::Vec2 size, engine::Vec2 position = {0, 0},
                               engine::Vec2 pivot = {0.5f, 0.5f});
// An element that fills its parent.
engine::RectTransform& Fill(engine::RectTransform& parent, std::string name);

engine::Image& AddImage(engine::RectTransform& rect, const engine::Sprite& sprite, engine::Color color);
// A picture in an element of its own.
engine::Image& Picture(engine::RectTransform& parent, std::string name, const engine::Sprite& sprite,
                       engine::Color color, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {0, 0});
// A rounded card sized to the element it is put on.
engine::Image& Card(engine::RectTransform& parent, std::string name, engine::Color color, engine::Vec2 anchor,
                    engine::Vec2 size, engine::Vec2 position = {0, 0}, int radius = 28);

struct TextStyle {
  float size = 32;
  engine::Color color = palette::kText;
  float outline = 2.5f;  // 0: none
  bool shadow = true;
  engine::FontPtr font;  // none: the bold default face
};
engine::Label& AddText(engine::RectTransform& rect, const std::string& text, const TextStyle& style);
engine::Label& Text(engine::RectTransform& parent, std::string name, const std::string& text,
                    const TextStyle& style, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {0, 0});

struct ButtonParts {
  engine::Button* button = nullptr;
  engine::Image* face = nullptr;
  engine::RectTransform* rect = nullptr;
};
// A rounded, coloured button face; put its contents under `rect`.
ButtonParts MakeButton(engine::RectTransform& parent, std::string name, engine::Color color, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position = {0, 0});
// A round icon button.
ButtonParts MakeRoundButton(engine::RectTransform& parent, std::string name, engine::Color color,
                            const engine::Sprite& icon, engine::Vec2 anchor, float diameter,
                            engine::Vec2 position = {0, 0});

// A clear shade over the whole of `screen` that fades to the ink colour in
// half a second when played: the cover as the next level loads.
engine::TweenAnimation& AddLeavingFader(engine::RectTransform& screen);

}  // namespace game::ui
