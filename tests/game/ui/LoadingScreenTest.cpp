#include "engine/prefs/Preferences.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/LoadingScreen.h"

#include "support/GameTestSupport.h"

#include <memory>

using namespace game;

namespace {

// One launch of the game: a runtime whose "Game" scene holds the overlay.
struct Launch {
  Launch() {
    runtime->AddSubsystem<engine::TweenSystem>();
    engine::Scene& scene = runtime->Scenes().CreateScene("Game");
    overlay = &scene.CreateObject("Overlay");
    bar = &overlay->AddComponent<engine::Image>();
    bar->SetFillAmount(0);
  }
  // The "Game" scene shows (again): a fresh screen component.
  void ShowGameScene() {
    engine::SceneObject& o = runtime->Scenes().ActiveScene()->CreateObject("Loading");
    o.SetActive(false);
    auto& screen = o.AddComponent<LoadingScreen>();
    screen.loadingBar = bar;
    screen.root = overlay;
    o.SetActive(true);
  }
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  engine::SceneObject* overlay = nullptr;
  engine::Image* bar = nullptr;
};

TEST(LoadingScreenTest, TheBarRunsOncePerLaunch) {
  game_test::StoreFixture prefs;
  {
    Launch launch;
    launch.ShowGameScene();
    EXPECT_TRUE(launch.overlay->ActiveSelf());
    EXPECT_EQ(engine::Preferences::GetInt("Loading"), 1);  // at once, not when the bar is full
    launch.runtime->RunFor(1.0);
    EXPECT_NEAR(launch.bar->FillAmount(), engine::ApplyEase(engine::kDefaultEase, 0.5f), 0.02f);
    launch.runtime->RunFor(1.05);
    EXPECT_FLOAT_EQ(launch.bar->FillAmount(), 1.0f);
    EXPECT_FALSE(launch.overlay->ActiveSelf());

    launch.ShowGameScene();  // a restart within the launch
    EXPECT_FALSE(launch.overlay->ActiveSelf());
    launch.runtime->Quit();
    EXPECT_EQ(engine::Preferences::GetInt("Loading"), 0);
  }
  prefs.Reopen();
  Launch next;
  next.ShowGameScene();
  EXPECT_TRUE(next.overlay->ActiveSelf());
}

}  // namespace
