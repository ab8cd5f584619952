#include "game/art/BatterySkins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/Texture.h"
#include "game/content/GameConfigs.h"

namespace game {

using engine::Color;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kShadowRadius = 0.52f;

// How finely a battery is turned: segments around the body and around the
// (much thinner) terminal, and rings per rounded edge.
struct Detail {
  int segments;
  int edgeSteps;
  int terminalSegments;
  int terminalSteps;
};

// Full detail near the camera; lighter ones once the battery is small on
// screen (its bounding sphere fewer pixels across than `belowPixels`), where
// a coarser outline stays within about half a pixel of the full one (the
// body's radius is under a quarter of the sphere's diameter).
constexpr Detail kFullDetail{28, 3, 16, 2};
struct LighterDetail {
  Detail detail;
  float belowPixels;
};
// The last two keep the same bound with fewer sides: a pentagon's outline
// lies 0.19 of the radius inside the circle, a square's 0.29: under 0.75 px
// at those sizes, as the hexagon is below 24 px.
constexpr LighterDetail kLighterDetails[] = {{{20, 2, 12, 1}, 160.0f}, {{12, 1, 8, 1}, 80.0f},
                                             {{8, 1, 6, 1}, 40.0f},    {{6, 0, 0, 0}, 24.0f},
                                             {{5, 0, 0, 0}, 16.0f},    {{4, 0, 0, 0}, 10.0f}};

// A ring of colour on the body, from `from` to `to` in fractions of the body's height.
struct Stripe {
  float from, to;
  Color color;
};

struct SkinLook {
  const char* name;
  float radius = 0.25f;
  float height = 0.9f;  // of the body, without the terminal
  Color bottom;         // body colour at the bottom
  Color top;            // at the top of the body (a gradient when it differs)
  std::vector<Stripe> stripes;
  Color band;
  Color terminal{0.82f, 0.84f, 0.88f, 1};
  float bandHeight = 0.2f;  // fraction of the body's height
};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

std::vector<SkinLook> Looks() {
  const Color gold{1.0f, 0.78f, 0.25f, 1}, white{0.97f, 0.97f, 0.97f, 1}, black{0.07f, 0.07f, 0.08f, 1};
  return {
      // Graphite rather than black: a black body shows no shading, and a chain of them reads as one bar.
      {"Classic", 0.25f, 0.9f, {0.2f, 0.21f, 0.25f, 1}, {0.3f, 0.31f, 0.36f, 1}, {{0.06f, 0.1f, gold}}, {0.95f, 0.5f, 0.12f, 1}},
      {"Lime",
       0.25f,
       0.9f,
       {0.45f, 0.85f, 0.15f, 1},
       {0.62f, 0.95f, 0.25f, 1},
       {{0.28f, 0.34f, white}, {0.52f, 0.58f, white}},
       {0.1f, 0.4f, 0.12f, 1}},
      {"Ocean", 0.25f, 0.9f, {0.05f, 0.16f, 0.55f, 1}, {0.15f, 0.8f, 0.95f, 1}, {}, white},
      {"Cherry",
       0.26f,
       0.86f,
       {0.85f, 0.08f, 0.14f, 1},
       {0.95f, 0.18f, 0.2f, 1},
       {{0.38f, 0.56f, white}},
       {0.45f, 0.03f, 0.07f, 1}},
      {"Grape", 0.25f, 0.9f, {0.35f, 0.1f, 0.6f, 1}, {0.55f, 0.25f, 0.85f, 1}, {{0.08f, 0.13f, gold}}, gold},
      {"Sunny", 0.25f, 0.9f, {1.0f, 0.82f, 0.1f, 1}, {1.0f, 0.9f, 0.2f, 1}, {{0.0f, 0.12f, black}}, black},
      {"Bubblegum",
       0.29f,
       0.82f,
       {1.0f, 0.45f, 0.7f, 1},
       {1.0f, 0.55f, 0.78f, 1},
       {{0.5f, 1.0f, {0.45f, 0.8f, 1.0f, 1}}},
       white,
       {0.82f, 0.84f, 0.88f, 1},
       0.16f},
      {"Neon",
       0.22f,
       0.98f,
       {0.06f, 0.06f, 0.1f, 1},
       {0.1f, 0.1f, 0.16f, 1},
       {{0.15f, 0.2f, {0.2f, 1.0f, 0.45f, 1}},
        {0.45f, 0.5f, {0.2f, 1.0f, 0.45f, 1}},
        {0.75f, 0.8f, {0.2f, 1.0f, 0.45f, 1}}},
       {0.2f, 1.0f, 0.45f, 1}},
      {"Arctic",
       0.25f,
       0.9f,
       {0.55f, 0.8f, 1.0f, 1},
       white,
       {{0.0f, 0.06f, {0.2f, 0.45f, 0.85f, 1}}},
       {0.75f, 0.8f, 0.88f, 1}},
      {"Royal",
       0.26f,
       0.92f,
       {0.06f, 0.08f, 0.3f, 1},
       {0.12f, 0.16f, 0.5f, 1},
       {{0.1f, 0.14f, gold}, {0.46f, 0.5f, gold}},
       gold,
       gold},
      // Fire and zebra take their colours from their textures.
      {"Fire", 0.25f, 0.9f, white, white, {}, white, white},
      {"Zebra", 0.25f, 0.9f, white, white, {}, white, white},
  };
}

// One ring of vertices of the turned profile.
struct Ring {
  float r, y, nr, ny;
  Color color;
};

// Rings joined smoothly; consecutive runs meet at hard edges (colour or shape).
struct Run {
  std::vector<Ring> rings;
  uint32_t subMesh;
  bool disc;
};

// A flat disc, from its rim ring to its centre or the other way round: its
// rim as a polygon, in two triangles fewer than a fan from the centre, which
// looks the same since colour, normal and uv are all even across it.
void Cap(engine::Mesh& mesh, const Run& run, int segments, std::vector<uint32_t>& out, float maxR) {
  const bool facesDown = run.rings.front().r <= 0;
  const Ring& rim = facesDown ? run.rings.back() : run.rings.front();
  const auto base = static_cast<uint32_t>(mesh.VertexCount());
  for (int j = 0; j < segments; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const Vec3 pos{rim.r * std::cos(a), rim.y, rim.r * std::sin(a)};
    mesh.AddVertex(pos, {0, facesDown ? -1.0f : 1.0f, 0}, {0.5f + pos.x / (2 * maxR), 0.5f + pos.z / (2 * maxR)});
    mesh.MutableColors().push_back(rim.color);
  }
  for (uint32_t j = 1; j + 1 < static_cast<uint32_t>(segments); ++j) {
    if (facesDown)
      out.insert(out.end(), {base, base + j, base + j + 1});
    else
      out.insert(out.end(), {base, base + j + 1, base + j});
  }
}

void Turn(engine::Mesh& mesh, const std::vector<Run>& runs, float bottom, float length, int segments,
          std::vector<std::vector<uint32_t>>& perSubMesh, float maxR) {
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (const Run& run : runs) {
    const auto base = static_cast<uint32_t>(mesh.VertexCount());
    if (run.disc) {
      Cap(mesh, run, segments, perSubMesh[run.subMesh], maxR);
      continue;
    }
    for (const Ring& ring : run.rings)
      for (int j = 0; j <= segments; ++j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 pos{ring.r * c, ring.y, ring.r * s};
        const Vec2 uv{static_cast<float>(j) / static_cast<float>(segments), (ring.y - bottom) / length};
        mesh.AddVertex(pos, engine::Normalized({ring.nr * c, ring.ny, ring.nr * s}), uv);
        mesh.MutableColors().push_back(ring.color);
      }
    auto& out = perSubMesh[run.subMesh];
    for (size_t i = 0; i + 1 < run.rings.size(); ++i)
      for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t a = base + static_cast<uint32_t>(i) * stride + j, b = a + 1, d = a + stride, c = d + 1;
        out.insert(out.end(), {a, d, c, a, c, b});
      }
  }
}

void Arc(std::vector<Ring>& out, float cr, float cy, float radius, float fromDeg, float toDeg, int steps, Color color) {
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDeg2Rad;
    out.push_back({cr + radius * std::cos(a), cy + radius * std::sin(a), std::cos(a), std::sin(a), color});
  }
}

MeshPtr MakeSkinMesh(const SkinLook& look, const Detail& detail) {
  // No edge steps: square edges; no terminal segments: no terminal. A speck's worth.
  const bool rounded = detail.edgeSteps > 0;
  const float r = look.radius, h = look.height, e = rounded ? 0.05f : 0.0f;
  const float bottom = -h * 0.5f, top = h * 0.5f;
  const float bandStart = top - look.bandHeight * h;
  const float tr = r * 0.36f, th = 0.06f, te = 0.02f;
  const float length = h + th;

  const auto fraction = [&](float y) { return std::clamp((y - bottom) / (bandStart - bottom), 0.0f, 1.0f); };
  const auto stripeAt = [&](float y) -> const Stripe* {
    const float f = fraction(y);
    for (const Stripe& s : look.stripes)
      if (f >= s.from && f < s.to) return &s;
    return nullptr;
  };
  const auto gradientAt = [&](float y) { return Mix(look.bottom, look.top, fraction(y)); };

  std::vector<Run> runs;
  runs.push_back({{{0, bottom, 0, -1, look.bottom}, {r - e, bottom, 0, -1, look.bottom}}, 0, true});

  // The body's side, split where a stripe begins or ends so colours change sharply.
  std::vector<float> cuts{bottom + e, bandStart};
  for (const Stripe& s : look.stripes)
    for (float f : {s.from, s.to}) {
      const float y = bottom + f * (bandStart - bottom);
      if (y > bottom + e && y < bandStart) cuts.push_back(y);
    }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
             cuts.end());

  if (rounded) {
    Run edge{{}, 0, false};
    Arc(edge.rings, r - e, bottom + e, e, -90, 0, detail.edgeSteps,
        stripeAt(bottom) ? stripeAt(bottom)->color : look.bottom);
    runs.push_back(edge);
  }
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float y0 = cuts[i], y1 = cuts[i + 1];
    const Stripe* stripe = stripeAt(0.5f * (y0 + y1));
    // Stripes are flat colour. The gradient between them is linear in y, and
    // so is the colour interpolated from one ring to the next: one row of
    // quads shows it exactly.
    runs.push_back({{{r, y0, 1, 0, stripe ? stripe->color : gradientAt(y0)},
                     {r, y1, 1, 0, stripe ? stripe->color : gradientAt(y1)}},
                    0,
                    false});
  }

  Run band{{{r, bandStart, 1, 0, look.band}}, 1, false};
  if (rounded)
    Arc(band.rings, r - e, top - e, e, 0, 90, detail.edgeSteps, look.band);
  else
    band.rings.push_back({r, top, 1, 0, look.band});
  runs.push_back(band);
  // The top closes to the centre under the terminal: fewer triangles than a
  // ring, and no slit where the terminal's coarser outline meets it.
  runs.push_back({{{r - e, top, 0, 1, look.band}, {0, top, 0, 1, look.band}}, 1, true});
  std::vector<Run> terminalRuns;
  Run terminal{{{tr, top, 1, 0, look.terminal}}, 2, false};
  Arc(terminal.rings, tr - te, top + th - te, te, 0, 90, detail.terminalSteps, look.terminal);
  terminalRuns.push_back(terminal);
  terminalRuns.push_back({{{tr - te, top + th, 0, 1, look.terminal}, {0, top + th, 0, 1, look.terminal}}, 2, true});

  auto mesh = std::make_shared<engine::Mesh>(std::string("Battery ") + look.name);
  std::vector<std::vector<uint32_t>> perSubMesh(3);
  Turn(*mesh, runs, bottom, length, detail.segments, perSubMesh, r);
  if (detail.terminalSegments > 0) Turn(*mesh, terminalRuns, bottom, length, detail.terminalSegments, perSubMesh, r);
  // Centre the whole battery, terminal included, on the origin.
  for (Vec3& p : mesh->MutablePositions()) p.y -= th * 0.5f;
  std::vector<engine::SubMesh> subMeshes;
  auto& indices = mesh->MutableIndices();
  for (auto& list : perSubMesh) {
    subMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(list.size())});
    indices.insert(indices.end(), list.begin(), list.end());
  }
  mesh->SetSubMeshes(std::move(subMeshes));
  mesh->MarkChanged();
  return mesh;
}

MaterialPtr Glossy(const char* name, Color color, float specular, float shininess) {
  auto m = std::make_shared<engine::Material>(name, color);
  m->SetSpecular(specular);
  m->SetShininess(shininess);
  // Batteries cast onto the road; a shadow on a battery is a few pixels
  // that every battery's pixels would pay for.
  m->SetReceivesShadows(false);
  return m;
}

// Flames rising from the bottom: deep red into orange into yellow tips, soot above.
engine::TexturePtr FireTexture() {
  constexpr int w = 64, hgt = 128;
  auto t = std::make_shared<engine::Texture>("Fire", w, hgt);
  auto& px = t->MutablePixels();
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / (hgt - 1);
      const float tongue = 0.62f + 0.16f * std::sin(u * 2 * kPi * 4) + 0.09f * std::sin(u * 2 * kPi * 11 + 1.3f) +
                           0.05f * std::sin(u * 2 * kPi * 23 + 0.4f);
      Color c;
      if (v < tongue) {
        const float f = v / tongue;
        c = f < 0.5f ? Mix({0.75f, 0.05f, 0.02f, 1}, {1.0f, 0.45f, 0.05f, 1}, f * 2)
                     : Mix({1.0f, 0.45f, 0.05f, 1}, {1.0f, 0.92f, 0.35f, 1}, (f - 0.5f) * 2);
      } else {
        c = Mix({0.3f, 0.05f, 0.02f, 1}, {0.1f, 0.05f, 0.05f, 1}, std::min(1.0f, (v - tongue) * 4));
      }
      const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
      px[i] = static_cast<uint8_t>(c.r * 255);
      px[i + 1] = static_cast<uint8_t>(c.g * 255);
      px[i + 2] = static_cast<uint8_t>(c.b * 255);
      px[i + 3] = 255;
    }
  t->MarkChanged();
  return t;
}

// Wavy black stripes running along the battery.
engine::TexturePtr ZebraTexture() {
  constexpr int w = 128, hgt = 64;
  auto t = std::make_shared<engine::Texture>("Zebra", w, hgt);
  auto& px = t->MutablePixels();
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / hgt;
      const float s = std::sin(2 * kPi * (u * 7 + 0.09f * std::sin(2 * kPi * (v * 1.5f + u * 2))));
      const uint8_t value = s > 0.15f ? 20 : 245;
      const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = value;
      px[i + 3] = 255;
    }
  t->MarkChanged();
  return t;
}

// `full` with its lighter versions chained behind it, made by `make` at each detail.
template <class Make>
MeshPtr WithLighterVersions(MeshPtr full, Make make) {
  engine::Mesh* heavier = full.get();
  for (const LighterDetail& level : kLighterDetails) {
    MeshPtr lighter = make(level.detail);
    heavier->SetLighter(lighter, level.belowPixels);
    heavier = lighter.get();
  }
  return full;
}

MeshPtr MakeSkinMeshes(const SkinLook& look) {
  return WithLighterVersions(MakeSkinMesh(look, kFullDetail), [&](const Detail& d) { return MakeSkinMesh(look, d); });
}

// The crown's rings follow the battery's detail.
MeshPtr MakeCrownMeshes() {
  auto torus = [](const Detail& d) { return engine::MakeTorus(0.3f, 0.035f, d.segments + d.segments / 7, 4 + 2 * d.edgeSteps); };
  return WithLighterVersions(torus(kFullDetail), torus);
}

// A flat disc facing up, a hair above its object (the object squashes it
// into an ellipse).
MeshPtr MakeShadowDisc(int segments) {
  constexpr float y = 0.005f;
  auto m = std::make_shared<engine::Mesh>("Battery Shadow");
  const uint32_t centre = m->AddVertex({0, y, 0}, {0, 1, 0}, {0.5f, 0.5f});
  for (int j = 0; j < segments; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const float c = std::cos(a), s = std::sin(a);
    m->AddVertex({kShadowRadius * c, y, kShadowRadius * s}, {0, 1, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (int j = 0; j < segments; ++j) {
    const auto here = static_cast<uint32_t>(1 + j), next = static_cast<uint32_t>(1 + (j + 1) % segments);
    m->AddTriangle(centre, next, here);
  }
  m->MarkChanged();
  return m;
}

}  // namespace

BatterySkins MakeBatterySkins() {
  BatterySkins skins;
  for (const SkinLook& look : Looks()) skins.meshes.push_back(MakeSkinMeshes(look));

  // Skins 0-9 are coloured in their vertices: white, shiny materials let them through.
  // The sun stands off to the side, so a round body's sharpest highlight is
  // out of the camera's sight; a broad one runs along every battery's top.
  skins.defaultSkinMat = {Glossy("Battery Body", Color::White(), 0.75f, 14),
                          Glossy("Battery Band", Color::White(), 0.8f, 18),
                          Glossy("Battery Terminal", Color::White(), 1.0f, 90)};

  auto fireBody = Glossy("Fire Body", Color::White(), 0.4f, 30);
  fireBody->SetMainTexture(FireTexture());
  fireBody->SetEmission({0.22f, 0.06f, 0.0f, 1});
  skins.fireSkinMat = {fireBody, Glossy("Fire Band", {0.13f, 0.1f, 0.1f, 1}, 0.7f, 60),
                       Glossy("Fire Terminal", {1.0f, 0.78f, 0.3f, 1}, 1.0f, 90)};

  auto zebraBody = Glossy("Zebra Body", Color::White(), 0.5f, 40);
  zebraBody->SetMainTexture(ZebraTexture());
  skins.zebraSkinMat = {zebraBody, Glossy("Zebra Band", {0.05f, 0.05f, 0.05f, 1}, 0.8f, 70),
                        Glossy("Zebra Terminal", {0.85f, 0.86f, 0.9f, 1}, 1.0f, 90)};

  skins.crownMesh = MakeCrownMeshes();
  skins.crownMaterial = Glossy("Crown", {1.0f, 0.8f, 0.3f, 1}, 1.0f, 80);
  skins.crownMaterial->SetEmission({0.35f, 0.25f, 0.05f, 1});

  // One disc and one material for every battery's shadow, so they all draw as one.
  skins.shadowMesh = MakeShadowDisc(24);
  skins.shadowMaterial = std::make_shared<engine::Material>("Battery Shadow", Color{0, 0, 0, 0.32f});
  skins.shadowMaterial->SetShading(engine::Shading::Transparent);
  skins.shadowMaterial->SetOrderFree(true);
  skins.shadowMaterial->SetShadowStandIn(true);
  return skins;
}

const BatterySkins& BatterySkins::Shared() {
  static const BatterySkins skins = MakeBatterySkins();
  return skins;
}

void BatterySkins::ApplyTo(GameConfigs& configs) const {
  configs.batteries = meshes;
  configs.defaultSkinMat = defaultSkinMat;
  configs.fireSkinMat = fireSkinMat;
  configs.zebraSkinMat = zebraSkinMat;
}

}  // namespace game
