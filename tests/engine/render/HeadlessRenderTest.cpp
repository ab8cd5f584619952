// Renders small scenes offscreen and checks the pixels where things should be.
#include "engine/core/Screen.h"
#include "engine/graphics/ImageFile.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "RenderWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

using namespace engine;
using rendertest::MakeMaterial;
using rendertest::RenderWorld;

namespace {

// The sky is strongest in blue and the fog in red, so a pixel that took the wrong one of the two
// fails its check.
const Color kSky{0.45f, 0.7f, 0.95f};
const Color kFog{1.0f, 0.8f, 0.9f};

// Creates the directory on demand, so a test can save a picture without any setup. The pictures
// stay in the build tree to be looked at.
std::string OutputPath(const std::string& file) {
  const std::filesystem::path dir = std::filesystem::path(VOLTCHAIN_BINARY_DIR) / "test-output" / "render";
  std::filesystem::create_directories(dir);
  return (dir / file).string();
}

// Gives the byte a colour should have in the captured frame, rounded to nearest: 0.45 becomes
// 114.75 and then 115. Clamping keeps a lit sum above 1 from wrapping round in the byte. Alpha is
// set to 255 whatever the colour's own alpha is.
Rgba8 ToRgba8(Color c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
  // The largest difference of the three channels decides, and alpha is ignored. The bytes are
  // promoted to int before the subtraction, so a negative difference does not wrap.
  const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                          std::abs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                       << int(expected.b) << ")";
}

// Screen pixels have their origin at the bottom-left; image rows count from the top.
Rgba8 AtScreen(const Bitmap& image, Vec2 screen) {
  // In a frame 960 high, screen y 0 is row 959 and y 959 is row 0. The fraction is cut off, and
  // the point must lie inside the image.
  return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
}

// The window and renderer are shared by the whole suite, while each test gets a fresh world_.
// State left in the renderer can therefore carry from one test to the next, but scene contents do
// not.
class HeadlessRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowOptions options;
    options.mode = WindowMode::Headless;
    // The window comes before the renderer and is destroyed after it, so the graphics context
    // exists for the renderer's whole life.
    window = std::make_unique<Window>(options);
    renderer = std::make_unique<Renderer>();
  }
  static void TearDownTestSuite() {
    renderer.reset();
    window.reset();
  }
  // Other tests may have made their own context or screen size.
  void SetUp() override { window->MakeCurrent(); }
  // Draws the current scene, with the overlay on top if one is given, and reads the window back.
  // Whatever the test changes must be set before this call.
  Bitmap Frame(const UiDrawList* overlay = nullptr) {
    renderer->Render(overlay);
    return window->Capture();
  }
  // Gives the pixel where a world point appears, with the origin at the bottom-left as AtScreen
  // expects. It uses the camera as it is now, so the camera must not move between the frame and
  // this call.
  Vec2 Project(const Vec3& world) const { return Vec2(world_.camera->WorldToScreenPoint(world)); }

  static std::unique_ptr<Window> window;
  static std::unique_ptr<Renderer> renderer;
  RenderWorld world_;
};

std::unique_ptr<Window> HeadlessRenderTest::window;
std::unique_ptr<Renderer> HeadlessRenderTest::renderer;

TEST_F(HeadlessRenderTest, RoadSceneShowsSkyBoxesFogAndOverlay) {
  ASSERT_TRUE(window->IsHeadless());
  // The fixed pixel positions in these tests rely on this size; for instance (270, 480) is the
  // centre.
  EXPECT_EQ(Screen::Width(), 540);
  EXPECT_EQ(Screen::Height(), 960);

  world_.camera->backgroundColor = kSky;
  world_.LookAt({0, 5, -8}, {0, 0, 12});
  world_.AddSun({50, -30, 0});
  auto& fog = RenderSettings::Current();
  fog.fog = true;
  fog.fogColor = kFog;
  // The boxes at z 8 are about 17 units from the camera, before the fog begins, so their own
  // colours can be compared. The far box at z 80 is past its end.
  fog.fogStart = 30;
  fog.fogEnd = 60;
  world_.Add("Road", MakePlane(6, 200, 1, 20), {MakeMaterial("Road", {0.5f, 0.5f, 0.5f})}, {0, 0, 90});
  const MeshPtr box = MakeBox();
  const Color colours[] = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.8f, 0.2f}, {0.15f, 0.3f, 0.9f}};
  for (int i = 0; i < 3; ++i)
    world_.Add("Box", box, {MakeMaterial("Box", colours[i])}, {-2.0f + 2.0f * static_cast<float>(i), 0.5f, 8});
  const Color unlit{0.95f, 0.85f, 0.1f};
  world_.Add("Unlit", box, {MakeMaterial("Unlit", unlit, Shading::Unlit)}, {0, 2.5f, 8});
  // Past the end of the fog: drawn in the fog colour.
  world_.Add("Far", box, {MakeMaterial("Far", {0.1f, 0.1f, 0.1f}, Shading::Unlit)}, {0, 4, 80}, {}, {6, 6, 1});

  UiDrawList ui;
  // Corners run anticlockwise from the bottom-left in screen pixels, and the uvs follow the same
  // order. Counted from the top, the quad covers rows 20 to 79, which is where the check at row 40
  // looks.
  const Vec2 corners[4] = {{20, 880}, {220, 880}, {220, 940}, {20, 940}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ui.AddQuad(corners, uvs, {1.0f, 0.2f, 0.6f, 1.0f}, nullptr);

  const Bitmap frame = Frame(&ui);
  ASSERT_TRUE(SavePng(frame, OutputPath("road.png")));
  // The checks below read the saved picture instead of the frame, so they cover writing and
  // loading the PNG too, including its row order.
  const std::optional<Bitmap> png = LoadImageFile(OutputPath("road.png"));
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 540);
  ASSERT_EQ(png->height, 960);

  // Top row, to the right of the overlay, which ends at x 220. The background keeps its colour
  // although fog is on.
  EXPECT_TRUE(Near(png->At(400, 0), ToRgba8(kSky)));
  EXPECT_TRUE(Near(png->At(120, 40), ToRgba8({1.0f, 0.2f, 0.6f})));  // the overlay, near the top
  // A box one unit deep at z 8 has its near face at z 7.5; aiming at the centre of that face keeps
  // the sample away from edges.
  EXPECT_TRUE(Near(AtScreen(*png, Project({0, 2.5f, 7.5f})), ToRgba8(unlit)));
  EXPECT_TRUE(Near(AtScreen(*png, Project({0, 4, 79.5f})), ToRgba8(kFog)));
  // Lit boxes keep their hue on the faces the camera sees.
  const Rgba8 red = AtScreen(*png, Project({-2, 0.5f, 7.5f}));
  const Rgba8 green = AtScreen(*png, Project({0, 0.5f, 7.5f}));
  const Rgba8 blue = AtScreen(*png, Project({2, 0.5f, 7.5f}));
  // The exact shade depends on the light and the angle, so only the hue is tested: the main
  // channel must be more than twice either of the others.
  EXPECT_GT(red.r, 2 * std::max(red.g, red.b));
  EXPECT_GT(green.g, 2 * std::max(green.r, green.b));
  EXPECT_GT(blue.b, 2 * std::max(blue.r, blue.g));
  // The road in front of the camera is grey, lit by the sun.
  const Rgba8 road = AtScreen(*png, Project({0, 0, 2}));
  // Grey means the channels lie close together; the lower bound on red then shows that light
  // reaches the road.
  EXPECT_LE(std::max({road.r, road.g, road.b}) - std::min({road.r, road.g, road.b}), 6);
  EXPECT_GT(road.r, 90);
}

// The UI model's label and button, built into the overlay by the UI renderer, over the road.
TEST_F(HeadlessRenderTest, LabelAndButtonDrawOverTheRoad) {
  world_.camera->backgroundColor = kSky;
  world_.LookAt({0, 5, -8}, {0, 0, 12});
  world_.AddSun({50, -30, 0});
  world_.Add("Road", MakePlane(6, 200, 1, 20), {MakeMaterial("Road", {0.5f, 0.5f, 0.5f})}, {0, 0, 90});
  for (int i = 0; i < 5; ++i)
    world_.Add("Box", MakeBox(), {MakeMaterial("Box", {0.9f, 0.4f, 0.1f})}, {0, 0.5f, 4.0f + 3.0f * static_cast<float>(i)});

  // The UI renderer runs as a subsystem of the runtime and collects its quads in a draw list,
  // which the test hands to the scene renderer as the overlay.
  auto& ui = world_.runtime.AddSubsystem<UiRenderer>();
  Canvas& canvas = CreateCanvas("Canvas");
  const Color buttonColour{0.1f, 0.75f, 0.3f};
  RectTransform& buttonRect = CreateUiElement("Button", canvas.GetRectTransform());
  buttonRect.SetAnchor({0.5f, 0.15f});
  buttonRect.SetSizeDelta({300, 90});
  buttonRect.Owner().AddComponent<Image>(buttonColour);
  buttonRect.Owner().AddComponent<Button>();
  RectTransform& labelRect = CreateUiElement("Label", canvas.GetRectTransform());
  labelRect.SetAnchor({0.5f, 0.85f});
  labelRect.SetSizeDelta({500, 80});
  auto& label = labelRect.Owner().AddComponent<Label>("Level 1");
  label.SetFontSize(56);
  label.SetColor({1, 1, 1, 1});
  // The step lays out the elements and fills the draw list, so the rectangles and the list are
  // read only after it.
  world_.runtime.Step();

  const Bitmap frame = Frame(&ui.DrawList());
  ASSERT_TRUE(SavePng(frame, OutputPath("ui-scene.png")));
  // The button has no caption, so its centre shows the plain image colour.
  EXPECT_TRUE(Near(AtScreen(frame, buttonRect.GetScreenRect().Center()), ToRgba8(buttonColour)));
  // The caption's glyphs: white pixels inside its rectangle, sky around them.
  const Rect caption = labelRect.GetScreenRect();
  // Counts nearly white pixels in the caption's rectangle. The exact glyph shapes are left open;
  // the sky, with a red of 115, is far outside the tolerance of 10 and is not counted.
  int white = 0;
  for (int y = static_cast<int>(caption.y); y < static_cast<int>(caption.y + caption.height); ++y)
    for (int x = static_cast<int>(caption.x); x < static_cast<int>(caption.x + caption.width); ++x)
      white += Near(AtScreen(frame, {static_cast<float>(x), static_cast<float>(y)}), {255, 255, 255, 255}, 10) ? 1 : 0;
  EXPECT_GT(white, 300);
  // A corner of the rectangle that no glyph reaches: the label must not paint a background of its
  // own.
  EXPECT_TRUE(Near(AtScreen(frame, {caption.x + 2, caption.y + 2}), ToRgba8(kSky), 8));
}

TEST_F(HeadlessRenderTest, TransparentSurfacesBlendFarToNearWhateverTheirOrder) {
  world_.camera->backgroundColor = Color::Black();
  world_.LookAt({0, 0, -5}, {0, 0, 0});
  auto near = MakeMaterial("Near", {0, 0, 1, 0.5f}, Shading::Transparent);
  auto far = MakeMaterial("Far", {1, 0, 0, 0.5f}, Shading::Transparent);
  // No light and no ambient: each surface shows only its emission.
  RenderSettings::Current().ambientColor = Color::Black();
  near->SetEmission({0, 0, 0.5f});
  far->SetEmission({0.5f, 0, 0});
  // Added nearest first, so drawing in scene order would be wrong.
  world_.Add("Near", MakeBox({2, 2, 0.1f}), {near}, {0, 0, 0});
  world_.Add("Far", MakeBox({2, 2, 0.1f}), {far}, {0, 0, 1});
  const Bitmap frame = Frame();
  // Red (emission 0.5, alpha 0.5) over black, then blue over that.
  EXPECT_TRUE(Near(frame.At(270, 480), ToRgba8({0.25f * 0.5f, 0, 0.25f})));
}

// Each combination of shading features gives the colour the lighting model
// promises: a flat square seen straight on, its centre's colour worked out
// here the way the shader should.
TEST_F(HeadlessRenderTest, ShadingMatchesTheLightingModelForEveryFeatureMix) {
  struct Case {
    const char* what;
    Shading shading;
    float specular;
    bool textured;
    bool fromBelow;  // a double-sided square seen (and lit) from its back
    std::optional<FogMode> fog;
    bool perVertex = false;  // lit at the vertices; one sits under the camera
    float hemisphere = 0.4f;  // the share of the ambient light that does not reach faces turned down
  };
  const Case cases[] = {
      {"unlit", Shading::Unlit, 0, false, false, std::nullopt},
      {"unlit in linear fog", Shading::Unlit, 0, false, false, FogMode::Linear},
      {"matte", Shading::Lit, 0, false, false, std::nullopt},
      {"glossy in linear fog", Shading::Lit, 0.8f, false, false, FogMode::Linear},
      {"textured glossy in exponential fog", Shading::Lit, 0.5f, true, false, FogMode::Exponential},
      {"back face in squared fog", Shading::Lit, 0.6f, false, true, FogMode::ExponentialSquared},
      {"glossy per vertex in linear fog", Shading::Lit, 0.8f, false, false, FogMode::Linear, true},
      {"textured back face per vertex", Shading::Lit, 0.5f, true, true, std::nullopt, true},
      {"back face under a strong hemisphere", Shading::Lit, 0.3f, false, true, std::nullopt, false, 0.9f},
      {"back face per vertex with no hemisphere", Shading::Lit, 0.3f, false, true, std::nullopt, true, 0.0f},
  };
  const Vec3 albedo{0.8f, 0.5f, 0.3f}, emission{0.05f, 0.1f, 0.0f}, ambient{0.2f, 0.25f, 0.3f};
  const Color fogColor{0.9f, 0.7f, 0.8f};
  const uint8_t texel[4] = {128, 255, 64, 255};
  auto texture = std::make_shared<Texture>("One", 1, 1);
  texture->MutablePixels().assign(texel, texel + 4);
  texture->MarkChanged();
  constexpr float height = 10, shininess = 16;
  world_.camera->backgroundColor = Color::Black();
  DirectionalLight& sun = world_.AddSun({60, 20, 0}, 0.9f);
  auto material = MakeMaterial("Square", {albedo.x, albedo.y, albedo.z, 1});
  world_.Add("Square", MakePlane(4, 4, 2, 2), {material}, {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float side = c.fromBelow ? -1.0f : 1.0f;
    world_.camera->GetTransform().SetPositionAndRotation({0, side * height, 0}, QuatFromEuler({side * 90, 0, 0}));
    sun.GetTransform().SetLocalEulerAngles({side * 60, 20, 0});
    auto& settings = RenderSettings::Current();
    settings.ambientColor = {ambient.x, ambient.y, ambient.z, 1};
    settings.fog = c.fog.has_value();
    settings.fogMode = c.fog.value_or(FogMode::Linear);
    settings.fogColor = fogColor;
    settings.fogStart = 4;
    settings.fogEnd = 22;
    settings.fogDensity = 0.06f;
    material->SetShading(c.shading);
    material->SetEmission({emission.x, emission.y, emission.z, 1});
    material->SetSpecular(c.specular);
    material->SetShininess(shininess);
    material->SetDoubleSided(c.fromBelow);
    material->SetLightPerVertex(c.perVertex);
    material->SetHemisphere(c.hemisphere);
    material->SetMainTexture(c.textured ? texture : nullptr);

    Vec3 base = albedo;
    if (c.textured) base *= Vec3(texel[0], texel[1], texel[2]) / 255.0f;
    Vec3 rgb = base;
    if (c.shading != Shading::Unlit) {
      const Vec3 n{0, side, 0}, l = -Normalized(sun.Direction());
      const Vec3 light = Vec3(sun.color.r, sun.color.g, sun.color.b) * sun.intensity;
      const float diffuse = std::max(glm::dot(n, l), 0.0f);
      rgb = base * (ambient * (1.0f - c.hemisphere * 0.5f * (1.0f - n.y)) + light * diffuse);
      const Vec3 h = Normalized(l + Vec3{0, side, 0});
      // The highlight falls off as e^(s(x - 1)), near x^s where it shows.
      if (diffuse > 0) rgb += light * c.specular * std::exp(shininess * (std::max(glm::dot(n, h), 0.0f) - 1.0f));
    }
    rgb += emission;
    if (c.fog) {
      const float f = *c.fog == FogMode::Linear        ? Clamp01((22 - height) / (22 - 4))
                      : *c.fog == FogMode::Exponential ? std::exp(-0.06f * height)
                                                       : std::exp(-std::pow(0.06f * height, 2.0f));
      rgb = Vec3(fogColor.r, fogColor.g, fogColor.b) + (rgb - Vec3(fogColor.r, fogColor.g, fogColor.b)) * f;
    }
    const Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.At(270, 480), ToRgba8({rgb.x, rgb.y, rgb.z})));
  }
}

TEST_F(HeadlessRenderTest, TextureOffsetAndScaleMoveTheImage) {
  world_.camera->backgroundColor = Color::Black();
  // Straight down, world x to the right.
  world_.camera->GetTransform().SetPositionAndRotation({0, 10, 0}, QuatFromEuler({90, 0, 0}));
  auto texture = std::make_shared<Texture>("halves", 2, 1);
  // The reference is kept because the same pixels are edited again at the end of the test.
  auto& px = texture->MutablePixels();
  px = {255, 0, 0, 255, 0, 255, 0, 255};  // left red, right green
  texture->MarkChanged();
  auto material = MakeMaterial("Halves", Color::White(), Shading::Unlit);
  material->SetMainTexture(texture);
  world_.Add("Quad", MakePlane(4, 4), {material}, {0, 0, 0});

  // The plane spans x from -2 to 2, so x -1 is a quarter of the way across. In the middle of a
  // texel the colour is pure even if neighbouring texels are blended.
  const Vec2 quarter = Project({-1, 0, 0});  // u = 0.25: the middle of the left texel
  EXPECT_TRUE(Near(AtScreen(Frame(), quarter), {255, 0, 0, 255}));
  // The offset moves the lookup from 0.25 to 0.75, into the green texel.
  material->SetTextureOffset({0.5f, 0});
  EXPECT_TRUE(Near(AtScreen(Frame(), quarter), {0, 255, 0, 255}));
  material->SetTextureOffset({0, 0});
  material->SetTextureScale({3, 1});  // u = 0.75: the middle of the right texel
  EXPECT_TRUE(Near(AtScreen(Frame(), quarter), {0, 255, 0, 255}));
  // Editing the pixels shows once the version changes.
  material->SetTextureScale({1, 1});
  // Clearing red and setting blue turns the left texel blue; the right one is untouched.
  px[0] = 0;
  px[2] = 255;
  texture->MarkChanged();
  EXPECT_TRUE(Near(AtScreen(Frame(), quarter), {0, 0, 255, 255}));
}

TEST_F(HeadlessRenderTest, OverlayTintsGlyphCoverageClipsAndReuploadsTextures) {
  world_.camera->backgroundColor = Color::Black();
  auto glyphs = std::make_shared<Texture>("atlas", 2, 1, TextureFormat::Alpha8);
  // One byte of coverage per texel: the left half of the quad is fully covered, the right half not
  // at all.
  glyphs->MutablePixels() = {255, 0};
  glyphs->MarkChanged();
  UiDrawList ui;
  const Vec2 corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const UiClipRect clip{100, 100, 160, 100};  // cuts off the right fifth
  // The list is given a raw pointer, so the test keeps its shared pointer to the texture until
  // both frames are drawn.
  ui.AddQuad(corners, uvs, {1, 1, 0, 1}, glyphs.get(), clip);

  Bitmap frame = Frame(&ui);
  // The quad is 200 pixels wide with two texels, so x 150 and x 250 are the texel centres, clear
  // of any blending between them.
  EXPECT_TRUE(Near(AtScreen(frame, {150, 150}), {255, 255, 0, 255}));  // full coverage: the tint
  EXPECT_TRUE(Near(AtScreen(frame, {250, 150}), {0, 0, 0, 255}));      // no coverage
  EXPECT_TRUE(Near(AtScreen(frame, {99, 150}), {0, 0, 0, 255}));
  glyphs->MutablePixels() = {0, 255};
  glyphs->MarkChanged();
  frame = Frame(&ui);
  EXPECT_TRUE(Near(AtScreen(frame, {150, 150}), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(AtScreen(frame, {250, 150}), {255, 255, 0, 255}));
  // Only this second frame can prove the clipping. Here the right texel is covered, so x 290 would
  // be yellow if the clip edge at 260 were ignored; in the first frame it was black either way.
  EXPECT_TRUE(Near(AtScreen(frame, {290, 150}), {0, 0, 0, 255}));  // clipped away
  EXPECT_EQ(renderer->LastStats().overlayDrawCalls, 1);
}

TEST_F(HeadlessRenderTest, SharedMeshAndMaterialDrawOnceAndHiddenThingsAreSkipped) {
  world_.LookAt({0, 20, -20}, {0, 0, 0});
  const MeshPtr box = MakeBox();
  auto material = MakeMaterial("Box", {0.8f, 0.8f, 0.8f});
  // Lays out a 10 by 10 grid with x and z from -5 to 4, all in view and all using one mesh and one
  // material, so they can share a draw call.
  for (int i = 0; i < 100; ++i)
    world_.Add("Box", box, {material}, {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) - 5});
  world_.Add("Behind", box, {material}, {0, 30, -40});  // behind the camera
  auto& disabled = world_.Add("Disabled", box, {material}, {0, 0, 0});
  disabled.GetComponent<MeshRenderer>()->SetEnabled(false);
  auto& inactive = world_.Add("Inactive", box, {material}, {0, 0, 0});
  inactive.SetActive(false);
  Frame();
  EXPECT_EQ(renderer->LastStats().drawCalls, 1);
  EXPECT_EQ(renderer->LastStats().instances, 100);
  // Only the box behind the camera counts as culled. The disabled and the inactive one are left
  // out before that and appear in neither number.
  EXPECT_EQ(renderer->LastStats().culled, 1);
}

TEST_F(HeadlessRenderTest, NegativeScaleKeepsFacesVisible) {
  world_.camera->backgroundColor = Color::Black();
  // Straight down, so both planes show their front, which is the only side a one-sided material
  // draws.
  world_.camera->GetTransform().SetPositionAndRotation({0, 10, 0}, QuatFromEuler({90, 0, 0}));
  auto white = MakeMaterial("W", Color::White(), Shading::Unlit);
  // A one-sided plane: with its winding taken as is it would be culled.
  world_.Add("Mirrored", MakePlane(2, 2), {white}, {-1.5f, 0, 0}, {}, {-1, 1, 1});
  world_.Add("Plain", MakePlane(2, 2), {white}, {1.5f, 0, 0});
  const Bitmap frame = Frame();
  // Scaling x by -1 reverses the turning direction of the triangles on screen. The plane shows
  // only if the renderer allows for that when it culls back faces.
  EXPECT_TRUE(Near(AtScreen(frame, Project({-1.5f, 0, 0})), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(AtScreen(frame, Project({1.5f, 0, 0})), {255, 255, 255, 255}));
  EXPECT_EQ(renderer->LastStats().drawCalls, 2) << "mirrored instances draw apart";
}

TEST_F(HeadlessRenderTest, MalformedMeshIsSkippedAndTheRestStillDraws) {
  world_.camera->backgroundColor = Color::Black();
  world_.LookAt({0, 0, -8}, {0, 0, 0});
  auto broken = MakeBox();
  // A box has far fewer than 1000 vertices, so this index points past the end of the vertex data.
  broken->MutableIndices()[4] = 1000;
  broken->MarkChanged();
  const Color white = Color::White();
  world_.Add("Broken", broken, {MakeMaterial("A", white, Shading::Unlit)}, {-1.5f, 0, 0});
  world_.Add("Fine", MakeBox(), {MakeMaterial("B", white, Shading::Unlit)}, {1.5f, 0, 0});
  const Bitmap frame = Frame();
  // The face towards the camera stays black: one bad index drops the mesh as a whole, and the box
  // beside it is unaffected.
  EXPECT_TRUE(Near(AtScreen(frame, Project({-1.5f, 0, -0.5f})), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(AtScreen(frame, Project({1.5f, 0, -0.5f})), {255, 255, 255, 255}));
}

// A box over the ground with the sun behind and above it: its shadow falls
// ahead of it, where the ground keeps (1 - strength) of the sunlight, unless
// a switch along the way is off.
TEST_F(HeadlessRenderTest, SunCastsShadowsFromCastersOntoReceivers) {
  struct Case {
    const char* what;
    bool shadows = true, casts = true, receives = true;
    float distance = 45;  // the shadow distance
    bool shadowed;
  };
  // After the first row, each row changes one thing, so a failure points at that switch. In the
  // last row the ground is 12 units below the camera, beyond the shadow distance of 8.
  const Case cases[] = {
      {"on", true, true, true, 45, true},
      {"shadows off", false, true, true, 45, false},
      {"caster does not cast", true, false, true, 45, false},
      {"ground does not receive", true, true, false, 45, false},
      {"beyond the shadow distance", true, true, true, 8, false},
  };
  const Vec3 albedo{0.7f, 0.7f, 0.7f}, ambient{0.3f, 0.3f, 0.3f};
  world_.camera->backgroundColor = Color::Black();
  world_.camera->GetTransform().SetPositionAndRotation({0, 12, 2}, QuatFromEuler({90, 0, 0}));
  // Down and forward at 60 degrees: a box top 2 units up shadows the ground
  // out to about 1.2 units past its far side.
  DirectionalLight& sun = world_.AddSun({60, 0, 0}, 0.8f);
  auto ground = MakeMaterial("Ground", {albedo.x, albedo.y, albedo.z, 1});
  // With no highlight the expected colour is just ambient plus diffuse light. As the ground casts
  // nothing either, the box is the only source of shadow on it.
  ground->SetSpecular(0);
  ground->SetCastsShadows(false);
  auto boxMaterial = MakeMaterial("Box", {0.9f, 0.2f, 0.2f});
  world_.Add("Ground", MakePlane(30, 30), {ground}, {0, 0, 0});
  world_.Add("Box", MakeBox({1, 2, 1}), {boxMaterial}, {0, 1, 0});
  // A blob that real shadows replace.
  auto blob = MakeMaterial("Blob", {0, 0, 1, 1}, Shading::Unlit);
  blob->SetShadowStandIn(true);
  world_.Add("Blob", MakePlane(1, 1), {blob}, {0, 0.01f, -3.5f});

  const Vec3 light = Vec3(sun.color.r, sun.color.g, sun.color.b) * sun.intensity;
  // The ground faces straight up, so with the sun at 60 degrees this is sin 60, about 0.87.
  const float diffuse = glm::dot(Vec3{0, 1, 0}, -Normalized(sun.Direction()));
  auto& settings = RenderSettings::Current();
  settings.ambientColor = {ambient.x, ambient.y, ambient.z, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.shadows = c.shadows;
    settings.shadowDistance = c.distance;
    boxMaterial->SetCastsShadows(c.casts);
    ground->SetReceivesShadows(c.receives);
    const Bitmap frame = Frame();
    const Vec3 sunlit = albedo * (ambient + light * diffuse);
    // The shadow takes away only sunlight; the ambient part stays whole. The strength is read from
    // the settings, so the test holds for whatever default they have.
    const Vec3 shaded = albedo * (ambient + light * diffuse * (1 - settings.shadowStrength));
    const Vec3 expected = c.shadowed ? shaded : sunlit;
    // The box ends at z 0.5 and its shadow reaches to about 1.65, so z 1 is well inside it. A case
    // that expects no shadow must show the full sunlit colour at this same point.
    EXPECT_TRUE(Near(AtScreen(frame, Project({0, 0, 1.0f})), ToRgba8({expected.x, expected.y, expected.z}), 4));
    // Beside the shadow and behind the box the ground is in the sun.
    EXPECT_TRUE(Near(AtScreen(frame, Project({2.5f, 0, 1.0f})), ToRgba8({sunlit.x, sunlit.y, sunlit.z}), 4));
    EXPECT_TRUE(Near(AtScreen(frame, Project({0, 0, -1.5f})), ToRgba8({sunlit.x, sunlit.y, sunlit.z}), 4));
    // This follows the setting, not whether a shadow is visible: with a shadow distance of 8 no
    // shadow is drawn, yet the blob stays hidden.
    const bool blobShows = !c.shadows;
    EXPECT_EQ(AtScreen(frame, Project({0, 0, -3.5f})).b > 200, blobShows);
  }
}

// Two tiles of one mesh and material, drawn as one batch, seen along the
// ground: the near one takes a box's shadow, the far one lies wholly past the
// shadow distance and is drawn without the lookup, where it stands and lit
// as if nothing could shadow it.
TEST_F(HeadlessRenderTest, ReceiversPastTheShadowDistanceStayInTheSun) {
  const Vec3 albedo{0.7f, 0.7f, 0.7f}, ambient{0.3f, 0.3f, 0.3f};
  world_.camera->backgroundColor = Color::Black();
  world_.camera->GetTransform().SetPositionAndRotation({0, 4, -8}, QuatFromEuler({20, 0, 0}));
  // From the left, so the shadow falls beside the box, in view.
  DirectionalLight& sun = world_.AddSun({60, 90, 0}, 0.8f);
  auto ground = MakeMaterial("Ground", {albedo.x, albedo.y, albedo.z, 1});
  ground->SetSpecular(0);
  ground->SetCastsShadows(false);
  // Both tiles must use this one mesh, along with the one material, to end up in the same batch.
  const MeshPtr tile = MakePlane(4, 4);
  world_.Add("Near tile", tile, {ground}, {1, 0, 0});
  world_.Add("Far tile", tile, {ground}, {0, 0, 30});
  world_.Add("Box", MakeBox({1, 2, 1}), {MakeMaterial("Box", {0.9f, 0.2f, 0.2f})}, {0, 1, 0});
  auto& settings = RenderSettings::Current();
  settings.ambientColor = {ambient.x, ambient.y, ambient.z, 1};
  settings.shadows = true;
  // The near tile starts about 7 units from the camera, while the far one begins at z 28, some 36
  // away, so the limit falls between them.
  settings.shadowDistance = 20;

  const Vec3 light = Vec3(sun.color.r, sun.color.g, sun.color.b) * sun.intensity;
  const float diffuse = glm::dot(Vec3{0, 1, 0}, -Normalized(sun.Direction()));
  const Vec3 sunlit = albedo * (ambient + light * diffuse);
  const Vec3 shaded = albedo * (ambient + light * diffuse * (1 - settings.shadowStrength));
  const Bitmap frame = Frame();
  // The shadow runs from the box's side at x 0.5 to about 1.65, so x 1 lies in it.
  EXPECT_TRUE(Near(AtScreen(frame, Project({1.0f, 0, 0})), ToRgba8({shaded.x, shaded.y, shaded.z}), 4));
  // Also on the near tile but outside the shadow: the lookup is made here and must find full sun.
  EXPECT_TRUE(Near(AtScreen(frame, Project({2.5f, 0, 1.5f})), ToRgba8({sunlit.x, sunlit.y, sunlit.z}), 4));
  EXPECT_TRUE(Near(AtScreen(frame, Project({0, 0, 30.0f})), ToRgba8({sunlit.x, sunlit.y, sunlit.z}), 4));
  // A second point, towards a corner of the far tile, shows that the tile keeps its position and
  // size, not just its colour at the centre.
  EXPECT_TRUE(Near(AtScreen(frame, Project({1.5f, 0, 31.5f})), ToRgba8({sunlit.x, sunlit.y, sunlit.z}), 4));
}

// The sky overhead is the camera's background, at the horizon the fog's
// colour, and it stays behind what stands in front of it: looking level, up
// (the horizon below the screen), down (above it) and halfway down.
TEST_F(HeadlessRenderTest, SkyFadesFromTheBackgroundOverheadToTheFogAtTheHorizon) {
  world_.camera->backgroundColor = kSky;
  auto& settings = RenderSettings::Current();
  settings.fog = true;
  settings.fogColor = kFog;
  settings.skyGradient = true;
  const Color boxColor{0.2f, 0.9f, 0.3f};
  world_.Add("Box", MakeBox(), {MakeMaterial("Box", boxColor, Shading::Unlit)}, {0, 0, 5});
  const int width = Screen::Width(), height = Screen::Height();
  // The horizon leaves the screen at some pitches and crosses it at others, so the gradient is
  // checked on both sides of it and with no horizon in view.
  for (const float pitch : {0.0f, -40.0f, 80.0f, 20.0f}) {
    SCOPED_TRACE(::testing::Message() << "pitched " << pitch << " degrees down");
    world_.camera->GetTransform().SetPositionAndRotation({0, 0, 0}, QuatFromEuler({pitch, 0, 0}));
    const Bitmap frame = Frame();
    for (int row = 0; row <= 40; ++row) {
      const float y = static_cast<float>(row) / 40;
      for (const float x : {0.1f, 0.9f}) {
        // The 41 rows run from the bottom edge to the top. Subtracting one pixel keeps the last at
        // 959, and max keeps the first from becoming -1. The columns at x 54 and 486 pass to
        // either side of the box.
        const Vec2 pixel{x * static_cast<float>(width), std::max(y * static_cast<float>(height) - 1, 0.0f)};
        // The expected colour depends only on the direction of the ray through the pixel, so it
        // must hold at any pitch.
        const Color expected = SkyColor(world_.camera->ScreenPointToRay(pixel).direction, kSky, kFog);
        EXPECT_TRUE(Near(AtScreen(frame, pixel), ToRgba8(expected))) << "at " << x << ", " << y << " of the screen";
      }
    }
  }
  world_.camera->GetTransform().SetPositionAndRotation({0, 0, 0}, QuatFromEuler({0, 0, 0}));
  const Bitmap level = Frame();
  // With a level camera the middle row looks along the horizon, where the fog colour must be
  // reached; this fixes one end of the gradient without relying on SkyColor.
  EXPECT_TRUE(Near(AtScreen(level, {10, static_cast<float>(height / 2)}), ToRgba8(kFog)));
  EXPECT_TRUE(Near(AtScreen(level, Project({0, 0, 4.5f})), ToRgba8(boxColor)));

  settings.skyGradient = false;
  // The same pixel without the gradient has the plain background colour, although fog is still on.
  EXPECT_TRUE(Near(AtScreen(Frame(), {10, static_cast<float>(height / 2)}), ToRgba8(kSky)));
}

TEST_F(HeadlessRenderTest, WithoutCameraOnlyTheOverlayIsDrawn) {
  // With its owner inactive the camera no longer counts, and the world has no other.
  world_.camera->Owner().SetActive(false);
  world_.Add("Box", MakeBox(), {MakeMaterial("B", Color::White(), Shading::Unlit)}, {0, 0, 5});
  UiDrawList ui;
  const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ui.AddQuad(corners, uvs, {0, 1, 0, 1}, nullptr);
  const Bitmap frame = Frame(&ui);
  // Black means that neither the white box nor anything from an earlier frame in the shared window
  // is left at the centre.
  EXPECT_TRUE(Near(AtScreen(frame, {270, 480}), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(AtScreen(frame, {5, 5}), {0, 255, 0, 255}));
}

}  // namespace

// The game's kinds of things together: water, a road, a chain of batteries in
// a few skins, a translucent gate, coins and a ramp arrow. Saved for a look;
// each shape must show at its place.
// A rim light brightens a sphere's outline, where its surface turns away
// from the camera, and leaves the middle, which faces the camera, as it was.
TEST_F(HeadlessRenderTest, RimLightBrightensTheOutlineOnly) {
  world_.camera->backgroundColor = Color::Black();
  world_.LookAt({0, 0, -6}, {0, 0, 0});
  auto material = MakeMaterial("Ball", {0.5f, 0.5f, 0.5f, 1});
  material->SetSpecular(0);
  world_.Add("Ball", MakeSphere(1.0f, 48, 32), {material}, {0, 0, 0});
  RenderSettings::Current().ambientColor = {0.3f, 0.3f, 0.3f, 1};
  const Vec2 middle = Project({0, 0, -1}), nearEdge = Project({0.97f, 0, -0.2f});
  const Bitmap plain = Frame();
  material->SetRim({0.8f, 0.8f, 0.8f, 1});
  const Bitmap rimmed = Frame();
  EXPECT_TRUE(Near(AtScreen(rimmed, middle), AtScreen(plain, middle), 2));
  EXPECT_GT(AtScreen(rimmed, nearEdge).g, AtScreen(plain, nearEdge).g + 40);
}

// A white square turned 30 degrees on black: drawn directly its edges step
// from black to white; smoothed, the pixels the edge crosses lie between.
TEST_F(HeadlessRenderTest, AntiAliasingBlendsEdgesThatDirectDrawingSteps) {
  struct Case {
    AntiAliasing mode;
    bool smooth;
  };
  world_.camera->backgroundColor = Color::Black();
  world_.LookAt({0, 10, 0.001f}, {0, 0, 0});
  world_.Add("Square", MakePlane(3, 3), {MakeMaterial("White", Color::White(), Shading::Unlit)}, {0, 0, 0},
             {0, 30, 0});
  for (const Case c : {Case{AntiAliasing::Direct, false}, Case{AntiAliasing::Multisample, true},
                       Case{AntiAliasing::EdgeFilter, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Renderer smoothing(c.mode);
    smoothing.Render();
    const Bitmap frame = window->Capture();
    int between = 0;
    for (size_t i = 1; i < frame.rgba.size(); i += 4) between += frame.rgba[i] > 40 && frame.rgba[i] < 215;
    if (c.smooth) {
      EXPECT_GT(between, 300) << "an edge of the square alone crosses over 200 pixels";
    } else {
      EXPECT_EQ(between, 0);
    }
    // Inside and outside stay as they are.
    EXPECT_TRUE(Near(AtScreen(frame, Project({0, 0, 0})), {255, 255, 255, 255}, 1));
    EXPECT_TRUE(Near(AtScreen(frame, Project({3, 0, 3})), {0, 0, 0, 255}, 1));
  }
}

// Across a shadow's sides the ground goes from sunlit to shaded within about
// a texel of the shadow map; soft shadows fade over about three.
TEST_F(HeadlessRenderTest, SoftShadowEdgesFadeOverSeveralMapTexels) {
  world_.camera->backgroundColor = Color::Black();
  world_.camera->GetTransform().SetPositionAndRotation({0, 12, 2}, QuatFromEuler({90, 0, 0}));
  world_.AddSun({60, 0, 0}, 0.8f);
  auto ground = MakeMaterial("Ground", {0.7f, 0.7f, 0.7f, 1});
  ground->SetSpecular(0);
  ground->SetCastsShadows(false);
  world_.Add("Ground", MakePlane(30, 30), {ground}, {0, 0, 0});
  world_.Add("Box", MakeBox({1, 2, 1}), {MakeMaterial("Box", {0.9f, 0.2f, 0.2f})}, {0, 1, 0});
  auto& settings = RenderSettings::Current();
  settings.ambientColor = {0.3f, 0.3f, 0.3f, 1};
  settings.shadows = true;
  // Along the ground across the shadow's side edge, at x = 0.5.
  const auto widthOfEdge = [&](bool soft) {
    settings.softShadows = soft;
    const Bitmap frame = Frame();
    const Rgba8 shaded = AtScreen(frame, Project({0, 0, 1.0f})), sunlit = AtScreen(frame, Project({2.5f, 0, 1.0f}));
    int between = 0;
    const float left = Project({-0.5f, 0, 1.0f}).x, right = Project({1.5f, 0, 1.0f}).x;
    for (float x = left; x <= right; x += 1.0f) {
      const int g = AtScreen(frame, {x, Project({0, 0, 1.0f}).y}).g;
      between += g > shaded.g + 4 && g < sunlit.g - 4;
    }
    return between;
  };
  const int hard = widthOfEdge(false), soft = widthOfEdge(true);
  EXPECT_GT(hard, 0);
  EXPECT_GE(soft, hard + hard / 2) << "hard " << hard << " soft " << soft;
}

// The game's kinds of things together: water, a road, a chain of batteries in
// a few skins, a translucent gate, coins and a ramp arrow. Saved for a look;
// each shape must show at its place.
TEST_F(HeadlessRenderTest, ShowcaseDrawsEveryShapeWhereItStands) {
  const Color sky{0.55f, 0.78f, 0.98f};
  world_.camera->backgroundColor = sky;
  world_.LookAt({0, 7, -9}, {0, 0, 6});
  world_.AddSun({45, -35, 0});
  auto& settings = RenderSettings::Current();
  settings.fog = true;
  // With fog in the sky's colour, distant water and road fade into the background.
  settings.fogColor = sky;
  settings.fogStart = 25;
  settings.fogEnd = 70;

  auto water = MakeMaterial("Water", {0.2f, 0.55f, 0.85f});
  water->SetSpecular(0.6f);
  water->SetShininess(64);
  world_.Add("Water", MakePlane(200, 200, 4, 4), {water}, {0, -0.6f, 60});
  // The top of the road is at y 0 and its underside at -0.5, just above the water at -0.6, so the
  // two surfaces do not cut into each other.
  world_.Add("Road", MakeBox({5, 0.5f, 80}), {MakeMaterial("Road", {0.62f, 0.62f, 0.66f})}, {0, -0.25f, 36});

  const MeshPtr battery = MakeBattery();
  auto terminal = MakeMaterial("Terminal", {0.85f, 0.85f, 0.88f});
  terminal->SetSpecular(0.8f);
  const Color bodies[] = {{0.12f, 0.12f, 0.14f}, {0.9f, 0.2f, 0.25f}, {0.2f, 0.45f, 0.95f}, {0.25f, 0.8f, 0.35f}};
  auto cap = MakeMaterial("Cap", {1.0f, 0.62f, 0.08f});
  std::vector<Vec3> batteries;
  for (int i = 0; i < 6; ++i) {
    // The chain winds sideways by up to 0.8 with 1.3 units between batteries: number 2 stands at x
    // 0.75, z 3.6.
    const Vec3 at{std::sin(static_cast<float>(i) * 0.6f) * 0.8f, 0.8f, 1.0f + 1.3f * static_cast<float>(i)};
    // The mesh takes three materials, in the order body, cap, terminal; only the body's changes
    // along the chain, and its four colours repeat from the fifth battery on.
    world_.Add("Battery", battery, {MakeMaterial("Body", bodies[i % 4]), cap, terminal}, at, {0, 20.0f * i, 0});
    batteries.push_back(at);
  }
  auto gate = MakeMaterial("Gate", {0.2f, 0.9f, 0.4f, 0.45f}, Shading::Transparent);
  world_.Add("Gate", MakeBox({2.2f, 2.4f, 0.1f}), {gate}, {-1.2f, 1.2f, 14});
  auto minus = MakeMaterial("Gate", {0.95f, 0.2f, 0.2f, 0.45f}, Shading::Transparent);
  world_.Add("Gate", MakeBox({2.2f, 2.4f, 0.1f}), {minus}, {1.2f, 1.2f, 14});
  auto gold = MakeMaterial("Coin", {1.0f, 0.78f, 0.1f});
  gold->SetEmission({0.15f, 0.1f, 0.0f});
  gold->SetSpecular(0.7f);
  const MeshPtr coin = MakeCylinder(0.35f, 0.08f, 24);
  // Turned by 90 degrees about x, the coins stand upright with a flat side towards the camera.
  for (int i = 0; i < 3; ++i) world_.Add("Coin", coin, {gold}, {1.6f, 0.6f, 4.0f + 1.5f * i}, {90, 0, 0});
  world_.Add("Ring", MakeTorus(0.4f, 0.1f), {gold}, {-1.7f, 0.6f, 5}, {90, 30, 0});
  auto arrow = MakeMaterial("Arrow", {1, 1, 1}, Shading::Unlit);
  world_.Add("Arrow", MakeArrow(1.4f, 0.4f, 0.6f, 1.0f), {arrow}, {0, 0.01f, 20});
  world_.Add("Ball", MakeSphere(0.5f), {MakeMaterial("Ball", {0.8f, 0.3f, 0.9f})}, {1.7f, 0.5f, 10});

  const Bitmap frame = Frame();
  ASSERT_TRUE(SavePng(frame, OutputPath("showcase.png")));
  const Rgba8 skyPx = ToRgba8(sky);
  for (const Vec3& b : batteries) {
    // Aims half a unit in front of the centre, at the side that faces the camera.
    const Rgba8 px = AtScreen(frame, Project(b + Vec3(0, 0, -0.5f)));
    // These checks say only what the pixel is not, since each battery has its own colour and
    // shading. The second is needed because a missing battery would reveal the road, not the sky.
    EXPECT_FALSE(Near(px, skyPx, 20));
    EXPECT_FALSE(Near(px, ToRgba8({0.62f, 0.62f, 0.66f}), 20)) << "a battery, not the road";
  }
  // The coin is 0.08 thick, so the front of the one at z 4 is at z 3.96.
  const Rgba8 coinPx = AtScreen(frame, Project({1.6f, 0.6f, 3.96f}));
  EXPECT_GT(coinPx.r, coinPx.b + 80) << "gold";
  const Rgba8 arrowPx = AtScreen(frame, Project({0, 0.01f, 19.6f}));
  // The arrow is about 29 units away, past the start of the fog at 25, so it may be slightly
  // tinted and is not compared with pure white.
  EXPECT_GT(std::min({arrowPx.r, arrowPx.g, arrowPx.b}), 200) << "white arrow";
}
