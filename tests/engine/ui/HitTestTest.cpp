#include "UiTestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/UiGroup.h"

namespace uitest {
namespace {

class UiHitTest : public UiTestScene {
 protected:
  UiHitTest() {
    // a (100-300) and b (200-400) overlap in 200-300; b is the later sibling.
    a = &PlaceButton("a", {100, 100, 200, 100});
    b = &PlaceButton("b", {200, 100, 200, 100});
  }
  SceneObject* HitAt(Vec2 p) { return events.Raycast(p).object; }
  Button* a;
  Button* b;
};

TEST_F(UiHitTest, TopmostRaycastTargetWins) {
  EXPECT_EQ(HitAt({150, 150}), &a->Owner());
  EXPECT_EQ(HitAt({250, 150}), &b->Owner());  // later sibling on top
  EXPECT_EQ(HitAt({50, 150}), nullptr);

  // A child is drawn over its parent, and its press belongs to the nearest button above it.
  Button& badge = PlaceButton("badge", {260, 110, 30, 30}, a->Owner().GetComponent<RectTransform>());
  a->Owner().GetTransform().SetSiblingIndex(1);  // a (with its badge) now above b
  EXPECT_EQ(HitAt({250, 150}), &a->Owner());
  EXPECT_EQ(events.Raycast({270, 120}).button, &badge);

  // An icon inside a that takes no raycasts leaves the press to a.
  RectTransform& icon = Place("icon", {110, 160, 20, 20}, a->Owner().GetComponent<RectTransform>());
  icon.Owner().AddComponent<Image>().SetRaycastTarget(false);
  EXPECT_EQ(events.Raycast({115, 165}).button, a);
}

TEST_F(UiHitTest, HiddenNonTargetAndPassThroughElementsDoNotCount) {
  struct Case {
    const char* what;
    std::function<void()> change;
    char expected;  // 'a' or 'b': the buttons are made anew for each case
  };
  SceneObject* overlay = nullptr;
  auto addOverlay = [&](auto configure) {
    RectTransform& r = Place("overlay", {0, 0, 540, 960});
    overlay = &r.Owner();
    configure(r.Owner());
  };
  const Case cases[] = {
      {"hidden button", [&] { b->Owner().SetActive(false); }, 'a'},
      {"image that takes no raycasts", [&] { addOverlay([](SceneObject& o) { o.AddComponent<Image>().SetRaycastTarget(false); }); }, 'b'},
      {"label (not a target by default)", [&] { addOverlay([](SceneObject& o) { o.AddComponent<Label>("Level 1"); }); }, 'b'},
      {"group letting presses through", [&] { b->Owner().AddComponent<UiGroup>().blocksRaycasts = false; }, 'a'},
      {"disabled button with no image", [&] {
         b->Owner().GetComponent<Image>()->SetEnabled(false);
         b->SetEnabled(false);
       }, 'a'},
  };
  for (const Case& c : cases) {
    // Fresh pair of buttons per case.
    a->Owner().Destroy();
    b->Owner().Destroy();
    if (overlay) overlay->Destroy();
    overlay = nullptr;
    rt.Step();
    a = &PlaceButton("a", {100, 100, 200, 100});
    b = &PlaceButton("b", {200, 100, 200, 100});
    c.change();
    EXPECT_EQ(HitAt({250, 150}), &(c.expected == 'a' ? a : b)->Owner()) << c.what;
  }
}

TEST_F(UiHitTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  ButtonProbe pa(*a), pb(*b);
  Finger(PointerPhase::Down, {150, 150});
  rt.Step();
  EXPECT_EQ(pa.downs, 1);  // on the press, before any release
  EXPECT_EQ(pa.clicks, 0);
  EXPECT_TRUE(a->IsPressed());
  const Image& look = *a->Owner().GetComponent<Image>();
  EXPECT_NE(look.StateTint(), Color::White());  // pressed look
  Finger(PointerPhase::Up, {150, 150});
  rt.Step();
  EXPECT_EQ(pa.clicks, 1);
  EXPECT_EQ(look.StateTint(), Color::White());

  // Pressed on a, released on b: nobody clicks.
  Finger(PointerPhase::Down, {150, 150});
  Finger(PointerPhase::Up, {350, 150});
  rt.Step();
  EXPECT_EQ(pa.clicks, 1);
  EXPECT_EQ(pb.clicks, 0);
  EXPECT_EQ(pb.downs, 0);

  // Wandering off and back before the release still clicks.
  Finger(PointerPhase::Down, {150, 150});
  Finger(PointerPhase::Move, {50, 50});
  Finger(PointerPhase::Up, {160, 140});
  rt.Step();
  EXPECT_EQ(pa.clicks, 2);

  // Two fingers keep their own presses.
  Finger(PointerPhase::Down, {150, 150}, 1);
  Finger(PointerPhase::Down, {350, 150}, 2);
  Finger(PointerPhase::Up, {350, 150}, 2);
  Finger(PointerPhase::Up, {150, 150}, 1);
  rt.Step();
  EXPECT_EQ(pa.clicks, 3);
  EXPECT_EQ(pb.clicks, 1);
}

TEST_F(UiHitTest, InertButtonsBlockButFireNothing) {
  ButtonProbe pa(*a), pb(*b);
  b->SetInteractable(false);
  Tap({250, 150});
  EXPECT_EQ(pb.downs + pb.clicks, 0);
  EXPECT_EQ(pa.downs + pa.clicks, 0);  // b still covers a here
  EXPECT_TRUE(events.IsPointerOverUi({250, 150}));

  b->SetInteractable(true);
  b->Owner().AddComponent<UiGroup>().interactable = false;
  Tap({250, 150});
  EXPECT_EQ(pb.downs + pb.clicks, 0);

  // Hidden between press and release: no click.
  Finger(PointerPhase::Down, {150, 150});
  rt.Step();
  a->Owner().SetActive(false);
  Finger(PointerPhase::Up, {150, 150});
  rt.Step();
  EXPECT_EQ(pa.downs, 1);
  EXPECT_EQ(pa.clicks, 0);
  a->Owner().SetActive(true);
  Tap({150, 150});
  EXPECT_EQ(pa.clicks, 1);
}

// Asks the over-UI question during the frame's input phase, after the UI
// has dispatched, the way the touch-input layer does.
struct InputProbe : Subsystem {
  UiEventSystem* ui = nullptr;
  Vec2 at{0, 0};
  bool overUi = false;
  void OnFrameBegin() override { overUi = ui->IsPointerOverUi(at); }
};

TEST_F(UiHitTest, OverUiTest) {
  EXPECT_TRUE(events.IsPointerOverUi({150, 150}));
  EXPECT_FALSE(events.IsPointerOverUi({50, 500}));
  RectTransform& backdrop = Place("backdrop", {0, 0, 540, 960});
  backdrop.GetTransform().SetSiblingIndex(0);
  auto& shade = backdrop.Owner().AddComponent<Image>(Color(0, 0, 0, 0));  // invisible still blocks
  EXPECT_TRUE(events.OverUiTest()({50, 500}));
  shade.SetRaycastTarget(false);
  EXPECT_FALSE(events.IsPointerOverUi({50, 500}));

  // A start button that hides itself on the press: the same press is still
  // over UI for the rest of that frame, so it cannot also start a tap on the scene.
  a->OnPointerDown().Subscribe([&] { a->Owner().SetActive(false); });
  auto& probe = rt.AddSubsystem<InputProbe>();
  probe.ui = &events;
  probe.at = {150, 150};
  Finger(PointerPhase::Down, probe.at);
  rt.Step();
  EXPECT_FALSE(a->Owner().ActiveSelf());
  EXPECT_TRUE(probe.overUi);
  Finger(PointerPhase::Up, probe.at);
  rt.Step();
  EXPECT_FALSE(probe.overUi);
}

TEST_F(UiHitTest, AttachedToInputPressesArriveBeforeTheFingerIsAnnounced) {
  // Added after the UI on purpose: attaching does not depend on subsystem order.
  Input& input = rt.AddSubsystem<Input>();
  events.Attach(input);
  ButtonProbe pa(*a);
  a->OnPointerDown().Subscribe([&] { a->Owner().SetActive(false); });  // a start button
  std::vector<engine::Finger> downs;
  input.FingerDown().Subscribe([&](const engine::Finger& f) { downs.push_back(f); });

  input.Queue({0, PointerPhase::Down, {150, 150}});
  input.Queue({1, PointerPhase::Down, {50, 600}});
  rt.Step();
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(pa.downs, 1);
  EXPECT_TRUE(downs[0].startedOverUi);  // its button is already hidden when Input asks
  EXPECT_FALSE(downs[1].startedOverUi);
  EXPECT_TRUE(input.IsOverUi({350, 150}));

  a->Owner().SetActive(true);
  input.Queue({0, PointerPhase::Up, {150, 150}});
  input.Queue({2, PointerPhase::Down, {150, 150}});
  input.Queue({2, PointerPhase::Up, {150, 150}});
  rt.Step();
  EXPECT_EQ(pa.clicks, 0);  // finger 0's button went away under it
  EXPECT_EQ(pa.downs, 2);
}

}  // namespace
}  // namespace uitest
