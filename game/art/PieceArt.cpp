/*
 * Makes the materials, pattern textures, flat-shaded meshes and child objects that pieces are
 * dressed with. Glass and Textured start from Paint and so share its shading and rim. The meshes
 * shaped here are put together from Facet calls, whose corner order decides which way a triangle
 * faces, and are marked changed after the last one. Block and BevelBlock end in Shape, while
 * MakeSign builds its own small canvas tree.
 */
#include "game/art/PieceArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game::art {

using engine::Color;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::TexturePtr;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
// World units per canvas unit of a sign: text sizes read as on a 100-unit-tall panel.
constexpr float kSignScale = 0.01f;
constexpr float kPropHemisphere = 0.75f;
constexpr Color kPropRim{0.35f, 0.35f, 0.38f, 1.0f};

// Writes one RGBA pixel at byte offset i. Channels are clamped first because a float too large for
// a byte converts to an undefined value; fractions are dropped, so 0.5 gives 127.
void Put(std::vector<uint8_t>& px, size_t i, Color c) {
  px[i] = static_cast<uint8_t>(engine::Clamp01(c.r) * 255);
  px[i + 1] = static_cast<uint8_t>(engine::Clamp01(c.g) * 255);
  px[i + 2] = static_cast<uint8_t>(engine::Clamp01(c.b) * 255);
  px[i + 3] = static_cast<uint8_t>(engine::Clamp01(c.a) * 255);
}

// Samples colourAt at pixel centres: with w = 64, u runs from 0.5/64 to 63.5/64 and never is
// exactly 0 or 1.
template <class F>
TexturePtr Paint2D(const std::string& name, int w, int h, F colourAt) {
  auto t = std::make_shared<engine::Texture>(name, w, h);
  auto& px = t->MutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      Put(px, (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4,
          colourAt((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                   (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
  t->MarkChanged();
  return t;
}

// Sharp patterns are filtered so that they do not shimmer as they move away.
TexturePtr Pattern(TexturePtr t) {
  t->SetFilter(engine::TextureFilter::Pattern);
  return t;
}

}  // namespace

void Facet(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = engine::Normalized(glm::cross(b - a, c - a));
  // The other two corners are taken to follow this index directly. Sharing vertices between facets
  // would force one normal on both and lose the hard edge.
  const uint32_t i = m.AddVertex(a, n, {0, 0});
  m.AddVertex(b, n, {1, 0});
  m.AddVertex(c, n, {0.5f, 1});
  m.AddTriangle(i, i + 1, i + 2);
}

MaterialPtr Paint(const std::string& name, Color color, float specular, float shininess, Color glow) {
  auto m = std::make_shared<engine::Material>(name, color);
  m->SetSpecular(specular);
  m->SetShininess(shininess);
  m->SetEmission(glow);
  // Form where the sun does not reach: sides and undersides darker than tops,
  // and a light outline that lifts a piece off the road behind it.
  m->SetHemisphere(kPropHemisphere);
  m->SetRim(kPropRim);
  return m;
}

MaterialPtr Glass(const std::string& name, Color color, Color glow) {
  auto m = Paint(name, color, 0.8f, 60, glow);
  m->SetShading(engine::Shading::Transparent);
  m->SetDoubleSided(true);
  return m;
}

// The colour switches at each whole step of (u + v) * stripes. Repeats join up for an even count:
// with 4, u = 0 and u = 1 lie two full colour pairs apart, while an odd count swaps the colours at
// the seam.
TexturePtr StripeTexture(const std::string& name, Color a, Color b, int stripes) {
  return Pattern(Paint2D(name, 64, 64, [&](float u, float v) {
    return std::fmod((u + v) * static_cast<float>(stripes), 2.0f) < 1.0f ? a : b;
  }));
}

TexturePtr CheckerTexture(const std::string& name, Color a, Color b, int cells) {
  return Pattern(Paint2D(name, 64, 64, [&](float u, float v) {
    // Cell numbers run from 0 to cells - 1. Repeats join up only for an even count: with 3, cells
    // 0 and 2 share a colour and meet at the seam.
    const int cu = static_cast<int>(u * static_cast<float>(cells)),
              cv = static_cast<int>(v * static_cast<float>(cells));
    return (cu + cv) % 2 == 0 ? a : b;
  }));
}

TexturePtr ChevronTexture(const std::string& name, Color arrow, Color ground) {
  // The added 2 keeps fmod's argument positive: v less up to 0.45 can fall below zero, and the
  // remainder would then be negative.
  return Pattern(Paint2D(name, 64, 64, [&](float u, float v) {
    // A "^" band: v minus the distance from the centre line, repeating.
    const float d = std::fmod(v - std::fabs(u - 0.5f) * 0.9f + 2.0f, 1.0f);
    return d > 0.55f && d < 0.85f ? arrow : ground;
  }));
}

MaterialPtr Textured(const std::string& name, const TexturePtr& texture, Vec2 repeat, Color glow) {
  auto m = Paint(name, Color::White(), 0.2f, 16, glow);
  m->SetMainTexture(texture);
  m->SetTextureScale(repeat);
  return m;
}

MeshPtr GemMesh(float radius) {
  auto m = std::make_shared<engine::Mesh>("Gem");
  constexpr int sides = 6;
  const float table = radius * 0.55f, crownY = radius * 0.45f, tip = -radius * 1.1f;
  // Corner i of a six-cornered ring, with turn as a fraction of the 60 degree step. The table's
  // half turn puts t0 right above gm, the girdle point between g0 and g1; crown and pavilion both
  // use gm, so they meet without a gap.
  auto ring = [&](float r, float y, int i, float turn) {
    const float a = 2 * kPi * (static_cast<float>(i) + turn) / sides;
    return Vec3{r * std::cos(a), y, r * std::sin(a)};
  };
  const Vec3 top{0, crownY, 0}, bottom{0, tip, 0};
  for (int i = 0; i < sides; ++i) {
    const Vec3 t0 = ring(table, crownY, i, 0.5f), t1 = ring(table, crownY, i + 1, 0.5f);
    const Vec3 g0 = ring(radius, 0, i, 0), g1 = ring(radius, 0, i + 1, 0), gm = ring(radius, 0, i, 0.5f);
    Facet(*m, top, t1, t0);  // the table
    Facet(*m, t0, t1, g1);   // crown facets
    Facet(*m, t0, g1, gm);
    Facet(*m, t0, gm, g0);
    Facet(*m, g0, gm, bottom);  // the pavilion
    Facet(*m, gm, g1, bottom);
  }
  m->MarkChanged();
  return m;
}

MeshPtr SawBladeMesh(float radius, int teeth, float thickness) {
  auto m = std::make_shared<engine::Mesh>("Saw Blade");
  const float h = thickness * 0.5f, inner = radius * 0.82f;
  // Valleys on the inner radius alternate with points on the full one. With 10 teeth, a valley
  // lies at 0 degrees, its point at 25.2 and the next valley at 36: a long rise, then a short
  // drop.
  std::vector<Vec3> rim;
  for (int i = 0; i < teeth; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(teeth);
    const float a1 = 2 * kPi * (static_cast<float>(i) + 0.7f) / static_cast<float>(teeth);
    rim.push_back({inner * std::cos(a0), 0, inner * std::sin(a0)});
    rim.push_back({radius * std::cos(a1), 0, radius * std::sin(a1)});  // the tooth's point, raked forward
  }
  const size_t n = rim.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec3 a = rim[i], b = rim[(i + 1) % n];
    const Vec3 up{0, h, 0};
    // The point at the larger angle comes first so that the top faces up; the bottom reverses the
    // order to face down, and the last two facets close the outer wall.
    Facet(*m, Vec3{0, h, 0}, b + up, a + up);
    Facet(*m, Vec3{0, -h, 0}, a - up, b - up);
    Facet(*m, a - up, a + up, b + up);
    Facet(*m, a - up, b + up, b - up);
  }
  m->MarkChanged();
  return m;
}

// Each wedge's arc is cut into three slices to look rounder: with 8 wedges, 45 degrees become
// steps of 15. The colours alternate all the way round only for an even count; with 7, wedges 0
// and 6 are both even and touch.
MeshPtr WedgeDiscMesh(float radius, int wedges, bool odd) {
  auto m = std::make_shared<engine::Mesh>(odd ? "Wedges Odd" : "Wedges Even");
  constexpr int kArcSteps = 3;
  for (int i = odd ? 1 : 0; i < wedges; i += 2)
    for (int k = 0; k < kArcSteps; ++k) {
      const auto angle = [&](int step) {
        return 2 * kPi * (static_cast<float>(i) + static_cast<float>(step) / kArcSteps) / static_cast<float>(wedges);
      };
      const float a0 = angle(k), a1 = angle(k + 1);
      Facet(*m, Vec3{0, 0, 0}, Vec3{radius * std::cos(a1), 0, radius * std::sin(a1)},
            Vec3{radius * std::cos(a0), 0, radius * std::sin(a0)});
    }
  m->MarkChanged();
  return m;
}

MeshPtr SpikeFieldMesh(float width, float length, float spacing, float height) {
  auto m = std::make_shared<engine::Mesh>("Spikes");
  // Counts round down, but not below one, and the step is then refitted to fill the area: width
  // 2.5 at spacing 1 gives 2 columns 1.25 apart. The spacing must be above zero.
  const int columns = std::max(1, static_cast<int>(width / spacing)), rows = std::max(1, static_cast<int>(length / spacing));
  const float dx = width / static_cast<float>(columns), dz = length / static_cast<float>(rows), r = 0.4f * std::min(dx, dz);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // Every other row shifted by half a spike, so no lane through them looks clear.
      const float shift = row % 2 ? 0.25f * dx : -0.25f * dx;
      const Vec3 c{-width * 0.5f + (static_cast<float>(column) + 0.5f) * dx + shift, 0,
                   -length * 0.5f + (static_cast<float>(row) + 0.5f) * dz};
      const Vec3 tip = c + Vec3{0, height, 0};
      const Vec3 corners[4] = {c + Vec3{-r, 0, -r}, c + Vec3{r, 0, -r}, c + Vec3{r, 0, r}, c + Vec3{-r, 0, r}};
      for (int k = 0; k < 4; ++k) Facet(*m, corners[k], tip, corners[(k + 1) % 4]);
    }
  m->MarkChanged();
  return m;
}

MeshPtr BevelBoxMesh(const Vec3& size, float bevel) {
  auto m = std::make_shared<engine::Mesh>("Bevel Box");
  const Vec3 h = size * 0.5f;
  // The cap keeps the faces from shrinking to nothing: a thinnest side of 1 loses at most 0.45
  // from its half of 0.5.
  const float b = std::min(bevel, 0.45f * std::min({size.x, size.y, size.z}));
  // The corner points of the face square to `axis`, on the side signs s of a corner.
  auto point = [&](int axis, Vec3 s) {
    // For size 1 and b = 0.08, corner (1, 1, 1) on the x axis gives (0.5, 0.42, 0.42).
    Vec3 p{s.x * (h.x - b), s.y * (h.y - b), s.z * (h.z - b)};
    p[axis] = s[axis] * h[axis];
    return p;
  };
  // Wound to face away from the centre, whatever order the corners come in.
  auto out = [&](Vec3 a, Vec3 c, Vec3 d) {
    // The sum of the corners points from the origin towards the facet. That tells outward from
    // inward only because the box is convex and centred on the origin.
    if (glm::dot(glm::cross(c - a, d - a), a + c + d) < 0) std::swap(c, d);
    Facet(*m, a, c, d);
  };
  // Corners must go round the outline in order, as the split runs from the first to the third.
  auto quad = [&](Vec3 a, Vec3 c, Vec3 d, Vec3 e) {
    out(a, c, d);
    out(a, d, e);
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      Vec3 s[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        s[k][axis] = side;
        s[k][u] = corners[k][0];
        s[k][v] = corners[k][1];
      }
      quad(point(axis, s[0]), point(axis, s[1]), point(axis, s[2]), point(axis, s[3]));
      // The bevel along the edge where this face meets the face of `u`'s side, for each of u's sides.
      for (float us : {-1.0f, 1.0f}) {
        // The two ends of the edge. Taking only u's sides makes each of the twelve edges once,
        // through the axis pairs xy, yz and zx.
        Vec3 a, c;
        a[axis] = side, a[u] = us, a[v] = -1;
        c = a;
        c[v] = 1;
        quad(point(axis, a), point(axis, c), point(u, c), point(u, a));
      }
    }
  }
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) out(point(0, {x, y, z}), point(1, {x, y, z}), point(2, {x, y, z}));
  m->MarkChanged();
  return m;
}

engine::SceneObject& BevelBlock(engine::SceneObject& parent, const std::string& name, const Vec3& size,
                                const MaterialPtr& material, const Vec3& at) {
  // Boxes with a side thinner than about 0.18 get a smaller cut, through BevelBoxMesh's cap.
  return Shape(parent, name, BevelBoxMesh(size, 0.08f), material, at);
}

engine::SceneObject& Shape(engine::SceneObject& parent, const std::string& name, const MeshPtr& mesh,
                           const MaterialPtr& material, const Vec3& at) {
  engine::SceneObject& o = engine::CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.AddComponent<engine::MeshFilter>(mesh);
  o.AddComponent<engine::MeshRenderer>(material);
  return o;
}

engine::SceneObject& Block(engine::SceneObject& parent, const std::string& name, const Vec3& size,
                           const MaterialPtr& material, const Vec3& at) {
  return Shape(parent, name, engine::MakeBox(size), material, at);
}

Sign MakeSign(engine::SceneObject& parent, Vec2 size, const Vec3& at, Color panel, const std::string& text) {
  Sign sign;
  engine::SceneObject& o = engine::CreateObject("sign", &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  // Undoes the enlarged rect below: a sign 2 by 1 is laid out as 200 by 100 canvas units, with
  // text of size 62, and scaled back to 2 by 1.
  o.GetTransform().SetLocalScale({kSignScale, kSignScale, kSignScale});
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size / kSignScale);
  o.AddComponent<engine::Canvas>(engine::CanvasMode::WorldSpace);
  sign.canvas = &o;
  sign.panel = &o.AddComponent<engine::Image>(panel);
  engine::RectTransform& labelRect = engine::CreateUiElement("label", rect);
  labelRect.FillParent();
  sign.label = &labelRect.Owner().AddComponent<engine::Label>(text);
  sign.label->SetFont(engine::FontLibrary::DefaultBold());
  sign.label->SetFontSize(size.y / kSignScale * 0.62f);
  sign.label->SetShrinkToFit(true, 20);
  sign.label->SetColor(Color::White());
  sign.label->SetOutline({0, 0, 0, 0.55f}, 6);
  return sign;
}

}  // namespace game::art
