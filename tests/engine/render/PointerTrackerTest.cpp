/*
 * Feeds hand-made SDL events to a PointerTracker and checks the pointer events that come out.
 * Mouse() and Finger() build the input, and Feed() passes a list through in order and collects the
 * output. The tracker remembers what is held from one event to the next, so the order within a
 * list matters; the fixture gives each test a new tracker. Positions come out in drawable pixels
 * with y growing upwards.
 */
#include "engine/platform/PointerTracker.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // Motion and button data are different members of the SDL_Event union, so the fields have to be
  // written through the one that fits the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  // SDL gives touch positions as fractions of the window from 0 to 1, unlike the mouse's window
  // units.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class PointerTrackerTest : public ::testing::Test {
 protected:
  // Drawable and window sizes match, so mouse positions are not scaled unless a test sets other
  // sizes.
  PointerTrackerTest() { tracker.SetSizes(540, 960, 540, 960); }
  std::vector<PointerEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<PointerEvent> out;
    for (const SDL_Event& e : events) tracker.Handle(e, out);
    return out;
  }
  PointerTracker tracker;
};

TEST_F(PointerTrackerTest, LeftButtonIsFingerZeroWithYFlippedToBottomLeft) {
  const auto out = Feed({Mouse(SDL_MOUSEMOTION, 5, 5),  // not held: no event
                         Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), Mouse(SDL_MOUSEMOTION, 20, 959),
                         Mouse(SDL_MOUSEBUTTONDOWN, 30, 100, 0, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 30, 480),
                         Mouse(SDL_MOUSEBUTTONUP, 30, 480)});
  // Six events go in: the motion before the press, the right button and the second release add
  // nothing.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].phase, PointerPhase::Down);
  // Mouse rows flip as 959 - y, so row 0 becomes 959, row 959 becomes 0 and row 480 becomes 479.
  EXPECT_EQ(out[0].position, Vec2(10, 959));
  EXPECT_EQ(out[1].phase, PointerPhase::Move);
  EXPECT_EQ(out[1].position, Vec2(20, 0));
  EXPECT_EQ(out[2].phase, PointerPhase::Up);
  EXPECT_EQ(out[2].position, Vec2(30, 479));
  for (const auto& e : out) EXPECT_EQ(e.id, 0);
}

TEST_F(PointerTrackerTest, MouseUnitsScaleToDrawablePixels) {
  tracker.SetSizes(1080, 1920, 540, 960);
  const auto out = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 0)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, Vec2(200, 1919));
}

TEST_F(PointerTrackerTest, FingersGetTheirOwnIdsFromOneAndCopiedMouseEventsAreDropped) {
  const auto out = Feed({Finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f), Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
                         Finger(SDL_FINGERDOWN, 42, 0, 1), Finger(SDL_FINGERMOTION, 0, 1, 0),
                         Finger(SDL_FINGERUP, 0, 1, 0), Finger(SDL_FINGERMOTION, 99, 0, 0),  // never went down
                         Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].id, 1);
  // Fingers flip as a fraction, without the mouse's minus one: (1 - 0.25) * 960 = 720, and a y of
  // 0 gives 960.
  EXPECT_EQ(out[0].position, Vec2(270, 720));
  EXPECT_EQ(out[1].id, 2);
  EXPECT_EQ(out[1].position, Vec2(0, 0));
  EXPECT_EQ(out[2].phase, PointerPhase::Move);
  EXPECT_EQ(out[2].position, Vec2(540, 960));
  EXPECT_EQ(out[3].phase, PointerPhase::Up);
  EXPECT_EQ(out[3].id, 1);
  // Finger 42 still holds id 2 at this point, so the new finger takes the lowest free id.
  EXPECT_EQ(out[4].id, 1) << "a lifted finger's id is free again";
  EXPECT_FALSE(tracker.MouseHeld());
}

TEST_F(PointerTrackerTest, ReleaseAllEndsHeldPointersWhereTheyWere) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  std::vector<PointerEvent> out;
  tracker.ReleaseAll(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].id, 0);
  EXPECT_EQ(out[0].phase, PointerPhase::Up);
  EXPECT_EQ(out[0].position, Vec2(10, 949));
  EXPECT_EQ(out[1].id, 1);
  EXPECT_EQ(out[1].phase, PointerPhase::Up);
  EXPECT_EQ(tracker.FingersDown(), 0u);
  out.clear();
  tracker.ReleaseAll(out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
