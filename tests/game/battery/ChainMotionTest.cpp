// The chain as a player sees it: its tail, placed by the follow rule in the
// physics steps, moves on with every drawn frame instead of standing still
// in one frame and jumping in the next.
#include "engine/camera/Camera.h"
#include "engine/scene/DrawnPoses.h"
#include "engine/scene/Scene.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"

#include "support/WiredSession.h"

#include <cmath>
#include <vector>

namespace {

TEST(ChainMotionTest, TheTailAdvancesEvenlyOnScreenFrameByFrame) {
  game_test::WiredSession game({});
  game.Start();
  engine::Runtime& rt = *game.rt;
  engine::StepMotion& motion = rt.Scenes().Motion();
  motion.SetRecording(true);  // as a renderer does
  rt.RunFor(8.5);             // under way on the first level's road
  const auto& batteries = game::BatteryContainer::Instance().Batteries();
  ASSERT_GE(batteries.size(), 5u);
  const engine::Transform& tail = batteries.back()->GetTransform();

  engine::DrawnPoses poses;
  std::vector<float> advances;
  engine::Vec2 last{0, 0};
  for (int frame = 0; frame <= 60; ++frame) {
    rt.Step();
    poses.Begin(motion, static_cast<float>(rt.GetClock().FixedStepFraction()));
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Mat4 viewProjection =
        camera->ProjectionMatrix() * engine::Camera::ViewFrom(poses.World(camera->GetTransform()));
    const engine::Vec4 clip = viewProjection * engine::Vec4(engine::Vec3(poses.World(tail)[3]), 1.0f);
    const engine::Vec2 pixels = engine::Vec2(clip.x, clip.y) / clip.w * engine::Vec2(270, 480);
    if (frame > 0) advances.push_back(glm::length(pixels - last));
    last = pixels;
  }
  float mean = 0;
  for (float a : advances) mean += a / static_cast<float>(advances.size());
  ASSERT_GT(mean, 1.0f) << "the tail moves on screen";
  // The chain sways and the camera pulls back, so the pace drifts, but no
  // frame stands out from its neighbours by a pixel (drawn where the steps
  // left it, the tail crept a few pixels a frame and fell back 12 every sixth).
  for (size_t i = 1; i + 1 < advances.size(); ++i)
    EXPECT_NEAR(advances[i], 0.5f * (advances[i - 1] + advances[i + 1]), 1.0f) << "frame " << i;
}

}  // namespace
