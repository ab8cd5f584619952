/*
 * Paints the collection screens' icons in code from signed distance shapes, which are negative
 * inside. Each icon is a series of fills on a SpritePainter, later ones covering earlier ones, so
 * their order is part of the picture; Finish then yields the sprite. Coordinates are pixels with y
 * growing downwards, on a 128-pixel square or, for flags, 96 by 64. Icons without arguments are
 * painted at their first call and kept in a function static, while skins and flags are kept in
 * maps by what they were asked for.
 */
#include "game/ui/CollectionSprites.h"

#include "game/ui/SpritePainter.h"

#include <cmath>
#include <map>
#include <string>

namespace game::sprites {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kIcon = 128;

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Colours run from the foot of the body to its head, and band is the ring near the top. The table
// fills the fields by position, so the order here matters: a fire skin has to spell out false for
// zebra first.
struct Swatch {
  Color bottom, top, band;
  bool zebra = false, fire = false;
};

// Colours of the twelve battery models, as the shop shows them.
Swatch SkinSwatch(int index) {
  const Color gold{1.0f, 0.78f, 0.25f, 1}, white{0.97f, 0.97f, 0.97f, 1}, black{0.07f, 0.07f, 0.08f, 1};
  // Indices 0 to 10 have their own entries; 11, and anything out of range, gets the zebra.
  switch (index) {
    case 0: return {black, {0.2f, 0.2f, 0.23f, 1}, {0.9f, 0.45f, 0.12f, 1}};
    case 1: return {{0.45f, 0.85f, 0.15f, 1}, {0.62f, 0.95f, 0.25f, 1}, {0.1f, 0.4f, 0.12f, 1}};
    case 2: return {{0.05f, 0.16f, 0.55f, 1}, {0.15f, 0.8f, 0.95f, 1}, white};
    case 3: return {{0.85f, 0.08f, 0.14f, 1}, {0.95f, 0.18f, 0.2f, 1}, {0.45f, 0.03f, 0.07f, 1}};
    case 4: return {{0.35f, 0.1f, 0.6f, 1}, {0.55f, 0.25f, 0.85f, 1}, gold};
    case 5: return {{1.0f, 0.82f, 0.1f, 1}, {1.0f, 0.9f, 0.2f, 1}, black};
    case 6: return {{1.0f, 0.45f, 0.7f, 1}, {0.45f, 0.8f, 1.0f, 1}, white};
    case 7: return {{0.06f, 0.06f, 0.1f, 1}, {0.1f, 0.1f, 0.16f, 1}, {0.2f, 1.0f, 0.45f, 1}};
    case 8: return {{0.55f, 0.8f, 1.0f, 1}, white, {0.75f, 0.8f, 0.88f, 1}};
    case 9: return {{0.06f, 0.08f, 0.3f, 1}, {0.12f, 0.16f, 0.5f, 1}, gold};
    case 10: return {{0.85f, 0.1f, 0.02f, 1}, {1.0f, 0.75f, 0.1f, 1}, {0.13f, 0.1f, 0.1f, 1}, false, true};
    default: return {white, white, {0.05f, 0.05f, 0.05f, 1}, true};
  }
}

}  // namespace

// Draws the same key twice, first grown by 4 pixels as a dark rim and then at its true size on
// top.
Sprite KeySlot() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    auto shape = [](Vec2 q, float grow) {
      const Vec2 c{64, 64}, d = q - c;
      const float a = 45 * engine::kDeg2Rad, co = std::cos(a), si = std::sin(a);
      // Turns the sampled point by 45 degrees about the centre, so the key can be described lying
      // flat. The picture turns the opposite way: the shaft's end at (114, 64) shows up near (99,
      // 29), at the upper right, and the head at the lower left.
      q = c + Vec2{d.x * co - d.y * si, d.x * si + d.y * co};
      // The absolute value turns the circle's edge into a ring: with grow at 0 it covers radii 10
      // to 28, with 4 it covers 6 to 32.
      const float head = std::abs(sdf::Circle(q, {36, 64}, 19)) - 9 - grow;
      const float shaft = sdf::Segment(q, {54, 64}, {114, 64}, 7 + grow);
      const float tooth1 = sdf::RoundBox(q, {100, 76}, {5 + grow, 10 + grow}, 2);
      const float tooth2 = sdf::RoundBox(q, {86, 74}, {4 + grow, 7 + grow}, 2);
      return sdf::Union(sdf::Union(head, shaft), sdf::Union(tooth1, tooth2));
    };
    p.Fill([&](Vec2 q) { return shape(q, 4); }, Color(0.03f, 0.04f, 0.1f, 0.9f));
    p.Fill([&](Vec2 q) { return shape(q, 0); }, Color(0.2f, 0.24f, 0.38f, 1));
    return p.Finish("key slot");
  }();
  return s;
}

Sprite Chest() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const Color wood{0.62f, 0.33f, 0.12f, 1}, dark{0.32f, 0.15f, 0.05f, 1}, gold{1.0f, 0.8f, 0.22f, 1};
    // This dark box lies under everything else and shows as a 5-pixel rim at the sides. It also
    // shows as the seam between the lid, which ends at y 66, and the body, which begins at 68.
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 74}, {56, 42}, 12); }, dark);
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 50}, {51, 16}, 10); }, {0.86f, 0.5f, 0.2f, 1}, wood);
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 90}, {51, 22}, 6); }, wood, Darker(wood, 0.75f));
    for (float x : {30.0f, 98.0f}) p.Fill([x](Vec2 q) { return sdf::RoundBox(q, {x, 74}, {6, 40}, 2); }, gold);
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 70}, {13, 15}, 4); }, gold);
    p.Fill([](Vec2 q) { return sdf::Circle(q, {64, 67}, 4.5f); }, dark);
    p.Fill([](Vec2 q) { return sdf::Segment(q, {28, 42}, {52, 42}, 3); }, Color(1, 1, 1, 0.35f));
    return p.Finish("chest");
  }();
  return s;
}

Sprite OpenChest() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const Color wood{0.62f, 0.33f, 0.12f, 1}, dark{0.32f, 0.15f, 0.05f, 1}, gold{1.0f, 0.8f, 0.22f, 1};
    // The glow goes first so that it stays behind the chest and shines through the gap between the
    // raised lid, ending at y 44, and the gold lining, beginning at y 50.
    p.FillRadialGlow({1.0f, 0.9f, 0.4f, 0.9f}, 1.4f);
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 30}, {52, 14}, 8); }, dark);
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 30}, {47, 10}, 6); }, {0.86f, 0.5f, 0.2f, 1});
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 88}, {56, 30}, 10); }, dark);
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 56}, {50, 6}, 3); }, gold, Darker(gold, 0.8f));
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 90}, {51, 25}, 6); }, wood, Darker(wood, 0.75f));
    for (float x : {30.0f, 98.0f}) p.Fill([x](Vec2 q) { return sdf::RoundBox(q, {x, 88}, {6, 28}, 2); }, gold);
    return p.Finish("open chest");
  }();
  return s;
}

Sprite Check() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    p.Fill([](Vec2 q) { return sdf::Circle(q, {64, 64}, 60); }, Color(0.1f, 0.45f, 0.15f));
    p.Fill([](Vec2 q) { return sdf::Circle(q, {64, 64}, 53); }, Color(0.24f, 0.78f, 0.32f));
    // The two strokes share the point (56, 86) and are joined before filling, so the corner is a
    // single shape.
    p.Fill([](Vec2 q) { return sdf::Union(sdf::Segment(q, {36, 66}, {56, 86}, 9), sdf::Segment(q, {56, 86}, {94, 44}, 9)); },
           Color::White());
    return p.Finish("check");
  }();
  return s;
}

Sprite Tap() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // A fingertip's touch and the ring it sends out.
    p.Fill([](Vec2 q) { return sdf::Subtract(sdf::Circle(q, {64, 64}, 58), sdf::Circle(q, {64, 64}, 48)); },
           Color(1, 1, 1, 0.55f));
    // Taking the smaller circle from the larger leaves a ring from radius 30 to 38, clear of the
    // dot of radius 20 and of the fainter ring that starts at 48.
    p.Fill([](Vec2 q) { return sdf::Subtract(sdf::Circle(q, {64, 64}, 38), sdf::Circle(q, {64, 64}, 30)); },
           Color(1, 1, 1, 0.85f));
    p.Fill([](Vec2 q) { return sdf::Circle(q, {64, 64}, 20); }, Color::White());
    return p.Finish("tap");
  }();
  return s;
}

Sprite Skip() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // Two arrowheads and a bar: on to the next level.
    p.Fill([](Vec2 q) {
      // The first arrowhead's tip at x 60 reaches 4 pixels into the second, which starts at 56, so
      // they join into one shape. The bar starts at 100, just past the second tip at 98.
      const float a = sdf::Polygon(q, {Vec2{18, 28}, Vec2{60, 64}, Vec2{18, 100}});
      const float b = sdf::Polygon(q, {Vec2{56, 28}, Vec2{98, 64}, Vec2{56, 100}});
      return sdf::Union(sdf::Union(a, b), sdf::RoundBox(q, {106, 64}, {6, 36}, 3));
    }, Color::White());
    return p.Finish("skip");
  }();
  return s;
}

Sprite Star() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
      // Steps of 36 degrees alternate between tips at radius 60 and notches at 25. Starting from
      // -90 puts the first tip straight up, at (64, 6), because y grows downwards.
      const float a = (-90.0f + 36.0f * static_cast<float>(i)) * engine::kDeg2Rad;
      const float r = i % 2 == 0 ? 60.0f : 25.0f;
      points.push_back({64 + r * std::cos(a), 66 + r * std::sin(a)});
    }
    // A five-pointed star is not convex: paint it as five triangles and a centre.
    auto star = [&](Vec2 q) {
      float d = sdf::Circle(q, {64, 66}, 25);
      for (int i = 0; i < 10; i += 2) {
        // Even points are tips, with a notch on either side. Adding 9 and wrapping steps back by
        // one without going negative: tip 0 has point 9 on its left and point 1 on its right.
        const Vec2 tip = points[static_cast<size_t>(i)], left = points[static_cast<size_t>((i + 9) % 10)],
                   right = points[static_cast<size_t>(i + 1)];
        // Each arm is a convex kite from the centre through its two notches to the tip, and the
        // union of the five gives the whole star.
        d = sdf::Union(d, sdf::Polygon(q, {left, tip, right, Vec2{64, 66}}));
      }
      return d;
    };
    p.FillVertical(star, Color::White(), Color(1.0f, 0.85f, 0.3f));
    return p.Finish("star");
  }();
  return s;
}

Sprite Lock() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // The shackle is a closed outline 16 pixels thick. The body, painted next from y 54 down,
    // covers its lower part and leaves only the arch.
    p.Fill([](Vec2 q) { return std::abs(sdf::RoundBox(q, {64, 46}, {24, 26}, 24)) - 8; }, Color(0.75f, 0.78f, 0.85f));
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 84}, {40, 30}, 10); }, Color(0.55f, 0.4f, 0.1f));
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 84}, {35, 25}, 8); }, Color(1.0f, 0.86f, 0.35f),
                   Color(0.92f, 0.62f, 0.12f));
    p.Fill([](Vec2 q) { return sdf::Union(sdf::Circle(q, {64, 80}, 8), sdf::Segment(q, {64, 80}, {64, 96}, 4)); },
           Color(0.35f, 0.22f, 0.05f));
    return p.Finish("lock");
  }();
  return s;
}

Sprite MapPin() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // Folded map behind a pin.
    const std::vector<Vec2> a{{14, 34}, {46, 22}, {46, 104}, {14, 116}}, b{{46, 22}, {82, 34}, {82, 116}, {46, 104}},
                            c{{82, 34}, {114, 22}, {114, 104}, {82, 116}};
    // Neighbouring panels share their edges at x 46 and 82, so no gap opens between them; the
    // darker middle panel makes the folds.
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, a); }, Color(0.55f, 0.85f, 0.55f));
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, b); }, Color(0.4f, 0.72f, 0.45f));
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, c); }, Color(0.55f, 0.85f, 0.55f));
    p.Fill([](Vec2 q) { return sdf::Union(sdf::Circle(q, {70, 48}, 22), sdf::Polygon(q, {{52, 58}, {88, 58}, {70, 92}})); },
           Color(0.75f, 0.12f, 0.15f));
    // A slightly smaller copy over the dark pin leaves the dark one visible as a rim.
    p.Fill([](Vec2 q) { return sdf::Union(sdf::Circle(q, {70, 48}, 18), sdf::Polygon(q, {{55, 56}, {85, 56}, {70, 86}})); },
           Color(0.95f, 0.27f, 0.3f));
    p.Fill([](Vec2 q) { return sdf::Circle(q, {70, 48}, 7); }, Color::White());
    return p.Finish("map pin");
  }();
  return s;
}

Sprite Trophy() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const Color rim{0.6f, 0.38f, 0.04f, 1};
    // The handles are full rings painted before the cup, which then hides their inner sides.
    p.Fill([](Vec2 q) { return std::abs(sdf::Circle(q, {26, 44}, 14)) - 5; }, rim);
    p.Fill([](Vec2 q) { return std::abs(sdf::Circle(q, {102, 44}, 14)) - 5; }, rim);
    // The box gives the cup straight sides, and the circle, reaching down to y 90, its round bowl.
    // The stem begins at 84, so the two overlap.
    p.Fill([](Vec2 q) { return sdf::Union(sdf::RoundBox(q, {64, 40}, {34, 26}, 6), sdf::Circle(q, {64, 60}, 30)); }, rim);
    p.FillVertical([](Vec2 q) { return sdf::Union(sdf::RoundBox(q, {64, 38}, {29, 22}, 4), sdf::Circle(q, {64, 58}, 25)); },
                   Color(1.0f, 0.93f, 0.45f), Color(0.96f, 0.66f, 0.12f));
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 96}, {8, 12}, 2); }, rim);
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 114}, {30, 8}, 4); }, rim);
    p.Fill([](Vec2 q) { return sdf::Segment(q, {48, 30}, {48, 56}, 4); }, Color(1, 1, 1, 0.45f));
    return p.Finish("trophy");
  }();
  return s;
}

Sprite Hanger() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // A battery wearing a striped coat of paint: the shop of looks.
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 18}, {14, 9}, 4); }, Color(0.75f, 0.78f, 0.85f));
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 72}, {32, 50}, 14); }, Color(0.3f, 0.1f, 0.45f));
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 72}, {27, 45}, 10); }, Color(1.0f, 0.5f, 0.75f),
                   Color(0.6f, 0.3f, 0.95f));
    // Each stripe is an 8-pixel band around its y, cut to the inner body's outline so that it does
    // not spill over the rim.
    for (float y : {52.0f, 76.0f, 100.0f})
      p.Fill([y](Vec2 q) { return sdf::Intersect(sdf::RoundBox(q, {64, 72}, {27, 45}, 10), std::abs(q.y - y) - 4); },
             Color(1, 1, 1, 0.85f));
    return p.Finish("skins");
  }();
  return s;
}

// Paints a skin once for each index and returns the kept sprite afterwards. The rim and cap are
// common to all skins; the swatch decides the body's gradient, pattern and band.
Sprite SkinIcon(int index) {
  static std::map<int, Sprite> cache;
  auto it = cache.find(index);
  if (it != cache.end()) return it->second;
  const Swatch w = SkinSwatch(index);
  SpritePainter p(kIcon, kIcon);
  // Kept as a function because the gradient fills it and the patterns and the band are clipped to
  // it.
  auto body = [](Vec2 q) { return sdf::RoundBox(q, {64, 74}, {26, 44}, 12); };
  p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 20}, {12, 9}, 4); }, Color(0.8f, 0.82f, 0.87f));
  p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 74}, {30, 48}, 15); }, Color(0.05f, 0.07f, 0.14f));
  p.FillVertical(body, w.top, w.bottom);
  if (w.zebra)
    for (float y : {44.0f, 64.0f, 84.0f, 104.0f})
      p.Fill([&](Vec2 q) { return sdf::Intersect(body(q), sdf::Segment(q, {30, y + 8}, {98, y - 6}, 4.5f)); },
             Color(0.05f, 0.05f, 0.05f));
  if (w.fire)
    p.Fill([&](Vec2 q) {
      // A circle with a triangle on top makes the flame, whose point is at y 58.
      return sdf::Intersect(body(q), sdf::Union(sdf::Circle(q, {64, 96}, 16), sdf::Polygon(q, {{50, 92}, {64, 58}, {78, 92}})));
    }, Color(1.0f, 0.9f, 0.3f));
  // Painted after the patterns, so the band, from y 34 to 46, stays whole where they would cross
  // it.
  p.Fill([&](Vec2 q) { return sdf::Intersect(body(q), std::abs(q.y - 40) - 6); }, w.band);
  p.Fill([](Vec2 q) { return sdf::Segment(q, {46, 50}, {46, 98}, 4); }, Color(1, 1, 1, 0.35f));
  return cache.emplace(index, p.Finish("skin " + std::to_string(index))).first->second;
}

// Paints equal stripes in the order given, stacked from the top when horizontal and set side by
// side from the left otherwise.
Sprite Flag(const std::vector<Color>& stripes, bool horizontal) {
  // Each leaderboard, built anew with every "Game" scene, shows every flag.
  static std::map<std::vector<float>, Sprite> cache;
  // The key is the direction followed by four numbers for each stripe, so three stripes make 13.
  // Without the direction, an upright and a lying flag of the same colours would share one sprite.
  std::vector<float> key{horizontal ? 1.0f : 0.0f};
  for (const Color& c : stripes) key.insert(key.end(), {c.r, c.g, c.b, c.a});
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  constexpr int w = 96, h = 64;
  SpritePainter p(w, h);
  // An empty list counts as one to keep the divisor above zero; the loop then paints nothing and
  // the blank flag is cached.
  const float n = static_cast<float>(stripes.empty() ? 1 : stripes.size());
  for (size_t i = 0; i < stripes.size(); ++i) {
    const float from = static_cast<float>(i) / n, to = static_cast<float>(i + 1) / n;
    p.Fill([&](Vec2 q) {
      const float t = horizontal ? q.y / h : q.x / w;
      // Distance to the nearer edge of the stripe, scaled from a fraction back to pixels so that
      // it can be intersected with the rounded outline. For the middle of three upright stripes, x
      // 48 gives t 0.5 and a distance of -16, which is right for a stripe from 32 to 64.
      const float stripe = std::max(from - t, t - to) * (horizontal ? h : w);
      return sdf::Intersect(sdf::RoundBox(q, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, 6), stripe);
    }, stripes[i]);
  }
  return cache.emplace(std::move(key), p.Finish("flag")).first->second;
}

}  // namespace game::sprites
