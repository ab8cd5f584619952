// The shipped game in-process, headless, with the built-in player: the first
// level's wiring fires as the chain passes it, and the cohort is published
// before the first level announces itself.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "framework/events/RandomTextEventRaiser.h"
#include "game/content/ContentSet.h"
#include "engine/camera/Camera.h"
#include "game/art/WaterDrift.h"
#include "game/art/CostumeZoningHandler.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelSystem.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/TutorialPanel.h"
#include "engine/ui/Button.h"
#include "game/economy/KeyDataHandler.h"
#include "game/flow/ProjectLayers.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/wiring/PublisherBridge.h"

#include "support/WiredSession.h"

#include <set>

using namespace game;

namespace {

class WiredSessionTest : public ::testing::Test {
 protected:
  void Start(std::optional<std::string> cohort) {
    game_test::WiredSession::Options options;
    options.cohort = std::move(cohort);
    game = std::make_unique<game_test::WiredSession>(options);
    game->Assets().channels.onLevelLoaded->Subscribe([this] {
      auto* ab = ABTestHandler::Instance();
      cohortAtFirstLoad = ab ? ab->cohort : "none";
      promoFlagAtFirstLoad = ab && ab->IsSmallPromo();
    });
    game->Start();
    rt = game->rt.get();
    table = &game->table;
  }

  std::unique_ptr<game_test::WiredSession> game;
  engine::Runtime* rt = nullptr;
  const engine::LocalizationTable* table = nullptr;
  std::string cohortAtFirstLoad;
  bool promoFlagAtFirstLoad = false;
};

TEST_F(WiredSessionTest, TheFirstLevelsSignChangesWhenTheChainPassesAndTheForcedCohortIsSetBeforeTheLevel) {
  Start("SmallPromo");
  rt->StepFrames(5);
  EXPECT_EQ(cohortAtFirstLoad, "SmallPromo");
  EXPECT_TRUE(promoFlagAtFirstLoad);

  auto* raiser = engine::FindFirstObjectOfType<EventArchitecture::RandomTextEventRaiser>();
  ASSERT_NE(raiser, nullptr) << "the first level's sign is wired";
  engine::Label* label = raiser->textMeshField.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), table->GetTranslation("Sign.Ready"));

  const std::set<std::string> cheers = {table->GetTranslation("Sign.Charged"), table->GetTranslation("Sign.FullPower"),
                                        table->GetTranslation("Sign.KeepRolling")};
  // The built-in player starts the run; the chain reaches the volume within seconds.
  for (int i = 0; i < 60 * 30 && !cheers.count(label->Text()); ++i) rt->Step();
  EXPECT_TRUE(cheers.count(label->Text())) << label->Text();
}

// A fresh save on the first level: its tutorial shows the hint as the run starts
// and is stored, and the first colour theme paints the sky and moves on.
TEST_F(WiredSessionTest, TheFirstLevelShowsItsTutorialOnceAndMovesTheThemeOn) {
  Start(std::nullopt);
  const ColourThemeData& first = game->content->looks.themes.at(0);
  rt->StepFrames(2);
  auto* hint = engine::FindFirstObjectOfType<TutorialPanel>(true);
  ASSERT_NE(hint, nullptr);
  bool shown = false;
  for (int i = 0; i < 60 * 20 && !shown; ++i) {
    rt->Step();
    shown = hint->content.Get() && hint->content.Get()->ActiveSelf();
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(engine::Preferences::GetInt("tutorial_steer", 0), 1);
  EXPECT_EQ(engine::Preferences::GetInt(CostumeZoningHandler::colorSaveKey, 0), 1);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  EXPECT_EQ(engine::Camera::Main()->backgroundColor, first.sky);
}

// A level without water has no sea under its road.
TEST_F(WiredSessionTest, ALevelWithoutWaterHasNoSea) {
  int chapter = 0, level = -1;
  {
    ContentErrors errors;
    auto shipped = LoadContent(DefaultContentDir(), errors);
    ASSERT_TRUE(shipped);
    for (size_t c = 0; c < shipped->chapters.chapters.size() && level < 0; ++c)
      for (size_t l = 0; l < shipped->chapters.chapters[c].size(); ++l)
        if (!shipped->levels.at(shipped->chapters.chapters[c][l]).water) {
          chapter = static_cast<int>(c), level = static_cast<int>(l);
          break;
        }
  }
  ASSERT_GE(level, 0) << "a shipped level without water";
  Start(std::nullopt);
  rt->StepFrames(2);
  game->Assets().levelSystem->SetLevel(chapter, level);
  game->Assets().levelLoader->RestartLevel();
  rt->StepFrames(30);
  auto* sea = engine::FindFirstObjectOfType<WaterDrift>(true);
  ASSERT_NE(sea, nullptr);
  EXPECT_FALSE(sea->Owner().ActiveInHierarchy());
}

// The pieces reach the screens only through their wiring: a taken key flies
// to the key counter and counts there, a big toy's offer shows on the HUD.
TEST_F(WiredSessionTest, ThePiecesWiringFliesKeysToTheCounterAndShowsTheToysOffer) {
  Start(std::nullopt);
  rt->StepFrames(2);
  const ChainPieceWiring wiring = FinishWiring(game->Assets());
  ASSERT_TRUE(wiring.flyKey && wiring.offerToyBatteries);

  auto* keys = KeyDataHandler::Instance();
  ASSERT_NE(keys, nullptr);
  const int before = keys->KeyCount();
  wiring.flyKey({0, 1, 10});
  rt->RunFor(3);
  EXPECT_EQ(keys->KeyCount(), before + 1);

  InGamePanel* hud = InGamePanel::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->saveTheBattery.Get(), nullptr);
  hud->saveTheBattery.Get()->Owner().SetActive(false);
  wiring.offerToyBatteries(8);
  EXPECT_TRUE(hud->saveTheBattery.Get()->Owner().ActiveSelf());
}

}  // namespace
