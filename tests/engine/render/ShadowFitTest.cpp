// The sun's shadow map covers the stretch of view it is for, and moves in
// whole texels so shadows do not crawl while the camera follows the chain.
#include "engine/render/ShadowPass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct View {
  Mat4 projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 1000.0f);
  ShadowView For(const Vec3& eye, const Vec3& target) const {
    ShadowView v;
    v.inverseViewProjection = glm::inverse(projection * glm::lookAt(eye, target, Vec3{0, 1, 0}));
    v.nearClip = 0.3f;
    v.farClip = 1000.0f;
    v.lightDirection = Normalized({0.4f, -0.8f, 0.45f});
    v.distance = 45;
    v.mapSize = 1024;
    return v;
  }
};

Vec3 InMap(const ShadowFit& fit, const Vec3& world) {
  const Vec4 p = fit.viewProjection * Vec4(world, 1);
  return Vec3(p) / p.w;
}

TEST(ShadowFitTest, CoversTheNearStretchOfTheView) {
  const View view;
  const Vec3 eye{3, 8, -10}, target{1, 0, 12};
  const ShadowFit fit = FitShadow(view.For(eye, target));
  // Points on the view's axis and its corner rays, out to the shadow distance.
  const ShadowView v = view.For(eye, target);
  for (const float x : {-1.0f, 0.0f, 1.0f})
    for (const float y : {-1.0f, 0.0f, 1.0f})
      for (const float depth : {0.0f, 0.5f, 1.0f}) {
        const Vec4 nearH = v.inverseViewProjection * Vec4(x, y, -1, 1);
        const Vec4 farH = v.inverseViewProjection * Vec4(x, y, 1, 1);
        const Vec3 nearP = Vec3(nearH) / nearH.w, farP = Vec3(farH) / farH.w;
        const Vec3 p = nearP + (farP - nearP) * (depth * (45 - 0.3f) / (1000 - 0.3f));
        const Vec3 m = InMap(fit, p);
        EXPECT_LE(std::abs(m.x), 1.0f);
        EXPECT_LE(std::abs(m.y), 1.0f);
        EXPECT_GE(m.z, -1.0f);
        EXPECT_LE(m.z, 1.0f);
      }
  // A caster up to the reach towards the sun still lands in the map's depth.
  EXPECT_GE(InMap(fit, fit.centre - v.lightDirection * 50.0f).z, -1.0f);
}

TEST(ShadowFitTest, MovesInWholeTexelsAndKeepsItsSize) {
  const View view;
  const ShadowFit a = FitShadow(view.For({0, 8, -10}, {0, 0, 12}));
  // Moved along and turned a little, as a following camera does.
  const ShadowFit b = FitShadow(view.For({0.37f, 8.1f, -6.3f}, {2.0f, 0, 15.5f}));
  EXPECT_FLOAT_EQ(a.radius, b.radius);
  // A fixed point lands on the same place within a texel in both maps, give
  // or take whole texels: the map's grid did not slide under it.
  const Vec3 point{0.7f, 0.2f, 6.1f};
  const float texels = 1024 / 2.0f;  // per unit of the map's clip space
  const Vec3 pa = InMap(a, point) * texels, pb = InMap(b, point) * texels;
  for (int axis = 0; axis < 2; ++axis) {
    const float shift = pa[axis] - pb[axis];
    EXPECT_NEAR(shift, std::round(shift), 0.02f) << "axis " << axis;
  }
}

}  // namespace
