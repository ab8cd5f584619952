/*
 * Sweeps a fixed cross-section along the road's frames to build the drawn mesh, then a plainer
 * collision surface. CrossSection lists the bands, MakeRoadMeshes joins each band between
 * neighbouring frames, and Builder sorts the quads into one index list per RoadPart. Finish turns
 * those lists into sub-meshes, so it has to run after the last Quad and Cap. Distance along the
 * road, not the frame number, decides dashes, stripes and texture coordinates.
 */
#include "game/art/RoadMesh.h"

#include <array>
#include <cmath>

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;

// A band of the cross-section from `a` to `b` (x to the right, y up), swept along the road.
struct Strip {
  Vec2 a, b;
  Vec2 normal;
  RoadPart part;
  enum class Pattern { Solid, Dashed, Striped } pattern = Pattern::Solid;
};

class Builder {
 public:
  explicit Builder(engine::Mesh& mesh) : mesh_(mesh) {}

  // A quad facing `n`, whatever order its corners come in.
  void Quad(RoadPart part, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& na,
            const Vec3& nb, const Vec3& nc, const Vec3& nd, const std::array<Vec2, 4>& uv) {
    const uint32_t ia = mesh_.AddVertex(a, na, uv[0]);
    const uint32_t ib = mesh_.AddVertex(b, nb, uv[1]);
    const uint32_t ic = mesh_.AddVertex(c, nc, uv[2]);
    const uint32_t id = mesh_.AddVertex(d, nd, uv[3]);
    // Corners: a, b along one edge; c, d the opposite edge (c across from a).
    auto& out = indices_[part];
    // The cross product is the facing of triangle a, c, d; if it points against the summed
    // normals, both triangles are wound the other way. With right = +x, up = +y and the next frame
    // towards +z, the road surface gives +y, so the first order is kept.
    if (glm::dot(glm::cross(c - a, d - a), na + nb + nc + nd) >= 0) {
      out.insert(out.end(), {ia, ic, id, ia, id, ib});
    } else {
      out.insert(out.end(), {ia, id, ic, ia, ib, id});
    }
  }

  void Finish() {
    std::vector<engine::SubMesh> subs;
    auto& all = mesh_.MutableIndices();
    // A part with no quads still gets a sub-mesh of count 0, because a sub-mesh's place in the
    // list has to equal its RoadPart value.
    for (auto& list : indices_) {
      subs.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(list.size())});
      all.insert(all.end(), list.begin(), list.end());
    }
    mesh_.SetSubMeshes(std::move(subs));
    mesh_.MarkChanged();
  }

 private:
  engine::Mesh& mesh_;
  std::array<std::vector<uint32_t>, kRoadPartCount> indices_;
};

std::vector<Strip> CrossSection(const RoadStyle& style, const RoadShape& s) {
  const float h = style.width * 0.5f;
  const float outer = h + s.curbWidth;
  const float lift = 0.012f;  // paint sits just above the surface
  const float lw = s.lineWidth * 0.5f;
  const float edge = h - s.edgeLineInset;
  std::vector<Strip> strips = {
      {{-h, 0}, {h, 0}, {0, 1}, kRoadSurface},
      {{-edge - lw, lift}, {-edge + lw, lift}, {0, 1}, kRoadLines},
      {{edge - lw, lift}, {edge + lw, lift}, {0, 1}, kRoadLines},
      // Curbs: the face toward the lane and the top, striped; the slab side below.
      {{-h, 0}, {-h, s.curbHeight}, {1, 0}, kRoadCurb, Strip::Pattern::Striped},
      {{-outer, s.curbHeight}, {-h, s.curbHeight}, {0, 1}, kRoadCurb, Strip::Pattern::Striped},
      {{-outer, -s.depth}, {-outer, s.curbHeight}, {-1, 0}, kRoadSide},
      {{h, 0}, {h, s.curbHeight}, {-1, 0}, kRoadCurb, Strip::Pattern::Striped},
      {{h, s.curbHeight}, {outer, s.curbHeight}, {0, 1}, kRoadCurb, Strip::Pattern::Striped},
      {{outer, -s.depth}, {outer, s.curbHeight}, {1, 0}, kRoadSide},
  };
  if (style.centreLine) strips.push_back({{-lw, lift}, {lw, lift}, {0, 1}, kRoadLines, Strip::Pattern::Dashed});
  return strips;
}

Vec3 At(const RoadFrame& f, Vec2 p) { return f.position + f.right * p.x + f.up * p.y; }
Vec3 Dir(const RoadFrame& f, Vec2 n) { return engine::Normalized(f.right * n.x + f.up * n.y); }

// Closes the slab at one end: the block under the surface and the two curbs.
void Cap(Builder& b, const RoadFrame& f, const RoadStyle& style, const RoadShape& s, bool atStart) {
  const float h = style.width * 0.5f, outer = h + s.curbWidth;
  // Right cross up points along the road (+x cross +y is +z); the start cap faces back against it.
  const Vec3 forward = engine::Normalized(glm::cross(f.right, f.up));
  const Vec3 n = atStart ? -forward : forward;
  auto rect = [&](Vec2 lo, Vec2 hi, RoadPart part) {
    b.Quad(part, At(f, lo), At(f, {hi.x, lo.y}), At(f, {lo.x, hi.y}), At(f, hi), n, n, n, n,
           {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}});
  };
  rect({-outer, -s.depth}, {outer, 0}, kRoadSide);
  rect({-outer, 0}, {-h, s.curbHeight}, kRoadCurb);
  rect({h, 0}, {outer, s.curbHeight}, kRoadCurb);
}

// The small addend lifts a distance that rounding left just short of a boundary into the next
// band: 5.9999 / 3 is 1.99997, which becomes 2.00007 and gives band 2. `length` must not be zero.
int Band(float distance, float length) { return static_cast<int>(std::floor(distance / length + 1e-4f)); }

}  // namespace

RoadMeshes MakeRoadMeshes(const std::vector<RoadFrame>& frames, const RoadStyle& style, const RoadShape& shape) {
  RoadMeshes out;
  out.mesh = std::make_shared<engine::Mesh>("Road");
  out.collision = std::make_shared<engine::CollisionMesh>();
  if (frames.size() < 2) return out;

  Builder b(*out.mesh);
  const std::vector<Strip> strips = CrossSection(style, shape);
  const float h = style.width * 0.5f;
  for (size_t k = 0; k + 1 < frames.size(); ++k) {
    const RoadFrame& f0 = frames[k];
    const RoadFrame& f1 = frames[k + 1];
    // Frames at the same distance would give quads without length, whose cross product cannot tell
    // which way they face.
    if (f1.distance - f0.distance < 1e-4f) continue;
    // A whole step takes the band of its midpoint, so dashes and stripes begin and end on frames.
    // With a dash length of 2, the step from 2 to 4 has its middle at 3, band 1, and is left
    // unpainted.
    const float middle = 0.5f * (f0.distance + f1.distance);
    const float v0 = f0.distance * 0.25f, v1 = f1.distance * 0.25f;
    for (const Strip& s : strips) {
      RoadPart part = s.part;
      if (s.pattern == Strip::Pattern::Dashed && Band(middle, shape.dashLength) % 2 != 0) continue;
      if (s.pattern == Strip::Pattern::Striped && Band(middle, shape.stripeLength) % 2 != 0)
        part = kRoadCurbAlternate;
      b.Quad(part, At(f0, s.a), At(f0, s.b), At(f1, s.a), At(f1, s.b), Dir(f0, s.normal), Dir(f0, s.normal),
             Dir(f1, s.normal), Dir(f1, s.normal), {Vec2{0, v0}, Vec2{1, v0}, Vec2{0, v1}, Vec2{1, v1}});
    }
  }
  Cap(b, frames.front(), style, shape, true);
  Cap(b, frames.back(), style, shape, false);
  b.Finish();

  // The collision surface: one quad per step, as wide as the lane.
  auto& c = *out.collision;
  // Two vertices per frame, left then right, even for steps skipped above, since the indices below
  // count on it: k = 1 uses 2, 3, 4 and 5.
  for (const RoadFrame& f : frames) {
    c.vertices.push_back(At(f, {-h, 0}));
    c.vertices.push_back(At(f, {h, 0}));
  }
  for (uint32_t k = 0; k + 1 < static_cast<uint32_t>(frames.size()); ++k) {
    const uint32_t l0 = 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    c.indices.insert(c.indices.end(), {l0, l1, r1, l0, r1, r0});
  }
  return out;
}

}  // namespace game
