#include "UiTestScene.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"

namespace uitest {
namespace {

// A 500 × 300 viewport at (20, 100) over ten 50-high rows, each a button.
class ScrollViewTest : public UiTestScene {
 protected:
  ScrollViewTest() {
    RectTransform& viewport = Place("viewport", {20, 100, 500, 300});
    viewport.Owner().AddComponent<Image>(Color(0.1f, 0.1f, 0.1f));
    scroll = &viewport.Owner().AddComponent<ScrollView>();
    content = &CreateUiElement("content", viewport);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->Owner().AddComponent<VerticalLayout>();
    scroll->SetContent(content);
    for (int i = 0; i < 10; ++i) {
      RectTransform& row = CreateUiElement("row" + std::to_string(i), *content);
      row.SetSizeDelta({0, 50});
      row.Owner().AddComponent<Image>(Color(1, 1, 1));
      rows.push_back(&row.Owner().AddComponent<Button>());
    }
    scroll->RefreshLayout();
  }
  RectTransform& Row(int i) { return *rows[i]->Owner().GetComponent<RectTransform>(); }

  ScrollView* scroll;
  RectTransform* content;
  std::vector<Button*> rows;
};

TEST_F(ScrollViewTest, RowPositionsConvertIntoViewportSpace) {
  EXPECT_NEAR(content->Size().y, 500, 1e-3f);
  // The viewport's origin is its pivot, its bottom-left corner: the top is at y = 300.
  EXPECT_EQ(scroll->PositionInViewport(Row(0)), Vec2(250, 275));
  EXPECT_EQ(scroll->PositionInViewport(Row(3)), Vec2(250, 125));

  // Put row 7 at the viewport's origin by the content's anchored position:
  // shift the content by the vector from the row to the viewport origin.
  const Vec2 pc = scroll->PositionInViewport(*content), pp = scroll->PositionInViewport(Row(7));
  scroll->SetContentPosition(scroll->ContentPosition() + (Vec2{0, 0} - pp));
  scroll->RefreshLayout();
  EXPECT_NEAR(scroll->PositionInViewport(Row(7)).x, 0, 1e-3f);
  EXPECT_NEAR(scroll->PositionInViewport(Row(7)).y, 0, 1e-3f);
  EXPECT_NEAR(scroll->PositionInViewport(*content).y - pc.y, -pp.y, 1e-3f);
  // Conversion agrees with the rows' screen rectangles.
  EXPECT_NEAR(Row(7).GetScreenRect().Center().y, 100, 1e-3f);
}

TEST_F(ScrollViewTest, DragScrollsWithinTheContentAndClicksNothing) {
  ButtonProbe row1(*rows[1]);
  Finger(PointerPhase::Down, {270, 320});  // on row 1
  Finger(PointerPhase::Move, {270, 330});  // under the threshold: still a press
  rt.Step();
  EXPECT_EQ(row1.downs, 1);
  EXPECT_FALSE(scroll->IsDragging());
  Finger(PointerPhase::Move, {270, 370});
  Finger(PointerPhase::Up, {270, 370});
  rt.Step();
  EXPECT_NEAR(scroll->ContentPosition().y, 50, 1e-3f);
  EXPECT_EQ(row1.clicks, 0);
  EXPECT_FALSE(rows[1]->IsPressed());

  // Dragging never opens a gap: 200 is as far as 500 of content scrolls in 300.
  Finger(PointerPhase::Down, {270, 150});
  Finger(PointerPhase::Move, {270, 1150});
  Finger(PointerPhase::Up, {270, 1150});
  rt.Step();
  EXPECT_NEAR(scroll->ContentPosition().y, 200, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
  Finger(PointerPhase::Down, {270, 300});
  Finger(PointerPhase::Move, {270, -700});
  Finger(PointerPhase::Up, {270, -700});
  rt.Step();
  EXPECT_NEAR(scroll->ContentPosition().y, 0, 1e-3f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->ContentPosition().y, 100, 1e-3f);

  // A tap (no drag) on a row is an ordinary click.
  Tap({270, 320});
  EXPECT_EQ(row1.clicks, 0);  // row 1 has scrolled; row 3 is there now
  ButtonProbe row3(*rows[3]);
  Tap({270, 320});
  EXPECT_EQ(row3.clicks, 1);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportAreClippedOutOfDrawingAndHitTests) {
  rt.Step();
  const UiDrawList& list = renderer.DrawList();
  // Viewport background plus the six rows inside it (0-5); row 6 only touches its bottom edge.
  size_t clippedQuads = 0;
  for (const UiDrawCommand& c : list.commands) {
    if (c.clip.width == 0) continue;
    EXPECT_EQ(c.clip.x, 20);
    EXPECT_EQ(c.clip.y, 100);
    EXPECT_EQ(c.clip.width, 500);
    EXPECT_EQ(c.clip.height, 300);
    clippedQuads += c.indexCount / 6;
  }
  EXPECT_EQ(clippedQuads, 6u);
  EXPECT_EQ(renderer.QuadCount(), 7u);
  // Row 8 lies below the viewport, over nothing else: a press there finds no UI.
  EXPECT_EQ(events.Raycast({270, 50}).object, nullptr);
  EXPECT_LT(Row(8).GetScreenRect().Max().y, 100);

  // A viewport nested in a row that is scrolled out leaves nothing visible
  // inside it: its children are skipped, not drawn unclipped.
  RectTransform& inner = Place("inner viewport", {525, 60, 100, 30}, &Row(8));
  inner.Owner().AddComponent<ScrollView>();
  Place("inner item", {525, 60, 100, 30}, &inner).Owner().AddComponent<Image>(Color(1, 0, 0));
  rt.Step();
  EXPECT_EQ(renderer.QuadCount(), 7u);
}

}  // namespace
}  // namespace uitest
