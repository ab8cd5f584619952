/*
 * Checks that the hint appears at game start only after a tutorial was announced, and goes again
 * by itself. The tests drive the panel by raising its two channels.
 */
#include "game/ui/TutorialPanel.h"

#include "ScreenFixture.h"

using namespace game;

namespace {

class TutorialPanelTest : public game_test::ScreenFixture {
 protected:
  TutorialPanelTest() {
    panel.content = &hint;
    panel.onGameStart = started;
    panel.onFirstTutorialShowed = announced;
    holder.SetActive(true);
  }
  engine::SceneObject& holder = Hidden("Tutorial");
  TutorialPanel& panel = holder.AddComponent<TutorialPanel>();
  engine::SceneObject& hint = scene.CreateObject("Hint", &holder.GetTransform());
  EventArchitecture::GameEvent* started = Channel("onGameStart");
  EventArchitecture::GameEvent* announced = Channel("onFirstTutorialShowed");
};

TEST_F(TutorialPanelTest, TheHintShowsForAMomentOnlyWhenTheLevelAnnouncedATutorial) {
  // The constructor never hides the hint, so the panel must have done it on starting.
  EXPECT_FALSE(hint.ActiveSelf());
  started->Raise();
  EXPECT_FALSE(hint.ActiveSelf());

  announced->Raise();
  started->Raise();
  EXPECT_TRUE(hint.ActiveSelf());
  // 0.95 s and then 1.05 s in total bracket a display time of one second.
  rt.RunFor(0.95);
  EXPECT_TRUE(hint.ActiveSelf());
  rt.RunFor(0.1);
  EXPECT_FALSE(hint.ActiveSelf());
}

}  // namespace
