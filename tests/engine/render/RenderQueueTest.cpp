// What a frame would draw, gathered without GL: which version of a mesh, and
// in which batches and order.
#include "engine/core/Screen.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/render/RenderQueue.h"
#include "RenderWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using rendertest::MakeMaterial;
using rendertest::RenderWorld;

namespace {

// Gives each test a fresh world and queue, with the camera at the origin looking down +z, so an
// object's z is its depth.
class RenderQueueTest : public ::testing::Test {
 protected:
  RenderQueueTest() {
    // The height has to match the 960 in PixelsPerUnit(), or the switching distances computed from
    // it would be off.
    Screen::SetSize(540, 960);
    world.LookAt({0, 0, 0}, {0, 0, 10});
  }
  // Gathers from the active renderers, so add objects to the world first. Zero for pixelsPerUnit
  // keeps meshes in full, and zero for fogEnd turns off the fog cut.
  void Build(float pixelsPerUnit, float fogEnd = 0) {
    const Mat4 projection = world.camera->ProjectionMatrix();
    queue.Build(MeshRenderer::Active(), projection * world.camera->ViewMatrix(),
                world.camera->GetTransform().Position(), pixelsPerUnit, false, nullptr, fogEnd);
  }
  // Pixels covered by one unit at distance 1: half the screen height times the projection's
  // vertical scale. Dividing by distance gives the size further away.
  float PixelsPerUnit() const { return 0.5f * 960.0f * world.camera->ProjectionMatrix()[1][1]; }

  RenderWorld world;
  RenderQueue queue;
};

TEST_F(RenderQueueTest, FarObjectsDrawTheLighterVersionOfTheirMesh) {
  const MeshPtr sphere = MakeSphere(0.5f, 32, 16);
  const Mesh* lighter = sphere->Lighter();
  ASSERT_NE(lighter, nullptr);
  auto material = MakeMaterial("M", Color::White());
  // The bounding sphere spans sphere->LighterBelowPixels() at this distance.
  const float diameter = 2.0f * glm::length(sphere->GetBounds().Extents());
  // Solves diameter * PixelsPerUnit() / distance = LighterBelowPixels() for the distance. At 0.9
  // of it the sphere spans about 1.11 times the threshold, at 1.1 about 0.91 times.
  const float switchAt = diameter * PixelsPerUnit() / sphere->LighterBelowPixels();
  world.Add("Near", sphere, {material}, {0, 0, 0.9f * switchAt});
  world.Add("Far", sphere, {material}, {0, 0, 1.1f * switchAt});

  Build(PixelsPerUnit());
  ASSERT_EQ(queue.Batches().size(), 2u);
  EXPECT_EQ(queue.Batches()[0].mesh, sphere.get()) << "nearest first";
  EXPECT_EQ(queue.Batches()[1].mesh, lighter);
  EXPECT_EQ(queue.LighterCount(), 1);

  Build(0);
  ASSERT_EQ(queue.Batches().size(), 1u) << "without a screen scale every mesh draws in full";
  EXPECT_EQ(queue.Batches()[0].mesh, sphere.get());
  // Both spheres now share mesh and material, so they merge into one batch.
  EXPECT_EQ(queue.Batches()[0].instanceCount, 2u);
}

TEST_F(RenderQueueTest, ThingsWhollyPastTheEndOfTheFogAreLeftOut) {
  auto material = MakeMaterial("M", Color::White());
  const MeshPtr box = MakeBox();  // its bounding sphere's radius is about 0.87
  // The nearest point counts, not the centre: 50.5 - 0.87 = 49.63 is inside the fog end of 50,
  // while 51 - 0.87 = 50.13 is past it.
  world.Add("Reaching in", box, {material}, {0, 0, 50.5f});
  world.Add("Past", box, {material}, {0, 0, 51.0f});
  Build(0, 50);
  EXPECT_EQ(queue.Instances().size(), 1u);
  EXPECT_EQ(queue.CulledCount(), 1);
  // Element 14 of the column-major matrix is the z translation, which tells which box survived.
  EXPECT_NEAR(queue.Instances()[0].model[14], 50.5f, 1e-4f);
  Build(0, 0);
  EXPECT_EQ(queue.Instances().size(), 2u) << "no fog end, nothing left out";
}

TEST_F(RenderQueueTest, OrderFreeTransparentsDrawAsOneBatchBeforeTheSortedOnes) {
  const MeshPtr disc = MakePlane(1, 1);
  auto shadow = MakeMaterial("Shadow", {0, 0, 0, 0.3f}, Shading::Transparent);
  shadow->SetOrderFree(true);
  auto glass = MakeMaterial("Glass", {1, 1, 1, 0.4f}, Shading::Transparent);
  auto solid = MakeMaterial("Solid", Color::White());
  // Shadows and glass panes alternate in depth.
  for (int i = 0; i < 3; ++i) {
    world.Add("Shadow", disc, {shadow}, {0, -1, 4.0f + 4.0f * static_cast<float>(i)});
    // Shadows stand at 4, 8 and 12, panes at 6, 10 and 14, so sorting them all by depth would
    // split the shadows into three batches.
    world.Add("Glass", MakeBox({1, 1, 0.1f}), {glass}, {0, 0, 6.0f + 4.0f * static_cast<float>(i)});
  }
  world.Add("Solid", MakeBox(), {solid}, {0, 0, 30});

  Build(PixelsPerUnit());
  const auto& batches = queue.Batches();
  // One solid, one for all shadows and three panes.
  ASSERT_EQ(batches.size(), 5u);
  EXPECT_EQ(batches[0].material, solid.get());
  EXPECT_FALSE(batches[0].transparent);
  EXPECT_EQ(batches[1].material, shadow.get());
  EXPECT_EQ(batches[1].instanceCount, 3u);
  EXPECT_TRUE(batches[1].transparent);
  // The panes, each a mesh of its own, far to near.
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(batches[i].material, glass.get());
    EXPECT_TRUE(batches[i].transparent);
  }
  // A batch finds its instances through firstInstance; the panes should read 14, 10, 6.
  const auto z = [&](size_t i) { return queue.Instances()[batches[i].firstInstance].model[14]; };
  EXPECT_GT(z(2), z(3));
  EXPECT_GT(z(3), z(4));
}

}  // namespace
