// Moving on to the next level, headless, frame by frame: from the Continue
// press to the next level's menu the game never stands still with nothing
// over it, and the camera is in its run pose from the first frame of the new
// level on instead of snapping into it when the menu shows.
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/GameEvent.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"
#include "game/ui/SdkOverlay.h"
#include "game/wiring/GameAssets.h"

#include "support/WiredSession.h"

namespace {

struct Pose {
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation = engine::kIdentity;
};

Pose CameraPose() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {};
  return {camera->GetTransform().Position(), camera->GetTransform().Rotation()};
}

void ExpectSamePose(const Pose& a, const Pose& b, const std::string& when) {
  EXPECT_LT(engine::Distance(a.position, b.position), 1e-3f) << when;
  EXPECT_GT(std::abs(glm::dot(a.rotation, b.rotation)), 1.0f - 1e-6f) << when;
}

bool AdOnScreen() {
  const auto* overlay = engine::FindFirstObjectOfType<game::SdkOverlay>();
  return overlay && overlay->IsShowingAd() && overlay->adScreen && overlay->adScreen->ActiveInHierarchy();
}

TEST(LevelReload, FromContinueToTheNextMenuTimeRunsAndTheCameraStartsInItsRunPose) {
  game_test::WiredSession game({});
  game::GameAssets& assets = game.Assets();
  bool reloading = false, started = false;
  assets.levelLoader->Reloading().Subscribe([&] { reloading = true; });
  assets.channels.onGameStart->Subscribe([&] { started = true; });
  game.Start();
  // The built-in player wins the first level and presses Continue.
  for (int i = 0; i < 60 * 120 && !reloading; ++i) game.rt->Step();
  ASSERT_TRUE(reloading);
  started = false;

  engine::Clock& clock = game.rt->GetClock();
  std::optional<Pose> firstOfLevel;
  bool adSeen = false, tapped = false, lastWasAd = false, menuShown = false;
  double lastUnscaled = clock.UnscaledTime(), lastScaled = clock.Time();
  for (int frame = 0; frame < 60 * 30 && !started; ++frame) {
    game.rt->Step();
    const std::string when = "frame " + std::to_string(clock.FrameCount());
    const bool ad = AdOnScreen();
    adSeen = adSeen || ad;
    // Every frame is newer than the last: two shown in a row without an
    // advertisement over them show the game at two different moments.
    EXPECT_GT(clock.UnscaledTime(), lastUnscaled) << when;
    if (!ad && !lastWasAd) {
      EXPECT_GT(clock.Time(), lastScaled) << when << ": the game stands still, nothing over it";
    }
    lastUnscaled = clock.UnscaledTime();
    lastScaled = clock.Time();
    lastWasAd = ad;

    const auto& level = assets.levelLoader->CurrentLevelElements();
    if (!firstOfLevel && level && level->GetScene()) firstOfLevel = CameraPose();
    // Until the menu shows (the advertisement over, the game running) the camera stands where the level began.
    // (What the player buys there may add batteries and reframe the chain.)
    if (firstOfLevel && !menuShown) ExpectSamePose(CameraPose(), *firstOfLevel, when + ": the camera moved");
    if (firstOfLevel && !ad && clock.TimeScale() > 0) menuShown = true;

    // A tap on the road while the advertisement shows starts nothing.
    if (ad && !tapped && clock.TimeScale() == 0) {
      tapped = true;
      auto& input = engine::Input::Current();
      const engine::Vec2 road{270, 300};
      input.Queue(engine::PointerEvent{7, engine::PointerPhase::Down, road});
      game.rt->Step();
      input.Queue(engine::PointerEvent{7, engine::PointerPhase::Up, road});
      EXPECT_FALSE(assets.gameManager->IsGameStarted()) << "a tap through the advertisement started the run";
      lastUnscaled = clock.UnscaledTime();
      lastScaled = clock.Time();
      lastWasAd = AdOnScreen();
    }
  }
  EXPECT_TRUE(adSeen) << "the interstitial after the win is shown";
  EXPECT_TRUE(tapped);
  ASSERT_TRUE(started) << "the player starts the next level";
  ASSERT_TRUE(firstOfLevel);
  EXPECT_TRUE(menuShown);
}

}  // namespace
