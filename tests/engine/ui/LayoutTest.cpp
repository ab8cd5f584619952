/*
 * Checks how UI elements turn anchors, pivot, size delta and anchored position into screen pixels,
 * on a canvas that starts at 540 × 960. Each test builds elements through the shared scene,
 * changes a size, a position or the screen, usually steps the runtime so that a frame runs, and
 * then compares screen rectangles. The y axis points up, so a rectangle's y is its bottom edge.
 * The screen size is global state, which the scene's constructor and destructor both put back to
 * 540 × 960, so a test may resize it freely.
 */
#include "UiTestScene.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"

namespace uitest {
namespace {

// Allows a thousandth of a pixel per component, since scaled float arithmetic need not land on the
// exact value; `what` names the case in a failure.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct LayoutCase {
  std::string name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Rect portrait;  // 540 × 960
  Rect doubled;   // 1080 × 1920: everything twice as large
  Rect wide;      // 1080 × 960: same scale, a wider canvas
};

using AnchorLayout = UiTestScene;

// Corner badge at 540 × 960: the anchor is (540, 960), the offset puts the pivot at (530, 950),
// and the top-right pivot leaves the corner at (430, 900). Bottom bar: its anchors span the width,
// so a size delta of -40 gives 540 - 40 = 500.
TEST_F(AnchorLayout, ScreenRectsFollowAnchorsAndPivotUnderResize) {
  const LayoutCase cases[] = {
      {"corner badge", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10},
       {430, 900, 100, 50}, {860, 1800, 200, 100}, {970, 900, 100, 50}},
      {"centred panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {0, 100},
       {170, 540, 200, 80}, {340, 1080, 400, 160}, {440, 540, 200, 80}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 30}, {0, 20},
       {20, 20, 500, 30}, {40, 40, 1000, 60}, {20, 20, 1040, 30}},
      {"inset fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
       {10, 10, 520, 940}, {20, 20, 1040, 1880}, {10, 10, 1060, 940}},
  };
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : cases) {
    RectTransform& r = CreateUiElement(c.name, canvas.GetRectTransform());
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.position);
    rects.push_back(&r);
  }
  struct Screenful {
    int w, h;
    // A pointer to member lets one loop pick the expected rectangle that matches the current
    // screen size.
    Rect LayoutCase::*expected;
  };
  // The first size comes round again at the end, so a layout that accumulated changes across
  // resizes would fail there.
  for (const Screenful s : {Screenful{540, 960, &LayoutCase::portrait}, Screenful{1080, 1920, &LayoutCase::doubled},
                            Screenful{1080, 960, &LayoutCase::wide}, Screenful{540, 960, &LayoutCase::portrait}}) {
    Screen::SetSize(s.w, s.h);
    rt.Step();
    for (size_t i = 0; i < rects.size(); ++i) {
      const LayoutCase& c = cases[i];
      const Rect want = c.*s.expected;
      const std::string what = c.name + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
      ExpectRect(rects[i]->GetScreenRect(), want, what);
      // The Transform's world position is the pivot in screen pixels.
      const Vec3 p = rects[i]->GetTransform().Position();
      EXPECT_NEAR(p.x, want.x + c.pivot.x * want.width, 1e-3f) << what;
      EXPECT_NEAR(p.y, want.y + c.pivot.y * want.height, 1e-3f) << what;
    }
  }
}

TEST_F(AnchorLayout, ChildrenAreLaidOutInTheirParentsRect) {
  RectTransform& panel = Place("panel", {100, 200, 300, 400});
  RectTransform& child = CreateUiElement("child", panel);
  child.SetAnchors({0, 1}, {1, 1});  // a header across the panel's top
  child.SetPivot({0.5f, 1});
  child.SetSizeDelta({-20, 60});
  child.SetAnchoredPosition({0, -10});
  // The panel's top is 200 + 400 = 600, so the header's top is 590 and its bottom 530. Its width
  // is 300 - 20, centred, which starts it at 110.
  ExpectRect(child.GetScreenRect(), {110, 530, 280, 60}, "header");
  // The panel's pivot is its bottom-left corner, so it grows to the right only: the header keeps x
  // = 110 and widens to 500 - 20 = 480.
  panel.SetSizeDelta({500, 400});  // the parent grows: the child follows on the next layout
  rt.Step();
  ExpectRect(child.GetScreenRect(), {110, 530, 480, 60}, "header after the panel grew");
}

TEST_F(AnchorLayout, MovingTheTransformMovesTheElementAndLayoutKeepsIt) {
  RectTransform& coin = CreateUiElement("coin", canvas.GetRectTransform());
  coin.SetAnchor({1, 1});
  coin.SetPivot({1, 1});
  coin.SetSizeDelta({100, 50});
  coin.SetAnchoredPosition({-10, -10});

  // A flying copy placed at a screen point (depth kept in z), as a tween would.
  coin.GetTransform().SetPosition({100, 200, 7});
  // The position is that of the top-right pivot, so the element extends 100 left and 50 down from
  // (100, 200).
  ExpectRect(coin.GetScreenRect(), {0, 150, 100, 50}, "moved");
  rt.Step();
  EXPECT_EQ(coin.GetTransform().Position(), Vec3(100, 200, 7));
  // With the anchor at (540, 960), the adopted offset is (-440, -760).
  EXPECT_EQ(coin.AnchoredPosition(), Vec2(100 - 540, 200 - 960));

  // The adopted position is relative to the anchors, so a resize still moves it with them.
  Screen::SetSize(1080, 1920);
  rt.Step();
  // The canvas scale is now 2, so the offset of -440 canvas units spans 880 pixels: 1080 - 880 =
  // 200.
  EXPECT_NEAR(coin.GetTransform().Position().x, 1080 + 2 * (100 - 540), 1e-3f);
  EXPECT_NEAR(coin.GetTransform().Position().y, 1920 + 2 * (200 - 960), 1e-3f);

  // An explicit anchored position replaces the adopted one and shows in the rectangle without
  // another step.
  coin.SetAnchoredPosition({-10, -10});
  ExpectRect(coin.GetScreenRect(), {860, 1800, 200, 100}, "set back");
}

TEST_F(AnchorLayout, VerticalLayoutStacksActiveRowsAndFitsTheContent) {
  RectTransform& list = Place("list", {20, 100, 500, 300});
  auto& stack = list.Owner().AddComponent<VerticalLayout>();
  stack.spacing = 10;
  stack.paddingTop = 5;
  stack.paddingBottom = 5;
  // Changing the pivot changes which point the anchored position places, so the next line sets it
  // to the middle of the top edge: 20 + 500 / 2 = 270 and 100 + 300 = 400.
  list.SetPivot({0.5f, 1});  // grows downward from its top
  list.SetAnchoredPosition({270, 400});
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 4; ++i) {
    RectTransform& row = CreateUiElement("row" + std::to_string(i), list);
    row.SetSizeDelta({0, 40});
    rows.push_back(&row);
  }
  rows[2]->Owner().SetActive(false);
  rt.Step();
  // Three active rows give two gaps: 5 + 120 + 20 + 5 = 150, in place of the 300 the list was
  // created with.
  EXPECT_NEAR(list.Size().y, 5 + 40 * 3 + 10 * 2 + 5, 1e-3f);
  // Each active row starts 40 + 10 = 50 lower than the one before, so the bottoms are at 355, 305
  // and 255, measured from the fixed top at 400.
  ExpectRect(rows[0]->GetScreenRect(), {20, 400 - 5 - 40, 500, 40}, "row 0");
  ExpectRect(rows[1]->GetScreenRect(), {20, 400 - 5 - 90, 500, 40}, "row 1");
  ExpectRect(rows[3]->GetScreenRect(), {20, 400 - 5 - 140, 500, 40}, "row 3 takes the hidden row's place");
}

}  // namespace
}  // namespace uitest
