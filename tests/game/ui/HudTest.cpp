#include "engine/localization/LocalizationTable.h"
#include "engine/spline/SplineFollower.h"
#include "engine/text/FontLibrary.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/Toy.h"
#include "game/content/LevelData.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"
#include "game/services/AdsHandler.h"
#include "game/ui/ExtraBatteryPanel.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/LevelHeader.h"
#include "game/text/LocalizationManager.h"

#include "support/ChainTest.h"
#include "ScreenFixture.h"

using namespace game;

namespace {

// The HUD and the extra-battery offer over the real chain.
class HudTest : public chain_test::ChainTest {
 protected:
  HudTest() : table({"English", "French", "Korean", "Chinese (Simplified)"}) {
    table.SetTranslation("InGame.Level", "English", "Level");
    table.SetTranslation("InGame.Level", "French", "Niveau");
    table.SetTranslation("InGame.Level", "Korean", "레벨");
    table.SetTranslation("InGame.Level", "Chinese (Simplified)", "关卡");
    // The installed table is global, so the one it replaces is kept for the destructor to put
    // back; this table dies with the fixture.
    previousTable = engine::LocalizationTable::Install(&table);
    LocalizationManager::OverrideDeviceLanguage("English");

    levels.levels.resize(1);
    // Three empty slots are enough for captions, which need only the level's position; the header
    // test puts real levels here.
    levels.levels[0].levels.assign(3, nullptr);
    // Starts hidden, so a test that finds this button active knows the HUD showed it.
    save.Owner().SetActive(false);
    offer.SetActive(false);

    hud.levelText = &caption;
    hud.gameLevelSystem = &levels;
    hud.fillImage = &bar;
    hud.saveTheBattery = &save;
    hud.saveTheBatteriesTimer = &ring;
    hud.gameConfigs = &chain.configs;
    hud.onShowExtraBattery = &chain.onShowExtraBattery;
    hud.extraBatteryPanel = &offer;
    // Shown only after its fields are set, because the panel's components start with the object.
    hudObject.SetActive(true);

    extra.rewardButton = &get;
    extra.noThanksButton = &noThanks;
    extra.onSpawnedExtraBatteries = &spawned;
    // One frame lets the HUD fill its widgets; the progress bar test reads its first value without
    // stepping.
    rt.Step();
  }
  ~HudTest() override {
    rt.Quit();
    LocalizationManager::OverrideDeviceLanguage(std::nullopt);
    engine::LocalizationTable::Install(previousTable);
  }
  // Takes the HUD through a hide and a show, so that the caption is built again after a change of
  // language or level.
  void Reshow() {
    hudObject.SetActive(false);
    hudObject.SetActive(true);
  }
  engine::SceneObject& Hidden(const std::string& name) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.SetActive(false);
    return o;
  }

  engine::LocalizationTable table;
  engine::LocalizationTable* previousTable = nullptr;
  game_test::StandInSdk standIn;
  AdsHandler& ads = scene.CreateObject("ads").AddComponent<AdsHandler>();
  GameLevelSystem& levels = rt.Assets().Create<GameLevelSystem>();

  // Members are initialised in the order they are declared, so the hidden object must come before
  // the component added to it. The same holds for the offer below and its two child buttons.
  engine::SceneObject& hudObject = Hidden("Hud");
  InGamePanel& hud = hudObject.AddComponent<InGamePanel>();
  engine::Label& caption = scene.CreateObject("Caption").AddComponent<engine::Label>();
  engine::Image& bar = scene.CreateObject("Bar").AddComponent<engine::Image>();
  engine::Button& save = scene.CreateObject("Save").AddComponent<engine::Button>();
  engine::Image& ring = scene.CreateObject("Ring").AddComponent<engine::Image>();

  engine::SceneObject& offer = Hidden("Offer");
  ExtraBatteryPanel& extra = offer.AddComponent<ExtraBatteryPanel>();
  engine::Button& get = scene.CreateObject("Get", &offer.GetTransform()).AddComponent<engine::Button>();
  engine::Button& noThanks = scene.CreateObject("NoThanks", &offer.GetTransform()).AddComponent<engine::Button>();
  EventArchitecture::GameEvent& spawned = chain.Channel("onSpawnedExtraBatteries");
};

// French comes after the two CJK languages, so the loop also proves that the font changes back to
// the default one.
TEST_F(HudTest, LevelCaptionSpeaksTheLanguageInItsFont) {
  chain.configs.defaultFont = engine::FontLibrary::DefaultBold();
  chain.configs.notoFont = engine::FontLibrary::Cjk();
  struct Case {
    const char* language;
    const char* text;
    bool cjk;
  };
  for (const Case& c : {Case{"English", "Level 1", false}, Case{"Korean", "레벨 1", true},
                        Case{"Chinese (Simplified)", "关卡 1", true}, Case{"French", "Niveau 1", false}}) {
    SCOPED_TRACE(c.language);
    table.SetCurrentLanguage(c.language);
    Reshow();
    EXPECT_EQ(caption.Text(), c.text);
    EXPECT_EQ(caption.GetFont(), c.cjk ? chain.configs.notoFont : chain.configs.defaultFont);
  }

  // The second slot gives "Level 2". The faces expected from here on differ from the configured
  // ones above, so a leftover font would be noticed.
  levels.ProceedToNextLevel();
  chain.configs.defaultFont = nullptr;  // a configuration without fonts: the engine's faces
  chain.configs.notoFont = nullptr;
  table.SetCurrentLanguage("English");
  Reshow();
  EXPECT_EQ(caption.Text(), "Level 2");
  EXPECT_EQ(caption.GetFont(), engine::FontLibrary::Default());
  table.SetCurrentLanguage("Korean");
  Reshow();
  EXPECT_EQ(caption.GetFont(), engine::FontLibrary::CjkBold());
}

// The menu's header names the level as the HUD will, with its title.
TEST_F(HudTest, TheMenuHeaderShowsTheLevelAndItsTitleInTheLanguage) {
  table.SetTranslation("Level.Hairpin", "English", "Hairpin");
  table.SetTranslation("Level.Hairpin", "French", "Épingle à cheveux");
  LevelData data;
  data.titleTerm = "Level.Hairpin";
  GameLevel& titled = rt.Assets().Create<GameLevel>("hairpin");
  titled.data = &data;
  LevelData untitledData;
  GameLevel& untitled = rt.Assets().Create<GameLevel>("plain");
  untitled.data = &untitledData;
  // Replaces the empty slots: the first level has a title term, the second leaves it unset.
  levels.levels[0].levels = {&titled, &untitled};
  engine::SceneObject& menu = Hidden("Menu");
  auto& header = menu.AddComponent<LevelHeader>();
  header.gameLevelSystem = &levels;
  header.gameConfigs = &chain.configs;
  engine::Label& level = scene.CreateObject("Level").AddComponent<engine::Label>();
  engine::Label& title = scene.CreateObject("Title").AddComponent<engine::Label>();
  header.levelText = &level;
  header.titleText = &title;

  table.SetCurrentLanguage("French");
  menu.SetActive(true);
  EXPECT_EQ(level.Text(), "Niveau 1");
  EXPECT_TRUE(title.Owner().ActiveSelf());
  EXPECT_EQ(title.Text(), "Épingle à cheveux");

  levels.ProceedToNextLevel();  // a level without a title shows none
  // The header is hidden and shown again to take up the new level. The title's object itself must
  // then be inactive, not just its text empty.
  menu.SetActive(false);
  menu.SetActive(true);
  EXPECT_EQ(level.Text(), "Niveau 2");
  EXPECT_FALSE(title.Owner().ActiveSelf());
}

// The bar shows progress plus 0.02: 0 gives 0.02, 0.5 gives 0.52, and 1.0 would give 1.02 but
// reads 1. Each new progress needs a frame before the bar follows.
TEST_F(HudTest, ProgressBarLeadsTheRoadByTwoHundredths) {
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.02f);  // already showing at the start of the road
  chain.follower->SetProgress(0.5f);
  rt.Step();
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.52f);
  chain.follower->SetProgress(1.0f);
  rt.Step();
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);  // past the end it shows full
}

// The offer lasts one second. The repeat comes at 0.5 s, so 0.9 s later the first countdown would
// have ended at 1.4 s; the button still showing proves the restart. At 1.05 s after the repeat it
// is gone.
TEST_F(HudTest, SaveTheBatteriesCountsDownAndARepeatRestartsIt) {
  hud.ShowSaveTheBatteryButton(8);
  EXPECT_TRUE(save.Owner().ActiveSelf());
  rt.RunFor(0.5);
  EXPECT_NEAR(ring.FillAmount(), 0.5f, 0.03f);
  hud.ShowSaveTheBatteryButton(9);  // another toy: a fresh second, the new count
  EXPECT_EQ(hud.batteryCountToReward, 9);
  rt.RunFor(0.9);
  EXPECT_TRUE(save.Owner().ActiveSelf());
  rt.RunFor(0.15);
  EXPECT_FALSE(save.Owner().ActiveSelf());  // too late to save them now
}

TEST_F(HudTest, SavedBatteriesJoinTheChainAfterTheVideo) {
  standIn.Use(AdAvailability::Always);
  const int before = Count();
  hud.ShowSaveTheBatteryButton(8);
  save.Click();
  rt.RunFor(0.9);
  EXPECT_EQ(Count(), before);
  rt.RunFor(0.2);
  EXPECT_EQ(Count(), before + 8);
  EXPECT_FALSE(save.Owner().ActiveSelf());
}

TEST_F(HudTest, TheExtraBatteryOfferResumesTheRunEitherWay) {
  chain_test::RaiseCounter raised(spawned);
  const int before = Count();
  chain.onShowExtraBattery.Raise();
  engine::Time::SetTimeScale(0);  // as the chain does when it asks
  EXPECT_TRUE(offer.ActiveSelf());

  standIn.Use(AdAvailability::Never);
  get.Click();
  // Longer than the one-second video, so an unchanged offer means that no video ran, not that one
  // is still playing.
  rt.RunFor(1.5);
  EXPECT_TRUE(offer.ActiveSelf());  // no video: the offer stays, the run stays paused
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);

  standIn.Use(AdAvailability::Always);
  get.Click();
  // The video ends although the time scale is 0, so its length does not depend on game time.
  rt.RunFor(1.1);
  EXPECT_EQ(Count(), before + ExtraBatteryPanel::kBatteries);
  EXPECT_EQ(raised.count, 1);
  EXPECT_FALSE(offer.ActiveSelf());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  // The second showing is declined: the run resumes just the same, but the count stays where the
  // video left it.
  offer.SetActive(true);
  engine::Time::SetTimeScale(0);
  noThanks.Click();
  EXPECT_FALSE(offer.ActiveSelf());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Count(), before + ExtraBatteryPanel::kBatteries);
}

TEST_F(HudTest, OnlyAToyOfEightSocketsOrMoreOffersItsBatteriesBack) {
  for (int sockets : {7, 8}) {
    SCOPED_TRACE(sockets);
    // Clears what the previous round may have left, so each toy is judged on its own.
    hud.batteryCountToReward = 0;
    save.Owner().SetActive(false);
    engine::SceneObject& o = scene.CreateObject("toy");
    // Places the toy 4 units ahead of the container along z, for the run to reach.
    o.GetTransform().SetPosition({0, 0, chain.container->GetTransform().Position().z + 4});
    auto& trigger = o.AddComponent<engine::BoxCollider>(engine::Vec3{6, 2, 0.5f});
    trigger.SetTrigger(true);
    auto& toy = o.AddComponent<Toy>();
    toy.baseCollider = &trigger;
    toy.offerBatteries = [this](int count) { hud.ShowSaveTheBatteryButton(count); };
    for (int i = 0; i < sockets; ++i) toy.batterySockets.emplace_back(&scene.CreateObject("socket", &o.GetTransform()));
    // Tops the chain up to two more than the toy has sockets, 9 and then 10, so that filling it
    // does not take the last battery.
    Grow(sockets + 2 - Count());
    if (!chain.gameManager.IsGameStarted()) chain.StartRun();
    // The cap of 600 steps makes a toy that never fills fail the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && !toy.IsFull(); ++i) Steps(1);
    ASSERT_TRUE(toy.IsFull());
    // Read as soon as the toy is full, before the one-second offer can run out: 7 sockets leave
    // the button hidden and the count 0, 8 show it with a count of 8.
    EXPECT_EQ(save.Owner().ActiveSelf(), sockets >= 8);
    EXPECT_EQ(hud.batteryCountToReward, sockets >= 8 ? sockets : 0);
  }
}

}  // namespace
