/*
 * Checks the rules that meshes, materials and mesh renderers keep between them. Triangle()
 * supplies a small valid mesh, which the mesh tests damage, edit or link into chains of lighter
 * versions. The renderer tests cover how a sub-mesh finds its material and how the shared list
 * from MeshRenderer::Active() follows changes in the scene. The last test gives a material's main
 * colour and texture additional names.
 */
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

Mesh Triangle() {
  Mesh m("tri");
  m.AddVertex({0, 0, 0}, {0, 0, -1}, {0, 0});
  m.AddVertex({0, 1, 0}, {0, 0, -1}, {0, 1});
  m.AddVertex({1, 0, 0}, {0, 0, -1}, {1, 0});
  // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), so this order agrees with
  // the normals above. The recalculation test depends on that.
  m.AddTriangle(0, 1, 2);
  return m;
}

TEST(Mesh, ValidityCatchesWhatWouldMakeTheRendererReadOutOfBounds) {
  struct Case {
    const char* what;
    void (*edit)(Mesh&);
  };
  const Case cases[] = {
      {"index past the vertices", [](Mesh& m) { m.MutableIndices()[2] = 3; }},
      {"incomplete triangle", [](Mesh& m) { m.MutableIndices().push_back(0); }},
      {"too few normals", [](Mesh& m) { m.MutableNormals().pop_back(); }},
      {"too many uvs", [](Mesh& m) { m.MutableUvs().push_back({}); }},
      {"colours not matching", [](Mesh& m) { m.MutableColors().assign(2, Color::White()); }},
      {"sub-mesh past the indices", [](Mesh& m) { m.SetSubMeshes({{0, 6}}); }},
  };
  EXPECT_TRUE(Triangle().IsValid());
  for (const Case& c : cases) {
    // Each case starts from a fresh valid mesh, so its one edit is the sole reason for IsValid()
    // to fail.
    Mesh m = Triangle();
    c.edit(m);
    EXPECT_FALSE(m.IsValid()) << c.what;
  }
  Mesh noOptional = Triangle();
  noOptional.MutableNormals().clear();
  noOptional.MutableUvs().clear();
  EXPECT_TRUE(noOptional.IsValid()) << "normals and uvs are optional";
}

TEST(Mesh, EditsBumpTheVersionAndRefreshTheBounds) {
  Mesh m = Triangle();
  const uint64_t v = m.Version();
  EXPECT_EQ(m.GetBounds().max, Vec3(1, 1, 0));
  m.MutablePositions()[1] = {0, 5, 2};
  m.MarkChanged();
  EXPECT_GT(m.Version(), v);
  // The bounds were already read once before the edit, so a box kept from then would show up here
  // as (1, 1, 0).
  EXPECT_EQ(m.GetBounds().max, Vec3(1, 5, 2));
  // Equal content does not mean equal identity: two meshes built the same way have different ids.
  EXPECT_NE(Triangle().Id(), Triangle().Id());
}

TEST(Mesh, LighterVersionsArePickedBySizeOnScreenAndDroppedByAnEdit) {
  auto full = std::make_shared<Mesh>(Triangle());
  auto half = std::make_shared<Mesh>(Triangle());
  auto speck = std::make_shared<Mesh>(Triangle());
  half->SetLighter(speck, 10);
  full->SetLighter(half, 40);
  // A threshold itself still belongs to the heavier mesh: 40 draws full and 39 draws half. At 9
  // the choice passes both thresholds and lands on speck.
  const struct {
    float pixels;
    const Mesh* drawn;
  } cases[] = {{200, full.get()}, {40, full.get()}, {39, half.get()}, {10, half.get()}, {9, speck.get()}, {0, speck.get()}};
  for (const auto& c : cases) EXPECT_EQ(&full->ForScreenSize(c.pixels), c.drawn) << c.pixels << " pixels";

  // The chain already runs from full through half to speck, so this link would close a loop. It is
  // refused and speck stays the end.
  speck->SetLighter(full, 5);
  EXPECT_EQ(speck->Lighter(), nullptr) << "a chain back to itself would never end";
  full->MarkChanged();
  EXPECT_EQ(full->Lighter(), nullptr) << "versions of the mesh as it was";
  EXPECT_EQ(&full->ForScreenSize(1), full.get());
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
  Mesh m = Triangle();
  m.MutableNormals().clear();
  m.RecalculateNormals();
  for (const Vec3& n : m.Normals()) EXPECT_EQ(n, Vec3(0, 0, -1));
  // A box's smooth normals point away from its centre.
  const MeshPtr box = MakeBox();
  // The box is centred on the origin, so each corner's position doubles as its outward direction
  // and a positive dot product is enough.
  box->RecalculateNormals();
  for (size_t i = 0; i < box->VertexCount(); ++i)
    EXPECT_GT(glm::dot(box->Normals()[i], box->Positions()[i]), 0.0f);
}

TEST(MeshRenderer, MaterialListAppliesPerSubMeshWithTheLastCoveringTheRest) {
  MeshRenderer none;
  EXPECT_EQ(none.MaterialFor(0), nullptr);
  auto body = std::make_shared<Material>("body"), cap = std::make_shared<Material>("cap");
  MeshRenderer one(body);
  EXPECT_EQ(one.MaterialFor(2), body.get());
  MeshRenderer two(std::vector<MaterialPtr>{body, cap});
  EXPECT_EQ(two.MaterialFor(0), body.get());
  EXPECT_EQ(two.MaterialFor(1), cap.get());
  EXPECT_EQ(two.MaterialFor(2), cap.get());
}

TEST(MeshRenderer, ActiveListFollowsActivationAndDestruction) {
  Runtime rt;
  Scene& scene = rt.Scenes().CreateScene("S");
  // Compares addresses without following the pointer, so it can still be asked about a renderer
  // whose object has been destroyed.
  auto contains = [](const MeshRenderer* r) {
    const auto& a = MeshRenderer::Active();
    return std::find(a.begin(), a.end(), r) != a.end();
  };
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& a = scene.CreateObject("a", &parent.GetTransform());
  SceneObject& b = scene.CreateObject("b");
  auto* ra = &a.AddComponent<MeshRenderer>();
  auto* rb = &b.AddComponent<MeshRenderer>();
  EXPECT_TRUE(contains(ra));
  EXPECT_TRUE(contains(rb));
  // Only the parent is switched off, yet the renderer on its child must leave the list; b has no
  // parent here and stays.
  parent.SetActive(false);
  EXPECT_FALSE(contains(ra));
  EXPECT_TRUE(contains(rb)) << "the swap-remove kept the other entry";
  parent.SetActive(true);
  rb->SetEnabled(false);
  EXPECT_TRUE(contains(ra));
  EXPECT_FALSE(contains(rb));
  rb->SetEnabled(true);
  a.Destroy();
  // The list is checked only after a step has run, so the test does not require Destroy() to take
  // effect at once.
  rt.Step();
  EXPECT_FALSE(contains(ra));
  EXPECT_TRUE(contains(rb));
  rt.Quit();
  EXPECT_FALSE(contains(rb));
}

TEST(Material, ExtraMainNamesAddressTheDrawnColourAndTexture) {
  Material water("water", Color::White());
  water.SetColor("_WaterColor", {0, 0, 1, 1});
  water.SetMainColorName("_WaterColor");  // an earlier value under the name is kept
  EXPECT_EQ(water.GetColor(), Color(0, 0, 1, 1));
  water.SetColor("_WaterColor", {0, 1, 0, 1});
  EXPECT_EQ(water.GetColor(), Color(0, 1, 0, 1));
  // Reading the same colour under the built-in name shows that the added name is an alias for the
  // main colour, not a second value beside it.
  EXPECT_EQ(water.GetColor("_BaseColor"), Color(0, 1, 0, 1));
  auto tex = std::make_shared<Texture>("t", 1, 1);
  // Here the name is declared before the value is set, the reverse of the colour above, so both
  // orders are covered.
  water.SetMainTextureName("Texture2D_7500B967");
  water.SetTexture("Texture2D_7500B967", tex);
  EXPECT_EQ(water.MainTexture(), tex);
}

}  // namespace
