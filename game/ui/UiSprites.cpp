/*
 * Paints the game's pictures on first use and hands out copies of the kept sprite afterwards.
 * Pictures without parameters live in a function static, the others in a static map keyed by their
 * parameters, and both stay until the program ends. Each painter lays its shapes from back to
 * front, often a dark, larger outline first and then a smaller face with a gradient. Many are
 * white or light grey, so that the colour of the image showing them can tint them.
 */
#include "game/ui/UiSprites.h"

#include "game/ui/SpritePainter.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace game::sprites {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

namespace {

// The icons' coordinates are written out for this size, with 64 as the centre, so it can't be
// changed alone.
constexpr int kIcon = 128;

// Runs make only when the key is missing. The reference stays valid as the map grows, because
// std::map doesn't move its nodes on insertion.
template <class Key, class Make>
const Sprite& Cached(std::map<Key, Sprite>& cache, const Key& key, Make make) {
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, make()).first;
  return it->second;
}

// Callers turn the sample point, not the shape, so the shape appears turned the other way. With y
// down, 90 degrees takes the offset (1, 0) to (0, 1), clockwise on screen, and the painted shape
// turns anticlockwise.
Vec2 Rotated(Vec2 p, Vec2 centre, float degrees) {
  const float a = degrees * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
  const Vec2 d = p - centre;
  return centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
}

// The bolt in a 128 box, y down; scaled about the box's centre.
std::vector<Vec2> BoltOutline(float scale, Vec2 centre) {
  // At scale 0.5 about (64, 74), the first corner (76, 8) is (12, -56) from the middle and lands
  // on (70, 46).
  const std::vector<Vec2> unit{{76, 8}, {32, 72}, {60, 72}, {46, 120}, {96, 50}, {68, 50}, {86, 8}};
  std::vector<Vec2> out;
  for (Vec2 p : unit) out.push_back(centre + (p - Vec2{64, 64}) * scale);
  return out;
}

}  // namespace

Sprite Panel(int width, int height, int radius) {
  static std::map<std::tuple<int, int, int>, Sprite> cache;
  return Cached(cache, std::tuple{width, height, radius}, [&] {
    SpritePainter p(width, height);
    // One texel is kept free on each side, so the soft edge isn't cut off by the border of the
    // picture.
    const Vec2 c{width * 0.5f, height * 0.5f}, half{width * 0.5f - 1, height * 0.5f - 1};
    const float r = static_cast<float>(radius);
    p.Fill([&](Vec2 q) { return sdf::RoundBox(q, c, half, r); }, Color::White());
    // Size and radius both shrink by 3, which keeps the rim equally wide round the corners: a
    // radius of 28 becomes 25.
    p.FillVertical([&](Vec2 q) { return sdf::RoundBox(q, c, half - Vec2{3, 3}, r - 3); }, Color(0.93f, 0.93f, 0.95f),
                   Color(0.80f, 0.80f, 0.85f));
    return p.Finish("panel");
  });
}

Sprite ButtonFace(int width, int height, int radius) {
  static std::map<std::tuple<int, int, int>, Sprite> cache;
  return Cached(cache, std::tuple{width, height, radius}, [&] {
    SpritePainter p(width, height);
    const float r = static_cast<float>(radius), lip = 6;
    // Two equal boxes are shifted apart by the lip. At height 80 the dark one spans rows 7 to 79
    // and the light one 1 to 73, which leaves 6 rows of dark edge below.
    const Vec2 half{width * 0.5f - 1, (height - lip) * 0.5f - 1};
    p.Fill([&](Vec2 q) { return sdf::RoundBox(q, {width * 0.5f, height * 0.5f + lip * 0.5f}, half, r); },
           Color(0.62f, 0.62f, 0.66f));
    p.FillVertical([&](Vec2 q) { return sdf::RoundBox(q, {width * 0.5f, height * 0.5f - lip * 0.5f}, half, r); },
                   Color::White(), Color(0.86f, 0.86f, 0.88f));
    // A soft highlight across the upper half.
    p.Fill([&](Vec2 q) {
      // At height 80 the highlight is centred on row 21 and reaches 9.6 to each side, about rows
      // 11 to 31.
      return sdf::RoundBox(q, {width * 0.5f, height * 0.3f - lip * 0.5f}, {half.x - 8, height * 0.12f}, r * 0.6f);
    }, Color(1, 1, 1, 0.25f));
    return p.Finish("button");
  });
}

Sprite Shade() {
  static const Sprite s = [] {
    SpritePainter p(4, 256);
    // A constant -1 counts as inside everywhere, so the gradient fills the whole picture. It
    // changes only from row to row, so 4 columns are enough.
    p.FillVertical([](Vec2) { return -1.0f; }, Color::White(), Color(0.45f, 0.45f, 0.55f));
    return p.Finish("shade");
  }();
  return s;
}

Sprite Circle() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    p.Fill([](Vec2 q) { return sdf::Circle(q, {64, 64}, 62); }, Color::White());
    return p.Finish("circle");
  }();
  return s;
}

Sprite Ring(float thickness) {
  static std::map<int, Sprite> cache;
  // A float makes a poor map key, so the thickness is rounded to thousandths: 0.25 and 0.2501 both
  // give 250 and share the sprite painted for whichever came first.
  const int key = static_cast<int>(std::lround(thickness * 1000));
  return Cached(cache, key, [&] {
    constexpr int size = 256;
    SpritePainter p(size, size);
    // The thickness is a fraction of the outer radius. With 0.25, outer is 126 and band 31.5, so
    // the ring covers radii 94.5 to 126. Taking the absolute distance to the middle circle turns a
    // disc into a band.
    const float outer = size * 0.5f - 2, band = outer * thickness;
    p.Fill([&](Vec2 q) { return std::abs(sdf::Circle(q, {size * 0.5f, size * 0.5f}, outer - band * 0.5f)) - band * 0.5f; },
           Color::White());
    return p.Finish("ring");
  });
}

Sprite Glow() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // The power bends the falloff: halfway to the edge the alpha is 0.5 to the 1.6, about 0.33.
    p.FillRadialGlow(Color::White(), 1.6f);
    return p.Finish("glow");
  }();
  return s;
}

Sprite Needle() {
  static const Sprite s = [] {
    SpritePainter p(64, 256);
    // The hub is at (32, 224), not in the middle of the picture. To swing about it, the element
    // needs a pivot 32 of 256 texels from the bottom, which is 0.125.
    const std::vector<Vec2> blade{{32, 4}, {44, 222}, {20, 222}};
    p.Fill([&](Vec2 q) { return sdf::Union(sdf::Polygon(q, blade), sdf::Circle(q, {32, 224}, 22)); },
           Color(0.55f, 0.55f, 0.6f));
    p.FillVertical([&](Vec2 q) {
      return sdf::Union(sdf::Polygon(q, {{32, 12}, {40, 220}, {24, 220}}), sdf::Circle(q, {32, 224}, 18));
    }, Color::White(), Color(0.9f, 0.9f, 0.92f));
    p.Fill([](Vec2 q) { return sdf::Circle(q, {32, 224}, 7); }, Color(0.55f, 0.55f, 0.6f));
    return p.Finish("needle");
  }();
  return s;
}

Sprite Coin() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const Vec2 c{64, 64};
    p.Fill([&](Vec2 q) { return sdf::Circle(q, c, 62); }, Color(0.72f, 0.42f, 0.05f));
    p.FillVertical([&](Vec2 q) { return sdf::Circle(q, c, 54); }, Color(1.0f, 0.9f, 0.35f), Color(0.98f, 0.66f, 0.1f));
    // A thin engraved ring, 2.5 texels to each side of radius 44.
    p.Fill([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 44)) - 2.5f; }, Color(0.85f, 0.55f, 0.08f, 0.9f));
    const auto bolt = BoltOutline(0.55f, c);
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, bolt); }, Color(0.8f, 0.48f, 0.04f));
    p.Fill([&](Vec2 q) { return sdf::Segment(q, {36, 40}, {48, 28}, 5); }, Color(1, 1, 1, 0.55f));
    return p.Finish("coin");
  }();
  return s;
}

Sprite Key() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // One function gives both layers: grow widens every part, so the outline follows the face. The
    // head is a ring of radii 10 to 28, and with a grow of 4 it is 6 to 32, so the hole gets an
    // outline too.
    auto shape = [](Vec2 q, float grow) {
      // The key is laid out flat with its head on the left; turning the sample by 45 degrees makes
      // the painted shaft point to the upper right.
      q = Rotated(q, {64, 64}, 45);
      const float head = std::abs(sdf::Circle(q, {36, 64}, 19)) - 9 - grow;
      const float shaft = sdf::Segment(q, {54, 64}, {114, 64}, 7 + grow);
      // The teeth start inside the shaft, which reaches down to row 71, so the union has no gap.
      const float tooth1 = sdf::RoundBox(q, {100, 76}, {5 + grow, 10 + grow}, 2);
      const float tooth2 = sdf::RoundBox(q, {86, 74}, {4 + grow, 7 + grow}, 2);
      return sdf::Union(sdf::Union(head, shaft), sdf::Union(tooth1, tooth2));
    };
    p.Fill([&](Vec2 q) { return shape(q, 4); }, Color(0.6f, 0.35f, 0.03f));
    p.FillVertical([&](Vec2 q) { return shape(q, 0); }, Color(1.0f, 0.92f, 0.4f), Color(0.95f, 0.65f, 0.12f));
    return p.Finish("key");
  }();
  return s;
}

Sprite Battery() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    // The cap reaches down to row 26 and the body starts at row 20, so the body must come second
    // to cover the overlap.
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 16}, {16, 10}, 4); }, Color(0.25f, 0.27f, 0.3f));
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 72}, {34, 52}, 14); }, Color(0.05f, 0.3f, 0.12f));
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 72}, {29, 47}, 10); }, Color(0.55f, 1.0f, 0.45f),
                   Color(0.12f, 0.68f, 0.22f));
    const auto bolt = BoltOutline(0.5f, {64, 74});
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, bolt); }, Color(1, 1, 1, 0.95f));
    return p.Finish("battery");
  }();
  return s;
}

Sprite FlatBattery() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 16}, {16, 10}, 4); }, Color(0.4f, 0.43f, 0.5f));
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 72}, {34, 52}, 14); }, Color(0.55f, 0.59f, 0.68f));
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 72}, {27, 45}, 9); }, Color(0.12f, 0.14f, 0.22f));
    // The gradient runs over the whole picture, not the shape. This strip covers rows 100 to 112,
    // so it shows only the part from about 0.79 to 0.88, close to the bottom colour.
    p.FillVertical([](Vec2 q) { return sdf::RoundBox(q, {64, 106}, {21, 6}, 4); }, Color(1.0f, 0.4f, 0.35f),
                   Color(0.85f, 0.2f, 0.2f));
    return p.Finish("flat-battery");
  }();
  return s;
}

Sprite Gear() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    p.Fill([](Vec2 q) {
      float d = sdf::Circle(q, {64, 64}, 40);
      for (int k = 0; k < 8; ++k) {
        // The one tooth at the top is tested against eight turned copies of the sample, 45 degrees
        // apart. It spans rows 2 to 30 and the disc starts at row 24, so they overlap.
        const Vec2 r = Rotated(q, {64, 64}, 45.0f * static_cast<float>(k));
        d = sdf::Union(d, sdf::RoundBox(r, {64, 16}, {12, 14}, 4));
      }
      return sdf::Subtract(d, sdf::Circle(q, {64, 64}, 17));
    }, Color::White());
    return p.Finish("gear");
  }();
  return s;
}

Sprite AdBadge() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const std::vector<Vec2> play{{50, 38}, {92, 64}, {50, 90}};
    // The triangle is cut out rather than painted, so what lies behind the badge shows through it.
    p.Fill([&](Vec2 q) { return sdf::Subtract(sdf::RoundBox(q, {64, 64}, {56, 44}, 14), sdf::Polygon(q, play)); },
           Color::White());
    return p.Finish("ad");
  }();
  return s;
}

Sprite Speaker(bool on) {
  static std::map<bool, Sprite> cache;
  return Cached(cache, on, [&] {
    SpritePainter p(kIcon, kIcon);
    const std::vector<Vec2> body{{16, 48}, {36, 48}, {62, 24}, {62, 104}, {36, 80}, {16, 80}};
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, body); }, Color::White());
    if (on) {
      for (float r : {22.0f, 40.0f}) {
        p.Fill([&, r](Vec2 q) {
          const float arc = std::abs(sdf::Circle(q, {64, 64}, r)) - 5;
          // The second term is negative right of x = 74, a little further out away from the middle
          // row, so the intersection keeps only the right-hand part of each ring. At 20 rows from
          // the middle the cut is at 78.
          return sdf::Intersect(arc, 74 - q.x + std::abs(q.y - 64) * 0.2f);
        }, Color::White());
      }
    } else {
      p.Fill([](Vec2 q) {
        return sdf::Union(sdf::Segment(q, {80, 46}, {112, 82}, 6), sdf::Segment(q, {112, 46}, {80, 82}, 6));
      }, Color::White());
    }
    return p.Finish(on ? "speaker-on" : "speaker-off");
  });
}

Sprite Vibration(bool on) {
  static std::map<bool, Sprite> cache;
  return Cached(cache, on, [&] {
    SpritePainter p(kIcon, kIcon);
    // The absolute distance leaves an outline 5 texels to each side of the box's edge, with a
    // clear screen inside.
    p.Fill([](Vec2 q) { return std::abs(sdf::RoundBox(q, {64, 64}, {22, 40}, 8)) - 5; }, Color::White());
    p.Fill([](Vec2 q) { return sdf::RoundBox(q, {64, 92}, {6, 3}, 3); }, Color::White());
    if (on) {
      // Bars to both sides, with shorter ones further out on the next line, stand for shaking.
      for (float x : {22.0f, 106.0f}) p.Fill([x](Vec2 q) { return sdf::Segment(q, {x, 48}, {x, 80}, 5); }, Color::White());
      for (float x : {8.0f, 120.0f}) p.Fill([x](Vec2 q) { return sdf::Segment(q, {x, 56}, {x, 72}, 5); }, Color::White());
    } else {
      p.Fill([](Vec2 q) { return sdf::Segment(q, {18, 18}, {110, 110}, 6); }, Color::White());
    }
    return p.Finish(on ? "vibration-on" : "vibration-off");
  });
}

Sprite Shield() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const std::vector<Vec2> shield{{64, 8}, {110, 26}, {106, 70}, {64, 120}, {22, 70}, {18, 26}};
    p.Fill([&](Vec2 q) {
      // Both strokes end at (58, 80), where their round caps join into a smooth corner. The tick
      // is then cut out of the shield.
      const float check = sdf::Union(sdf::Segment(q, {42, 64}, {58, 80}, 7), sdf::Segment(q, {58, 80}, {88, 46}, 7));
      return sdf::Subtract(sdf::Polygon(q, shield), check);
    }, Color::White());
    return p.Finish("shield");
  }();
  return s;
}

Sprite Bolt() {
  static const Sprite s = [] {
    SpritePainter p(kIcon, kIcon);
    const auto outer = BoltOutline(1.0f, {64, 64});
    // Shifting the distance resizes the outline without new corners: -3 grows it by 3 texels and
    // +2 shrinks it by 2, which leaves a rim about 5 wide.
    p.Fill([&](Vec2 q) { return sdf::Polygon(q, outer) - 3; }, Color(0.75f, 0.4f, 0.0f));
    p.FillVertical([&](Vec2 q) { return sdf::Polygon(q, outer) + 2; }, Color(1.0f, 0.97f, 0.55f),
                   Color(1.0f, 0.72f, 0.1f));
    return p.Finish("bolt");
  }();
  return s;
}

Sprite Hand() {
  static const Sprite s = [] {
    // Twice as wide as the other icons, so the centre is at (128, 64).
    SpritePainter p(kIcon * 2, kIcon);
    // A touch point with arrows to both sides: drag sideways.
    p.Fill([](Vec2 q) { return std::abs(sdf::Circle(q, {128, 64}, 30)) - 4; }, Color(1, 1, 1, 0.6f));
    p.Fill([](Vec2 q) { return sdf::Circle(q, {128, 64}, 18); }, Color::White());
    for (float dir : {-1.0f, 1.0f}) {
      // The tips are at x = 10 and 246. For the right-hand arrow the shaft starts at 174, clear of
      // the ring that ends at 162, and the head's strokes run back from the tip to (220, 42) and
      // (220, 86).
      const Vec2 tip{128 + dir * 118, 64};
      p.Fill([=](Vec2 q) {
        const float shaft = sdf::Segment(q, {128 + dir * 46, 64}, tip, 6);
        const float head = sdf::Union(sdf::Segment(q, tip, tip + Vec2{-dir * 26, -22}, 6),
                                      sdf::Segment(q, tip, tip + Vec2{-dir * 26, 22}, 6));
        return sdf::Union(shaft, head);
      }, Color::White());
    }
    return p.Finish("swipe");
  }();
  return s;
}

}  // namespace game::sprites
