#include "game/art/BatterySkins.h"

#include <gtest/gtest.h>

namespace {

// Every skin's battery, at every distance: a drawable mesh with the body,
// band and terminal sub-meshes its materials expect, its colours in the
// vertices, lighter the further away, and about the same size.
TEST(BatterySkins, EverySkinHasWellFormedLighterVersionsOfTheSameBattery) {
  const game::BatterySkins& skins = game::BatterySkins::Shared();
  ASSERT_EQ(skins.meshes.size(), 12u);
  for (const engine::MeshPtr& full : skins.meshes) {
    SCOPED_TRACE(full->Name());
    const engine::Bounds& b = full->GetBounds();
    int versions = 0;
    for (const engine::Mesh* m = full.get(); m; m = m->Lighter()) {
      ++versions;
      ASSERT_TRUE(m->IsValid());
      EXPECT_EQ(m->Colors().size(), m->VertexCount());
      ASSERT_EQ(m->SubMeshCount(), 3u);
      EXPECT_GT(m->GetSubMesh(0).indexCount, 0u);
      EXPECT_GT(m->GetSubMesh(1).indexCount, 0u);
      EXPECT_NEAR(m->GetBounds().Size().y, b.Size().y, 0.1f);
      // A pentagon spans 0.9 of its circle's width one way.
      EXPECT_NEAR(m->GetBounds().Size().x, b.Size().x, 0.1f * b.Size().x);
      // Wound to face the way their normals point: the other side is culled.
      const auto& p = m->Positions();
      const auto& n = m->Normals();
      const auto& idx = m->Indices();
      for (size_t i = 0; i < idx.size(); i += 3) {
        const engine::Vec3 cross = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        ASSERT_GT(glm::dot(cross, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << "triangle " << i / 3;
      }
      if (const engine::Mesh* lighter = m->Lighter()) {
        EXPECT_LT(lighter->TriangleCount(), m->TriangleCount());
        if (lighter->Lighter()) {
          EXPECT_LT(lighter->LighterBelowPixels(), m->LighterBelowPixels());
        }
      }
    }
    EXPECT_GE(versions, 3);
  }
  EXPECT_EQ(skins.shadowMaterial->GetShading(), engine::Shading::Transparent);
  EXPECT_TRUE(skins.shadowMaterial->OrderFree()) << "shadows of the whole chain draw at once";
}

}  // namespace
