/*
 * Generates box, plane, arrow and round meshes. Round shapes are described as profiles in the
 * (radius, height) half-plane, which Lathe sweeps around the y axis into vertices and one index
 * run per sub-mesh. Their public makers build the full mesh, then rebuild the shape with fewer
 * segments for smaller screen sizes and link the results into a chain. Linking comes last, because
 * MarkChanged drops a mesh's lighter versions. The flat-sided shapes are written out directly and
 * get no chain.
 */
#include "engine/graphics/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of a profile in the (radius, height) half-plane with its normal.
struct ProfilePoint {
  float r, y, nr, ny;
};

// Consecutive points of a run share smooth normals; runs meet at hard edges.
// Profiles go counter-clockwise around the solid (bottom, outside, top) so the
// triangles face outwards.
struct ProfileRun {
  std::vector<ProfilePoint> points;
  uint32_t subMesh = 0;
  bool planarUv = false;  // discs: uvs from x and z instead of around and along
};

float RunLength(const ProfileRun& run) {
  float length = 0;
  for (size_t i = 1; i < run.points.size(); ++i)
    length += std::hypot(run.points[i].r - run.points[i - 1].r, run.points[i].y - run.points[i - 1].y);
  return length;
}

// Turns the runs around the y axis. x = r cos(a), z = r sin(a).
MeshPtr Lathe(std::string name, const std::vector<ProfileRun>& runs, int segments, uint32_t subMeshCount) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  segments = std::max(segments, 3);
  // The first pass measures the profile so that v runs from 0 to 1 over all runs, discs included.
  // A capped cylinder of radius 1 and height 2 has length 1 + 2 + 1 = 4, so its side covers v from
  // 0.25 to 0.75.
  float total = 0, maxR = 0;
  for (const ProfileRun& run : runs) {
    total += RunLength(run);
    for (const ProfilePoint& p : run.points) maxR = std::max(maxR, p.r);
  }
  // The floors keep the uv divisions finite for a shape of no size.
  total = std::max(total, 1e-6f);
  maxR = std::max(maxR, 1e-6f);

  std::vector<std::vector<uint32_t>> perSubMesh(subMeshCount);
  float along = 0;
  for (const ProfileRun& run : runs) {
    const uint32_t base = static_cast<uint32_t>(mesh->VertexCount());
    // Each ring has one vertex more than segments: the last repeats the first position with u = 1,
    // so the texture does not run backwards across the seam.
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i < run.points.size(); ++i) {
      const ProfilePoint& p = run.points[i];
      if (i > 0) along += std::hypot(p.r - run.points[i - 1].r, p.y - run.points[i - 1].y);
      for (int j = 0; j <= segments; ++j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 pos{p.r * c, p.y, p.r * s};
        const Vec2 uv = run.planarUv ? Vec2{0.5f + pos.x / (2 * maxR), 0.5f + pos.z / (2 * maxR)}
                                     : Vec2{static_cast<float>(j) / static_cast<float>(segments), along / total};
        mesh->AddVertex(pos, Normalized({p.nr * c, p.ny, p.nr * s}), uv);
      }
    }
    // A run whose subMesh is not below subMeshCount throws here.
    auto& out = perSubMesh.at(run.subMesh);
    for (size_t i = 0; i + 1 < run.points.size(); ++i) {
      // A ring of radius 0 is a single point, so one triangle of each quad beside it would have no
      // area and is left out.
      const bool lowerPole = run.points[i].r <= 0, upperPole = run.points[i + 1].r <= 0;
      for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        // a and b lie on ring i, d and c next to them on ring i + 1. With 8 segments the stride is
        // 9, so from base 0, ring 1 and j = 2 give a = 11, b = 12, d = 20, c = 21.
        const uint32_t a = base + static_cast<uint32_t>(i) * stride + j, b = a + 1;
        const uint32_t d = a + stride, c = d + 1;
        if (!upperPole) out.insert(out.end(), {a, d, c});
        if (!lowerPole) out.insert(out.end(), {a, c, b});
      }
    }
  }
  std::vector<SubMesh> subMeshes;
  auto& indices = mesh->MutableIndices();
  // The lists are laid end to end, so each sub-mesh is one unbroken run. An empty list still gets
  // its entry, which keeps the later sub-mesh numbers in place.
  for (auto& list : perSubMesh) {
    subMeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(list.size())});
    indices.insert(indices.end(), list.begin(), list.end());
  }
  if (subMeshCount > 1) mesh->SetSubMeshes(std::move(subMeshes));
  mesh->MarkChanged();
  return mesh;
}

// A quarter (or any) arc of a rounded edge around (cr, cy), angles in degrees.
void AppendArc(std::vector<ProfilePoint>& out, float cr, float cy, float radius, float fromDeg, float toDeg, int steps) {
  // Both ends are included, giving steps + 1 points. `steps` must be at least 1, or the angle
  // divides by zero.
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    out.push_back({cr + radius * std::cos(a), cy + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
}

// Radii go outwards for a disc that faces down and inwards for one that faces up, to keep the
// profile counter-clockwise.
ProfileRun Disc(float fromR, float toR, float y, float ny, uint32_t subMesh) {
  return {{{fromR, y, 0, ny}, {toR, y, 0, ny}}, subMesh, true};
}

// Sizes on screen (pixels across the bounding sphere) below which round
// shapes switch to a lighter version of themselves.
constexpr float kLighterBelowPixels[] = {64.0f, 24.0f, 10.0f};

// Segments enough for a circle `fraction` of the bounding radius across, at
// `pixels` across the bounding sphere, to stray from the true circle by less
// than half a pixel.
int SegmentsFor(float pixels, float fraction) {
  // A chord of n segments strays from its circle by radius * (1 - cos(pi / n)); setting that to
  // half a pixel and solving for n gives the formula below. At 64 pixels and fraction 1 the radius
  // is 32, and pi / acos(1 - 0.5 / 32) is about 17.7, so 18 segments.
  const float radius = 0.5f * pixels * fraction;
  // Tiny circles take the minimum at once; under a radius of 0.25 the acos argument would fall
  // below -1 and give NaN.
  if (radius <= 0.5f) return 3;
  return std::max(3, static_cast<int>(std::ceil(kPi / std::acos(1.0f - 0.5f / radius))));
}

// Half the diagonal of the bounding box, kept above zero because callers divide by it.
float BoundingRadius(const Mesh& mesh) { return std::max(glm::length(mesh.GetBounds().Extents()), 1e-6f); }

// Gives `full` a chain of lighter versions, `make(pixels)` building the one
// for each screen size; a version is kept only when it saves a good part of
// the triangles of the one before.
template <class Make>
MeshPtr WithLighterVersions(MeshPtr full, Make make) {
  Mesh* heavier = full.get();
  // The sizes fall, so each link's limit is lower than the one before, as ForScreenSize needs.
  for (float pixels : kLighterBelowPixels) {
    MeshPtr lighter = make(pixels);
    // A version may have at most three quarters of the triangles of the last one kept. A sphere of
    // 24 segments and 16 rings has 720; its 64-pixel version, with 18 and 9, has 288 and stays.
    if (lighter->TriangleCount() * 4 > heavier->TriangleCount() * 3) continue;
    heavier->SetLighter(lighter, pixels);
    // The chain now shares ownership of this mesh, so the bare pointer stays valid when `lighter`
    // goes out of scope.
    heavier = lighter.get();
  }
  return full;
}

}  // namespace

MeshPtr MakeBox(const Vec3& size) {
  auto mesh = std::make_shared<Mesh>("Box");
  const Vec3 h = size * 0.5f;
  struct Face {
    Vec3 normal, up;
  };
  const Face faces[] = {{{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                        {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
  for (const Face& f : faces) {
    // The right-hand side as seen from outside the face.
    const Vec3 right = glm::cross(f.normal, f.up);
    // Scaling by h axis by axis fits the unit directions to the box: for size (2, 4, 6) the +x
    // face is centred on (1, 0, 0).
    const Vec3 centre = f.normal * h;
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Faces share no vertices, because each corner needs a different normal per face to keep the
    // edges hard.
    const auto base = static_cast<uint32_t>(mesh->VertexCount());
    for (const Vec2& c : corners)
      mesh->AddVertex(centre + (right * c.x + f.up * c.y) * h, f.normal, (c + 1.0f) * 0.5f);
    mesh->AddTriangle(base, base + 3, base + 2);
    mesh->AddTriangle(base, base + 2, base + 1);
  }
  mesh->MarkChanged();
  return mesh;
}

MeshPtr MakePlane(float width, float depth, int subdivisionsX, int subdivisionsZ) {
  auto mesh = std::make_shared<Mesh>("Plane");
  // Zero or negative subdivisions become one cell, so u and v never divide by zero.
  const int sx = std::max(subdivisionsX, 1), sz = std::max(subdivisionsZ, 1);
  for (int j = 0; j <= sz; ++j)
    for (int i = 0; i <= sx; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(sx), v = static_cast<float>(j) / static_cast<float>(sz);
      mesh->AddVertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  const auto row = static_cast<uint32_t>(sx + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(sz); ++j)
    for (uint32_t i = 0; i < static_cast<uint32_t>(sx); ++i) {
      // Vertices are stored row by row along x. With sx = 2 a row has 3, so cell i = 1, j = 0 uses
      // 1 and 2, with 4 and 5 in the next row.
      const uint32_t p00 = j * row + i, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
      mesh->AddTriangle(p00, p01, p11);
      mesh->AddTriangle(p00, p11, p10);
    }
  mesh->MarkChanged();
  return mesh;
}

namespace {

MeshPtr Cylinder(float radius, float height, int segments, bool caps) {
  const float h = height * 0.5f;
  // Bottom cap, side, top cap: the order Lathe needs for outward faces. The rim is repeated in
  // each run, which keeps its edge hard.
  std::vector<ProfileRun> runs;
  if (caps) runs.push_back(Disc(0, radius, -h, -1, 0));
  runs.push_back({{{radius, -h, 1, 0}, {radius, h, 1, 0}}, 0, false});
  if (caps) runs.push_back(Disc(radius, 0, h, 1, 0));
  return Lathe("Cylinder", runs, segments, 1);
}

MeshPtr Sphere(float radius, int segments, int rings) {
  rings = std::max(rings, 2);
  ProfileRun run;
  for (int i = 0; i <= rings; ++i) {
    const float phi = (-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(rings)) * kDeg2Rad;
    // Rounding can leave cos(90 degrees) slightly off zero, and then Lathe would not see a pole.
    const float c = i == 0 || i == rings ? 0.0f : std::cos(phi);  // exact poles
    run.points.push_back({radius * c, radius * std::sin(phi), c, std::sin(phi)});
  }
  return Lathe("Sphere", {run}, segments, 1);
}

MeshPtr Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  tubeSegments = std::max(tubeSegments, 3);
  ProfileRun run;
  // From the inside edge, under, out and over, back to the inside edge.
  for (int i = 0; i <= tubeSegments; ++i) {
    // The first and last points share a position but have their own vertices, so v can run from 0
    // to 1 around the tube.
    const float t = -kPi + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(tubeSegments);
    run.points.push_back({radius + tubeRadius * std::cos(t), tubeRadius * std::sin(t), std::cos(t), std::sin(t)});
  }
  return Lathe("Torus", {run}, segments, 1);
}

}  // namespace

MeshPtr MakeCylinder(float radius, float height, int segments, bool caps) {
  MeshPtr full = Cylinder(radius, height, segments, caps);
  // The circle's share of the bounding radius. Radius 1 and height 2 give about 1 / 1.73 = 0.58,
  // so at 64 pixels 14 segments are enough.
  const float around = std::fabs(radius) / BoundingRadius(*full);
  return WithLighterVersions(full, [&](float pixels) {
    return Cylinder(radius, height, std::min(segments, SegmentsFor(pixels, around)), caps);
  });
}

MeshPtr MakeSphere(float radius, int segments, int rings) {
  return WithLighterVersions(Sphere(radius, segments, rings), [&](float pixels) {
    const int lighter = std::min(segments, SegmentsFor(pixels, 1.0f));
    // Rings span half a circle and segments a whole one, so about half as many will do.
    return Sphere(radius, lighter, std::min(rings, std::max(2, (lighter + 1) / 2)));
  });
}

MeshPtr MakeTorus(float radius, float tubeRadius, int segments, int tubeSegments) {
  MeshPtr full = Torus(radius, tubeRadius, segments, tubeSegments);
  const float bounding = BoundingRadius(*full);
  const float around = (std::fabs(radius) + std::fabs(tubeRadius)) / bounding;
  // The tube is a smaller circle than the ring's outline, so it gets its own, lower segment count.
  const float tube = std::fabs(tubeRadius) / bounding;
  return WithLighterVersions(full, [&](float pixels) {
    return Torus(radius, tubeRadius, std::min(segments, SegmentsFor(pixels, around)),
                 std::min(tubeSegments, SegmentsFor(pixels, tube)));
  });
}

namespace {

MeshPtr Battery(const BatteryShape& s) {
  const float r = std::max(s.radius, 1e-3f);
  const float h = std::max(s.height, 1e-3f);
  // The limits build on each other, so their order matters. The rounding stays below the radius
  // and half the height, which keeps the bottom and top arcs apart and leaves some flat top.
  const float e = Clamp(s.edgeRadius, 1e-4f, std::min(r, h * 0.5f) * 0.99f);
  const float top = h * 0.5f, bottom = -top;
  // The clamp keeps the band's lower edge on the straight side, between the two rounded edges.
  const float bandStart = top - Clamp(s.capHeight, e, h - e);
  // The terminal has to fit on the flat part of the top, inside the rounding.
  const float tr = Clamp(s.terminalRadius, 0.0f, r - e);
  const float th = std::max(s.terminalHeight, 0.0f);
  const int steps = std::max(s.edgeSteps, 1);

  std::vector<ProfileRun> runs;
  runs.push_back(Disc(0, r - e, bottom, -1, 0));
  ProfileRun body{{}, 0, false};
  AppendArc(body.points, r - e, bottom + e, e, -90, 0, steps);
  // Continues from the end of the arc, at height bottom + e, straight up to the band.
  body.points.push_back({r, bandStart, 1, 0});
  runs.push_back(body);

  // The band repeats the body's last point, since its triangles go to another sub-mesh and each
  // run brings its own vertices.
  ProfileRun band{{{r, bandStart, 1, 0}}, 1, false};
  AppendArc(band.points, r - e, top - e, e, 0, 90, steps);
  runs.push_back(band);
  if (tr > 0 && th > 0) {
    // The top stops at the terminal's foot here, instead of closing at the axis.
    runs.push_back(Disc(r - e, tr, top, 1, 1));
    // The terminal's rounding is 0.3 of its smaller dimension: radius 0.3 and height 0.1 give
    // 0.03.
    const float te = std::min({th, tr}) * 0.3f;
    ProfileRun terminal{{{tr, top, 1, 0}}, 2, false};
    AppendArc(terminal.points, tr - te, top + th - te, te, 0, 90, steps);
    runs.push_back(terminal);
    runs.push_back(Disc(tr - te, 0, top + th, 1, 2));
  } else {
    // Sub-mesh 2 stays empty in this case, so the same three materials fit with or without a
    // terminal.
    runs.push_back(Disc(r - e, 0, top, 1, 1));
  }
  return Lathe("Battery", runs, s.segments, 3);
}

}  // namespace

MeshPtr MakeBattery(const BatteryShape& shape) {
  MeshPtr full = Battery(shape);
  const float bounding = BoundingRadius(*full);
  return WithLighterVersions(full, [&](float pixels) {
    // Only the segment and step counts are lowered, so each version keeps the proportions and the
    // three sub-meshes of the full one.
    BatteryShape lighter = shape;
    lighter.segments = std::min(shape.segments, SegmentsFor(pixels, std::fabs(shape.radius) / bounding));
    // A rounded edge is a quarter of a circle.
    lighter.edgeSteps =
        std::min(shape.edgeSteps, std::max(1, SegmentsFor(pixels, std::fabs(shape.edgeRadius) / bounding) / 4));
    return Battery(lighter);
  });
}

MeshPtr MakeArrow(float length, float width, float headLength, float headWidth) {
  auto mesh = std::make_shared<Mesh>("Arrow");
  // A head longer than the arrow would start behind the tail. The uvs divide by length and
  // headWidth, so both must be above zero.
  headLength = Clamp(headLength, 0.0f, length);
  headWidth = std::max(headWidth, width);
  // The arrow lies flat, centred on the origin, and points along +z: length 4 and headLength 1 put
  // the tail at -2, the head's base at 1 and the tip at 2.
  const float tail = -length * 0.5f, tip = length * 0.5f, base = tip - headLength;
  const Vec3 up{0, 1, 0};
  auto add = [&](float x, float z) {
    return mesh->AddVertex({x, 0, z}, up, {x / headWidth + 0.5f, (z - tail) / length});
  };
  const float w = width * 0.5f, hw = headWidth * 0.5f;
  // Shaft and head share one uv mapping scaled by the head's width, so a shaft of width 1 under a
  // head of width 2 covers u from 0.25 to 0.75.
  const uint32_t t0 = add(-w, tail), t1 = add(w, tail), t2 = add(w, base), t3 = add(-w, base);
  mesh->AddTriangle(t0, t3, t2);
  mesh->AddTriangle(t0, t2, t1);
  const uint32_t h0 = add(-hw, base), h1 = add(0, tip), h2 = add(hw, base);
  mesh->AddTriangle(h0, h1, h2);
  mesh->MarkChanged();
  return mesh;
}

}  // namespace engine
