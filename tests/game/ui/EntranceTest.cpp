/*
 * Shows and hides a panel that carries pop, slide and fade entrances and reads its scale, position
 * and alpha back. The entrances are added while the panel is inactive, and activating it puts them
 * at their starting values at once, before a frame has run. Every later check depends on how much
 * time RunFor has let pass since that activation.
 */
#include "game/ui/Entrance.h"

#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGroup.h"

#include "ScreenFixture.h"

namespace {

using game::Entrance;

class EntranceTest : public game_test::ScreenFixture {
 protected:
  engine::RectTransform& root = engine::CreateCanvas("Screens").GetRectTransform();
  engine::RectTransform& panel = engine::CreateUiElement("Panel", root);
};

TEST_F(EntranceTest, EachKindStartsAwayAndComesToRestEvenWhileTheRunIsPaused) {
  panel.SetAnchoredPosition({10, 20});
  panel.Owner().SetActive(false);
  Entrance& pop = game::ui::PopIn(panel, 0.1f, 0.3f);
  Entrance& slide = game::ui::SlideIn(panel, {0, -500}, 0, 0.4f);
  Entrance& fade = game::ui::FadeIn(panel, 0, 0.2f);
  auto* group = panel.Owner().GetComponent<engine::UiGroup>();
  engine::Time::SetTimeScale(0);  // a dialog over a paused run
  panel.Owner().SetActive(true);
  EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, pop.fromScale);
  // The slide's offset is added to the resting place: 20 - 500 = -480.
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -480.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  rt.RunFor(0.2);
  EXPECT_GT(panel.AnchoredPosition().y, -480.0f);
  // With the 0.2 s above this makes 0.6 s, by which all three must have finished although the time
  // scale is 0.
  rt.RunFor(0.4);
  for (const Entrance* e : {&pop, &slide, &fade}) EXPECT_FALSE(e->IsPlaying());
  EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(panel.AnchoredPosition(), engine::Vec2(10, 20));
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(EntranceTest, HiddenHalfWayInItComesBackWholeAndEntersFromItsRestingPlaceAgain) {
  panel.SetAnchoredPosition({0, 100});
  panel.Owner().SetActive(false);
  game::ui::SlideIn(panel, {0, -300}, 0, 0.4f);
  game::ui::PopIn(panel, 0, 0.4f);
  // Each round cuts the 0.4 s entrances off at 0.15 s; repeating it would expose a resting place
  // that drifts a little with each interruption.
  for (int showing = 0; showing < 3; ++showing) {
    panel.Owner().SetActive(true);
    rt.RunFor(0.15);
    panel.Owner().SetActive(false);
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vec2(0, 100));
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.0f);
  }
  panel.Owner().SetActive(true);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -200.0f);  // from the resting place, not from where it was cut off
  rt.RunFor(0.5);
  EXPECT_EQ(panel.AnchoredPosition(), engine::Vec2(0, 100));
}

}  // namespace
