// Colour themes move on every third level and survive a table that shrank;
// zones switch shared materials by clamped index.
#include "engine/camera/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "game/art/LevelLook.h"
#include "game/art/CostumeZoningHandler.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/Zoning.h"

#include "support/GameTestSupport.h"

using namespace game;
using engine::Color;
using engine::Preferences;

namespace {

// The three skies differ only in red, so that one number tells which theme is on show: 0.1 is
// theme 0, 0.2 theme 1, 0.3 theme 2.
const Color kSky[] = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}};

class ColourThemeTest : public game_test::GameTest {
 protected:
  // A "Game" scene start on virtual level `virtualLevel` with three themes.
  void StartOn(int virtualLevel) {
    Preferences::SetInt("virtualLevel", virtualLevel);
    auto& levels = rt.Assets().Create<GameLevelSystem>();
    SubLevel chapter;
    chapter.levels.push_back(&rt.Assets().Create<GameLevel>("level"));
    levels.levels.push_back(chapter);
    rt.Assets().ActivateAll();
    engine::SceneObject& eye = scene.CreateObject("camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<engine::Camera>();
    auto& handler = scene.CreateObject("themes").AddComponent<CostumeZoningHandler>();
    handler.gameLevelSystem = &levels;
    // Each theme's red value is reused as the fog's green and the water's blue, so a test can
    // check all three outputs against the same kSky entry and a mixed-up channel shows.
    for (int i = 0; i < 3; ++i) {
      handler.skyboxColors.push_back(kSky[i]);
      handler.fogColors.push_back({0, kSky[i].r, 0, 1});
      handler.water01Colors.push_back({0, 0, kSky[i].r, 1});
    }
    handler.waterMat = water;
    // The handler's lists are filled after AddComponent, so the theme can only be applied in this
    // step; the saved level, the tagged camera and the lists must all be in place before it.
    rt.Step();
  }
  engine::Camera* camera = nullptr;
  // Built with the fixture, so a test can set it up before StartOn hands the same material to the
  // handler.
  engine::MaterialPtr water = std::make_shared<engine::Material>("Water");
};

struct ThemeCase {
  std::optional<int> stored;  // none: a fresh save
  int virtualLevel;
  // Index into kSky, so it must stay within 0 to 2, unlike the stored value.
  int shown;
  int storedAfter;
};

class ThemeSteps : public ColourThemeTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ThemeSteps, ShowTheStoredThemeAndMoveOnEveryThirdLevel) {
  const ThemeCase c = GetParam();
  if (c.stored) Preferences::SetInt(CostumeZoningHandler::colorSaveKey, *c.stored);
  // The check below reads the water through GetColor, so the main colour has to name the property
  // the handler writes.
  water->SetMainColorName(kWaterColorProperty);
  StartOn(c.virtualLevel);
  EXPECT_FLOAT_EQ(camera->backgroundColor.r, kSky[c.shown].r);
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().fogColor.g, kSky[c.shown].r);
  EXPECT_FLOAT_EQ(water->GetColor().b, kSky[c.shown].r);
  // The fallback of -1 matches no expected value, so a missing key fails.
  EXPECT_EQ(Preferences::GetInt(CostumeZoningHandler::colorSaveKey, -1), c.storedAfter);
}

// A level divisible by three, 0 included, shows the stored theme and then saves the next: stored 2
// on level 3 shows 2 and saves 0. A stored index outside the table shows theme 0, so 7 on level 6
// saves 1, while -2 on level 2 stays as saved.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeSteps,
                         ::testing::Values(ThemeCase{std::nullopt, 0, 0, 1},  // fresh install
                                           ThemeCase{1, 1, 1, 1},             // not a third level
                                           ThemeCase{2, 3, 2, 0},             // the last theme wraps
                                           ThemeCase{1, 4, 1, 1},
                                           ThemeCase{7, 6, 0, 1},   // saved with a longer table
                                           ThemeCase{-2, 2, 0, -2}));

TEST(ZoningTest, ZonesClampToTheLongestVariantListAndColoursRunOutToWhite) {
  Zoning zoning;
  auto textures = std::make_shared<engine::Material>("Textured");
  auto colours = std::make_shared<engine::Material>("Coloured");
  ZoneElement a;
  a.material = textures;
  for (int i = 0; i < 3; ++i) a.materialProps.textures.push_back(std::make_shared<engine::Texture>("zone", 1, 1));
  ZoneElement b;
  b.material = colours;
  b.colorId = "_BaseColor";
  b.materialProps.colorChangeIsActive = true;
  for (int i = 0; i < 5; ++i) b.materialProps.colors.push_back({0.1f * static_cast<float>(i + 1), 0, 0, 1});
  zoning.elements = {a, b};
  // Max is the last index of the longest list, here five colours against three textures.
  EXPECT_EQ(zoning.Max(), 4);

  zoning.SetZoningByIndex(1);
  EXPECT_EQ(textures->GetTexture(a.textureId), a.materialProps.textures[1]);
  EXPECT_FLOAT_EQ(colours->GetColor().r, 0.2f);

  zoning.SetZoningByIndex(9);  // zone 4: past the first element's textures, which stay
  EXPECT_EQ(textures->GetTexture(a.textureId), a.materialProps.textures[1]);
  EXPECT_FLOAT_EQ(colours->GetColor().r, 0.5f);

  // Index 3 is now within Max but past the two colours left, so the material turns white instead
  // of keeping its last colour as textures do.
  zoning.elements[1].materialProps.colors.resize(2);
  zoning.elements[0].materialProps.textures.resize(5);  // keeps Max at 4
  zoning.SetZoningByIndex(3);
  EXPECT_EQ(colours->GetColor(), Color::White());
  // With no elements Max is 0, not -1.
  EXPECT_EQ(Zoning().Max(), 0);
}

}  // namespace
