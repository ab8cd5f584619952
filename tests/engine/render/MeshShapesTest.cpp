/*
 * Builds meshes with the shape generators and checks their geometry. Each ShapeCase pairs a
 * generator call with the bounds it should fill, and two parameterised tests run on each case: one
 * inspects the full mesh, the other walks its chain of lighter versions. The plain tests after
 * them pin down what those shared checks leave open, such as exact vertex and triangle counts, the
 * order of the battery's sub-meshes and the arrow's texture coordinates.
 */
#include "engine/graphics/MeshShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace engine;

namespace {

struct ShapeCase {
  std::string name;
  // A callable rather than a finished mesh, so nothing is built while the cases are being
  // registered and each test makes its own.
  std::function<MeshPtr()> make;
  Bounds bounds;
};

// GoogleTest finds this overload through the argument's namespace and shows the case name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshShapesTest : public ::testing::TestWithParam<ShapeCase> {};

// Every generator: well-formed, unit normals, triangles wound to face the way
// their normals point (the renderer culls the other side), the expected extent.
TEST_P(MeshShapesTest, IsWellFormedFacesOutwardsAndFillsItsBounds) {
  const ShapeCase& c = GetParam();
  const MeshPtr mesh = c.make();
  // These checks stop the test on failure because the loops below use the indices to read
  // positions and normals, and a malformed mesh would send them out of range.
  ASSERT_TRUE(mesh->IsValid());
  ASSERT_GT(mesh->TriangleCount(), 0u);
  ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
  ASSERT_EQ(mesh->Uvs().size(), mesh->VertexCount());
  for (const Vec3& n : mesh->Normals()) ASSERT_NEAR(Length(n), 1.0f, 1e-4f);

  const auto& p = mesh->Positions();
  const auto& n = mesh->Normals();
  const auto& idx = mesh->Indices();
  int facing = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    // The cross product points to the side from which the corners run counter-clockwise, and its
    // length is twice the triangle's area. A length near zero means that corners coincide or lie
    // on one line.
    const Vec3 cross = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
    ASSERT_GT(Length(cross), 1e-9f) << "degenerate triangle " << i / 3;
    // The sum is left undivided because only the sign of the dot product counts. Using all three
    // normals suits curved surfaces, where no single vertex normal matches the flat triangle.
    const Vec3 average = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
    ASSERT_GT(glm::dot(cross, average), 0.0f) << "triangle " << i / 3 << " faces inwards";
    ++facing;
  }
  EXPECT_EQ(facing, static_cast<int>(mesh->TriangleCount()));

  const Bounds& b = mesh->GetBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(b.min[axis], c.bounds.min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(b.max[axis], c.bounds.max[axis], 1e-4f) << "axis " << axis;
  }
}

BatteryShape Stubby() {
  BatteryShape s;
  s.radius = 0.6f;
  s.height = 0.9f;
  s.edgeRadius = 0.2f;
  s.capHeight = 0.3f;
  s.terminalRadius = 0.25f;
  s.terminalHeight = 0.2f;
  s.segments = 12;
  return s;
}

// Without a terminal the top stays at the body's 0.8 instead of the default battery's 0.92.
BatteryShape NoTerminal() {
  BatteryShape s;
  s.terminalHeight = 0;
  return s;
}

// The last argument turns each case name into part of the test's name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Generators, MeshShapesTest,
    ::testing::Values(
        ShapeCase{"Box", [] { return MakeBox({2, 1, 3}); }, {{-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}}},
        ShapeCase{"Plane", [] { return MakePlane(4, 6, 4, 3); }, {{-2, 0, -3}, {2, 0, 3}}},
        ShapeCase{"Cylinder", [] { return MakeCylinder(0.5f, 2, 16); }, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}},
        ShapeCase{"OpenCylinder", [] { return MakeCylinder(1, 1, 8, false); }, {{-1, -0.5f, -1}, {1, 0.5f, 1}}},
        ShapeCase{"Sphere", [] { return MakeSphere(0.5f, 16, 8); }, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
        ShapeCase{"Torus", [] { return MakeTorus(1, 0.25f, 16, 8); }, {{-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}}},
        ShapeCase{"Battery", [] { return MakeBattery(); }, {{-0.5f, -0.8f, -0.5f}, {0.5f, 0.92f, 0.5f}}},
        ShapeCase{"StubbyBattery", [] { return MakeBattery(Stubby()); }, {{-0.6f, -0.45f, -0.6f}, {0.6f, 0.65f, 0.6f}}},
        ShapeCase{"FlatTopBattery", [] { return MakeBattery(NoTerminal()); }, {{-0.5f, -0.8f, -0.5f}, {0.5f, 0.8f, 0.5f}}},
        ShapeCase{"Arrow", [] { return MakeArrow(2, 0.4f, 0.8f, 1); }, {{-0.5f, 0, -1}, {0.5f, 0, 1}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& c) { return c.param.name; });

// The versions drawn far away: each as well-formed as the full mesh, with its
// sub-meshes, fewer triangles, nearly the same extent, and switched to at a
// smaller size on screen than the one before.
TEST_P(MeshShapesTest, LighterVersionsAreCheaperVersionsOfTheSameShape) {
  const ShapeCase& c = GetParam();
  const MeshPtr full = c.make();
  const Bounds& fullBounds = full->GetBounds();
  const float size = glm::length(fullBounds.Size());
  // Starting at infinity lets any finite first threshold pass; after that each must be smaller
  // than the one before.
  float below = std::numeric_limits<float>::infinity();
  // The threshold is read from the heavier mesh of each pair, since that is the one handing over.
  // A shape without a lighter version skips the loop and passes.
  for (const Mesh* heavier = full.get(); const Mesh* m = heavier->Lighter(); heavier = m) {
    ASSERT_TRUE(m->IsValid());
    EXPECT_LT(heavier->LighterBelowPixels(), below);
    below = heavier->LighterBelowPixels();
    EXPECT_LT(m->TriangleCount(), heavier->TriangleCount());
    EXPECT_EQ(m->SubMeshCount(), full->SubMeshCount());
    // Index counts are expected to shrink, so only emptiness is compared: a sub-mesh that vanished
    // would take its material's part of the shape with it.
    for (size_t s = 0; s < m->SubMeshCount(); ++s)
      EXPECT_EQ(m->GetSubMesh(s).indexCount > 0, full->GetSubMesh(s).indexCount > 0) << "sub-mesh " << s;
    const auto& p = m->Positions();
    const auto& n = m->Normals();
    const auto& idx = m->Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
      const Vec3 cross = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
      ASSERT_GT(glm::dot(cross, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << "triangle " << i / 3;
    }
    // Coarser outlines may cut corners, so each side may move by a tenth of the full diagonal. For
    // the 0.5 sphere the diagonal is about 1.73, which allows about 0.17.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(m->GetBounds().min[axis], fullBounds.min[axis], 0.1f * size) << "axis " << axis;
      EXPECT_NEAR(m->GetBounds().max[axis], fullBounds.max[axis], 0.1f * size) << "axis " << axis;
    }
  }
}

TEST(MeshShapes, RoundShapesWithManySegmentsComeWithLighterVersions) {
  EXPECT_NE(MakeSphere(0.5f, 24, 16)->Lighter(), nullptr);
  EXPECT_NE(MakeCylinder(0.5f, 1, 32)->Lighter(), nullptr);
  EXPECT_NE(MakeTorus(0.5f, 0.1f, 32, 10)->Lighter(), nullptr);
  EXPECT_NE(MakeBattery()->Lighter(), nullptr);
  EXPECT_EQ(MakeCylinder(0.5f, 1, 6)->Lighter(), nullptr) << "nothing worth saving";
  EXPECT_EQ(MakeBox()->Lighter(), nullptr);
}

TEST(MeshShapes, CountsOfTheSimpleShapes) {
  const MeshPtr box = MakeBox();
  EXPECT_EQ(box->VertexCount(), 24u);  // four per face, for hard edges
  EXPECT_EQ(box->TriangleCount(), 12u);
  const MeshPtr plane = MakePlane(1, 1, 4, 2);
  // Four by two cells need 5 * 3 = 15 grid points, and two triangles per cell make 16.
  EXPECT_EQ(plane->VertexCount(), 15u);
  EXPECT_EQ(plane->TriangleCount(), 16u);
  const MeshPtr cylinder = MakeCylinder(0.5f, 1, 10);
  EXPECT_EQ(cylinder->TriangleCount(), 10u * 2 + 10u * 2);  // side quads and two fans
}

TEST(MeshShapes, BatteryHasBodyBandAndTerminalSubMeshesCoveringAllIndices) {
  const MeshPtr battery = MakeBattery();
  ASSERT_EQ(battery->SubMeshCount(), 3u);
  // Holds the end of the previous sub-mesh. Matching it against firstIndex rules out gaps and
  // overlaps, and the final comparison shows that the ranges reach the last index.
  uint32_t next = 0;
  for (size_t s = 0; s < 3; ++s) {
    const SubMesh sub = battery->GetSubMesh(s);
    EXPECT_EQ(sub.firstIndex, next);
    EXPECT_GT(sub.indexCount, 0u) << "sub-mesh " << s;
    next += sub.indexCount;
  }
  EXPECT_EQ(next, battery->Indices().size());
  // The terminal is the only part above the body.
  const auto& p = battery->Positions();
  const auto& idx = battery->Indices();
  const SubMesh terminal = battery->GetSubMesh(2);
  for (uint32_t i = terminal.firstIndex; i < terminal.firstIndex + terminal.indexCount; ++i) {
    EXPECT_GE(p[idx[i]].y, 0.8f - 1e-5f);
    // Leaving out y gives the distance from the upright axis; the small slack absorbs rounding.
    EXPECT_LE(glm::length(Vec2(p[idx[i]].x, p[idx[i]].z)), 0.17f + 1e-5f);
  }
}

TEST(MeshShapes, ArrowPointsAlongZWithVFromTailToTip) {
  const MeshPtr arrow = MakeArrow(1, 0.3f, 0.4f, 0.8f);
  for (size_t i = 0; i < arrow->VertexCount(); ++i) {
    const Vec3 p = arrow->Positions()[i];
    EXPECT_EQ(arrow->Normals()[i], Vec3(0, 1, 0));
    // An arrow of length 1 centred on the origin spans z from -0.5 to 0.5, so adding 0.5 gives 0
    // at the tail and 1 at the tip.
    EXPECT_NEAR(arrow->Uvs()[i].y, p.z + 0.5f, 1e-6f);
    if (p.z > 0.49f) {
      EXPECT_NEAR(p.x, 0, 1e-6f) << "only the tip reaches the front";
    }
  }
}

}  // namespace
