#include "UiTestScene.h"

#include "engine/camera/Camera.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiGroup.h"

#include <cmath>

namespace uitest {
namespace {

using UiDrawListTest = UiTestScene;

// Screen bounds of quad `q` in the list.
Rect QuadBounds(const UiDrawList& list, size_t q) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = list.vertices[q * 4 + i].position;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

TEST_F(UiDrawListTest, SimpleCanvasGivesQuadsInDrawingOrder) {
  Place("backdrop", {0, 0, 540, 960}).Owner().AddComponent<Image>(Color(1, 0, 0));
  Place("bar", {10, 10, 100, 50}).Owner().AddComponent<Image>(Color(0, 0, 1));
  Place("hidden", {0, 0, 50, 50}).Owner().AddComponent<Image>(Color(0, 1, 0)).Owner().SetActive(false);
  Place("clear flag", {0, 0, 50, 50}).Owner().AddComponent<Image>(Color::Clear());
  auto& label = Place("caption", {0, 800, 540, 100}).Owner().AddComponent<Label>("Hi");
  label.SetColor(Color(1, 1, 0.5f));
  rt.Step();

  const UiDrawList& list = renderer.DrawList();
  ASSERT_EQ(renderer.QuadCount(), 4u);  // two images, two glyphs; hidden and transparent ones draw nothing
  ASSERT_EQ(list.commands.size(), 2u);  // plain colour quads batch; the glyphs share an atlas page
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  ASSERT_NE(list.commands[1].texture, nullptr);
  EXPECT_EQ(list.commands[1].texture->Format(), TextureFormat::Alpha8);
  EXPECT_EQ(list.commands[1].indexCount, 12u);
  EXPECT_EQ(list.commands[0].clip.width, 0);  // nothing clips

  EXPECT_EQ(list.vertices[0].color, Color(1, 0, 0));
  EXPECT_EQ(list.vertices[4].color, Color(0, 0, 1));
  EXPECT_EQ(list.vertices[8].color, Color(1, 1, 0.5f));
  EXPECT_EQ(QuadBounds(list, 1), (Rect{10, 10, 100, 50}));
  // Glyphs sit inside the caption's rectangle, "H" left of "i".
  const Rect h = QuadBounds(list, 2), i = QuadBounds(list, 3);
  EXPECT_GT(h.y, 800);
  EXPECT_LT(h.Max().y, 900);
  EXPECT_LT(h.Max().x, i.x + 1);
}

TEST_F(UiDrawListTest, CanvasesDrawBySortOrderAndGroupsFade) {
  Canvas& top = CreateCanvas("Popup");
  top.SetSortOrder(5);
  CreateUiElement("cover", top.GetRectTransform()).Owner().AddComponent<Image>(Color(0, 1, 0));
  Canvas& hud = CreateCanvas("Hud");  // made later, but sorted below the popup
  RectTransform& panel = CreateUiElement("panel", hud.GetRectTransform());
  panel.Owner().AddComponent<Image>(Color(1, 1, 1, 0.8f));
  panel.Owner().AddComponent<UiGroup>().alpha = 0.5f;
  Place("base", {0, 0, 10, 10}).Owner().AddComponent<Image>(Color(0, 0, 0));
  rt.Step();
  const UiDrawList& list = renderer.DrawList();
  ASSERT_EQ(renderer.QuadCount(), 3u);
  EXPECT_EQ(list.vertices[0].color, Color(0, 0, 0));       // the fixture's canvas, order 0, activated first
  EXPECT_NEAR(list.vertices[4].color.a, 0.4f, 1e-6f);      // 0.8 faded by half
  EXPECT_EQ(list.vertices[8].color, Color(0, 1, 0));       // sort order 5 on top
}

struct FillCase {
  const char* what;
  FillMethod method;
  float amount;
  bool reversed;
  size_t quads;
  Rect bounds;  // of all the quads together
};

TEST_F(UiDrawListTest, FilledImagesShowTheirShare) {
  auto& image = Place("bar", {100, 100, 200, 100}).Owner().AddComponent<Image>();
  image.SetType(ImageType::Filled);
  const FillCase cases[] = {
      {"horizontal quarter", FillMethod::Horizontal, 0.25f, false, 1, {100, 100, 50, 100}},
      {"horizontal from the right", FillMethod::Horizontal, 0.25f, true, 1, {250, 100, 50, 100}},
      {"vertical half from the top", FillMethod::Vertical, 0.5f, true, 1, {100, 150, 200, 50}},
      {"over full is full", FillMethod::Horizontal, 1.02f, false, 1, {100, 100, 200, 100}},
      {"empty", FillMethod::Horizontal, 0, false, 0, {}},
      {"radial quarter, clockwise from the top", FillMethod::Radial, 0.25f, false, 2, {200, 150, 100, 50}},
      {"radial quarter, counter-clockwise", FillMethod::Radial, 0.25f, true, 2, {100, 150, 100, 50}},
      {"radial three eighths, to the corner", FillMethod::Radial, 0.375f, false, 3, {200, 100, 100, 100}},
      // 108°, measured across the square: the cut meets the right edge below its middle.
      {"radial 0.3", FillMethod::Radial, 0.3f, false, 3, {200, 150 - 50 * 0.3249197f, 100, 50 + 50 * 0.3249197f}},
      {"radial full ring", FillMethod::Radial, 1, false, 8, {100, 100, 200, 100}},
  };
  for (const FillCase& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillAmount(c.amount);
    image.SetFillReversed(c.reversed);
    renderer.Build();
    ASSERT_EQ(renderer.QuadCount(), c.quads) << c.what;
    if (c.quads == 0) continue;
    Rect all = QuadBounds(renderer.DrawList(), 0);
    for (size_t q = 1; q < c.quads; ++q) {
      const Rect r = QuadBounds(renderer.DrawList(), q);
      all = Rect::FromMinMax(glm::min(all.Min(), r.Min()), glm::max(all.Max(), r.Max()));
    }
    EXPECT_NEAR(all.x, c.bounds.x, 1e-3f) << c.what;
    EXPECT_NEAR(all.y, c.bounds.y, 1e-3f) << c.what;
    EXPECT_NEAR(all.width, c.bounds.width, 1e-3f) << c.what;
    EXPECT_NEAR(all.height, c.bounds.height, 1e-3f) << c.what;
  }
  EXPECT_EQ(image.FillAmount(), 1.0f);  // the last case set 1; 1.02 was clamped too
}

TEST_F(UiDrawListTest, SpriteSubRectMapsToTheQuadCorners) {
  auto sheet = std::make_shared<Texture>("icons", 64, 32);
  auto& icon = Place("coin", {0, 0, 32, 32}).Owner().AddComponent<Image>(Sprite{sheet, 16, 0, 16, 16, "coin"});
  renderer.Build();
  const UiDrawList& list = renderer.DrawList();
  ASSERT_EQ(renderer.QuadCount(), 1u);
  EXPECT_EQ(list.commands[0].texture, sheet.get());
  EXPECT_EQ(list.vertices[0].uv, Vec2(0.25f, 0.5f));  // bottom-left corner: bottom of the sub-rect
  EXPECT_EQ(list.vertices[2].uv, Vec2(0.5f, 0.0f));   // top-right corner: the first stored row

  // The list keeps what it draws alive until the next build.
  std::weak_ptr<Texture> watch = sheet;
  icon.SetSprite({});
  sheet.reset();
  EXPECT_FALSE(watch.expired());
  renderer.Build();
  EXPECT_TRUE(watch.expired());
}

TEST_F(UiDrawListTest, TextIsPixelExactOnScreenCanvasesAtAnyScale) {
  auto& label = Place("counter", {100, 500, 300, 80}).Owner().AddComponent<Label>("257");
  label.SetFontSize(32);
  label.SetOutline(Color::Black(), 2);
  for (int scale : {2, 3}) {  // window sizes 1080 × 1920 and 1620 × 2880 (×1.5 and ×2 are below)
    Screen::SetSize(540 * scale / 2, 960 * scale / 2);
    rt.Step();
    const UiDrawList& list = renderer.DrawList();
    ASSERT_EQ(renderer.QuadCount(), 27u);  // 3 glyphs × (8 outline copies + 1)
    const FontPtr font = FontLibrary::Default();
    const int px = static_cast<int>(std::lround(32.0f * static_cast<float>(scale) / 2));
    for (size_t q = 24; q < 27; ++q) {
      const Rect r = QuadBounds(list, q);
      EXPECT_EQ(r.x, std::round(r.x));
      EXPECT_EQ(r.y, std::round(r.y));
      const BakedGlyph& g = font->Bake(font->GlyphIndex(U"257"[q - 24]), px);
      EXPECT_EQ(r.width, static_cast<float>(g.width));
      EXPECT_EQ(r.height, static_cast<float>(g.height));
      EXPECT_EQ(list.vertices[q * 4].color, Color::White());
    }
    EXPECT_EQ(list.vertices[0].color, Color::Black());
  }
}

TEST_F(UiDrawListTest, ShrinkToFitKeepsTextInsideItsRectangle) {
  auto& label = Place("reward", {0, 0, 60, 40}).Owner().AddComponent<Label>("1234567");
  label.SetFontSize(32);
  EXPECT_GT(label.TextSize().x, 60);
  label.SetShrinkToFit(true);
  EXPECT_LT(label.AppliedFontSize(), 32);
  EXPECT_LE(label.TextSize().x, 60);
  EXPECT_GT(label.TextSize().x, 50);  // shrunk to fit, not far below
}

// Labels standing in the level: a camera at the origin looking along +z.
class WorldCanvasTest : public UiTestScene {
 protected:
  WorldCanvasTest() {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag(kMainCameraTag);
    camera = &cam.AddComponent<Camera>();
  }
  // A 100 × 100-unit panel (1 m at 0.01 m a unit) standing at `at`, facing the camera.
  Canvas& Panel(Vec3 at, Color color) {
    Canvas& c = CreateCanvas("Gate label", CanvasMode::WorldSpace);
    c.GetTransform().SetPosition(at);
    c.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    c.GetRectTransform().SetSizeDelta({100, 100});
    c.Owner().AddComponent<Image>(color);
    return c;
  }
  Camera* camera;
};

TEST_F(WorldCanvasTest, ProjectsThroughTheMainCameraFarthestFirstAndHidesBehindIt) {
  Panel({0, 0, 20}, Color(0, 0, 1));
  Panel({1, 0, 5}, Color(1, 0, 0));
  Panel({0, 0, -5}, Color(0, 1, 0));  // behind the camera
  Place("hud", {0, 0, 10, 10}).Owner().AddComponent<Image>(Color::White());
  rt.Step();
  const UiDrawList& list = renderer.DrawList();
  ASSERT_EQ(renderer.QuadCount(), 3u);
  EXPECT_EQ(list.vertices[0].color, Color(0, 0, 1));  // far
  EXPECT_EQ(list.vertices[4].color, Color(1, 0, 0));  // near
  EXPECT_EQ(list.vertices[8].color, Color::White());  // screen UI over the level

  // Centred where the camera puts the canvas's position, and smaller with distance.
  const Vec3 nearCentre = camera->WorldToScreenPoint({1, 0, 5});
  const Rect nearRect = QuadBounds(list, 1), farRect = QuadBounds(list, 0);
  EXPECT_NEAR(nearRect.Center().x, nearCentre.x, 1e-2f);
  EXPECT_NEAR(nearRect.Center().y, nearCentre.y, 1e-2f);
  EXPECT_NEAR(nearRect.width / farRect.width, 4.0f, 0.05f);
  EXPECT_NEAR(nearRect.width, camera->WorldToScreenPoint({1.5f, 0, 5}).x - camera->WorldToScreenPoint({0.5f, 0, 5}).x,
              0.05f);

  // Turned round, the camera sees only the one that was behind it.
  camera->GetTransform().SetEulerAngles({0, 180, 0});
  rt.Step();
  ASSERT_EQ(renderer.QuadCount(), 2u);
  EXPECT_EQ(list.vertices[0].color, Color(0, 1, 0));
}

TEST_F(WorldCanvasTest, GateLabelsRasteriseAtTheSizeTheyTakeOnScreen) {
  Canvas& gate = Panel({0, 0, 10}, Color::Clear());
  auto& label = CreateUiElement("value", gate.GetRectTransform()).Owner().AddComponent<Label>("+5");
  label.SetFontSize(60);
  rt.Step();
  ASSERT_EQ(renderer.QuadCount(), 2u);
  const float farHeight = QuadBounds(renderer.DrawList(), 1).height;
  gate.GetTransform().SetPosition({0, 0, 5});
  rt.Step();
  ASSERT_EQ(renderer.QuadCount(), 2u);
  const float nearHeight = QuadBounds(renderer.DrawList(), 1).height;
  EXPECT_NEAR(nearHeight / farHeight, 2.0f, 0.1f);
  // A world label never blocks presses on the screen.
  EXPECT_FALSE(events.IsPointerOverUi({270, 480}));
}

}  // namespace
}  // namespace uitest
