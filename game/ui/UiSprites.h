#pragma once
// The pictures of the game's screens, painted once per process and shared:
// white shapes that an image's colour tints (panels, buttons, rings), and
// icons in their own colours (coin, key, battery, ...).
#include "engine/ui/Sprite.h"

namespace game::sprites {

// A rounded rectangle of exactly this size in canvas units, shaded a little
// darker towards the bottom.
engine::Sprite Panel(int width, int height, int radius);
// A rounded button face with a darker lip along its bottom edge.
engine::Sprite ButtonFace(int width, int height, int radius);
// A vertical shade from full colour at the top to darker at the bottom (backdrops).
engine::Sprite Shade();
engine::Sprite Circle();
// A ring whose band is `thickness` (0-1) of its radius.
engine::Sprite Ring(float thickness);
// A soft round glow, opaque in the middle.
engine::Sprite Glow();
// A needle pointing up from a round hub at the bottom centre.
engine::Sprite Needle();

engine::Sprite Coin();
engine::Sprite Key();
engine::Sprite Battery();
// A battery run flat: an empty case with a last red sliver.
engine::Sprite FlatBattery();
engine::Sprite Gear();
// A play triangle in a badge: marks what an advertisement pays for.
engine::Sprite AdBadge();
engine::Sprite Speaker(bool on);
engine::Sprite Vibration(bool on);
engine::Sprite Shield();
// A lightning bolt (title and loading screen).
engine::Sprite Bolt();
// A pointing hand (tutorial hint).
engine::Sprite Hand();

}  // namespace game::sprites
