// Every screen between runs of the shipped game, reached as a player reaches
// them, in every cohort and at two phone sizes: no button lies under another
// element or half over one, nothing covers a station on the map, nothing of
// the run's HUD or finish tally shows, and the cross-promotion has its own
// place on the menu where a tap reaches it.
#include "engine/core/Screen.h"
#include "engine/localization/LocalizationTable.h"
#include "game/ui/Entrance.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/Leaderboard.h"
#include "game/economy/Currency.h"
#include "game/wiring/PublisherBridge.h"

#include "support/FakeWallClock.h"
#include "support/ScreenWalk.h"

#include <algorithm>
#include <cctype>
#include <map>

using namespace game;
using game_test::DrawnElement;

namespace {

struct Case {
  const char* cohort;
  int width, height;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.cohort) + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

class ScreensBetweenRunsTest : public ::testing::TestWithParam<Case> {
 protected:
  ScreensBetweenRunsTest() { engine::Screen::SetSize(GetParam().width, GetParam().height); }
  ~ScreensBetweenRunsTest() override { engine::Screen::SetSize(540, 960); }

  std::unique_ptr<game_test::WiredSession> Start(engine::PreferenceStoreFaults faults = {}) {
    game_test::WiredSession::Options o;
    o.autoplay = false;
    o.cohort = GetParam().cohort;
    o.wallClock = &clock;
    o.storeOpened = [this](engine::PreferenceStore&) { game_test::PrepareWalkSave(clock); };
    o.sdk.availability = AdAvailability::Always;
    o.faults = std::move(faults);
    auto game = std::make_unique<game_test::WiredSession>(o);
    game->Start();
    return game;
  }

  // The stations in view on the map, as a finger finds them.
  static std::vector<game_test::WorldTapTarget> Stations() {
    std::vector<game_test::WorldTapTarget> out;
    for (Station* s : engine::Runtime::Current().Scenes().FindAll<Station>())
      out.push_back({"station " + s->prefKey, game_test::ProjectedBox(s->GetTransform().Position() + engine::Vec3{0, 2, 0},
                                                                      {2.5f, 2, 2.5f})});
    return out;
  }

  // The faults of the screen as drawn now.
  static std::vector<std::string> Faults() {
    const std::vector<DrawnElement> drawn = game_test::DrawnElements();
    std::vector<const engine::SceneObject*> passing;
    if (auto* flights = engine::Runtime::Current().Scenes().FindFirst<CurrencyMovementHandler>()) passing.push_back(&flights->Owner());
    std::vector<std::string> faults = game_test::TapFaults(drawn, Stations(), passing);
    if (InGamePanel* hud = InGamePanel::Instance())
      for (const std::string& shown : game_test::DrawnWithin(drawn, &hud->Owner()))
        faults.push_back("the run's HUD shows: " + shown);
    for (const DrawnElement& e : drawn)
      if (e.object->Name() == "TallyLayer" || game_test::PathOf(e.object).find("/TallyLayer/") != std::string::npos)
        faults.push_back("the finish tally shows: " + game_test::PathOf(e.object));
    return faults;
  }

  static bool PromotionTappable(const std::vector<DrawnElement>& drawn) {
    for (const DrawnElement& e : drawn)
      if (e.tapTarget && e.object->Name() == "Widget" && e.object->GetTransform().Parent() &&
          e.object->GetTransform().Parent()->Owner().Name() == "Place")
        return true;
    return false;
  }

  game_test::FakeWallClock clock;
};

TEST_P(ScreensBetweenRunsTest, NoButtonIsCoveredAndNothingOfTheRunShows) {
  auto game = Start();
  std::vector<std::string> visited;
  game_test::ScreenWalk walk(*game, [&](const std::string& screen) {
    visited.push_back(screen);
    for (const std::string& fault : Faults()) {
      ADD_FAILURE() << screen << ": " << fault;
    }
    if (screen == "menu") {
      EXPECT_TRUE(PromotionTappable(game_test::DrawnElements())) << "the cross-promotion has a place on the menu";
    }
    if (screen == "skin-shop-paying") {
      // The price falls away by the coin counter, crossing none of the shop's words.
      const std::vector<DrawnElement> drawn = game_test::DrawnElements();
      const auto drop = std::find_if(drawn.begin(), drawn.end(), [](const DrawnElement& e) { return e.object->Name() == "Drop"; });
      ASSERT_NE(drop, drawn.end()) << "the price drops from the counter";
      for (const DrawnElement& e : drawn)
        if (e.object != drop->object && e.object->GetComponent<engine::Label>() && !e.rect.Intersect(drop->rect).IsEmpty())
          ADD_FAILURE() << "the drop crosses " << game_test::PathOf(e.object);
    }
    if (screen == "leaderboard-climb") {
      // The climb ends on the lifetime total with the win just paid in it.
      const game::PersonManager* board = game::PersonManager::Instance();
      const game::Currency* currency = game->Assets().currency;
      ASSERT_TRUE(board && currency);
      EXPECT_EQ(board->Total(), currency->TotalEarnedCurrency());
    }
  });
  walk.Run();
  EXPECT_EQ(visited.back(), "lose") << "the walk reached every screen";
}

TEST_P(ScreensBetweenRunsTest, TheSaveErrorCardCoversNoButton) {
  bool full = false;
  engine::PreferenceStoreFaults faults;
  faults.beforeCommit = [&full](int) { return full ? std::string("database or disk is full") : std::string(); };
  auto game = Start(faults);
  int shown = 0;
  game_test::ScreenWalk walk(*game, [&](const std::string& screen) {
    ++shown;
    for (const std::string& fault : Faults()) {
      ADD_FAILURE() << screen << ": " << fault;
    }
    bool card = false;
    for (const DrawnElement& e : game_test::DrawnElements())
      card = card || game_test::PathOf(e.object).find("SaveNotice/Card") != std::string::npos;
    EXPECT_TRUE(card) << screen << ": the card shows";
  });
  walk.RunSaveError([&full](bool fail) { full = fail; });
  EXPECT_EQ(shown, 2);
}

// Screens opened from the menu come in with motion, as the menu's own panels
// do: one cut in whole reads as a glitch.
TEST_P(ScreensBetweenRunsTest, ScreensOpenedFromTheMenuComeInWithMotion) {
  auto game = Start();
  engine::Runtime& rt = *game->rt;
  rt.RunFor(3.5);
  auto moving = [&rt](const std::string& screen) {
    for (Entrance* e : rt.Scenes().FindAll<Entrance>())
      if (e->IsPlaying() && game_test::PathOf(&e->Owner()).find("/" + screen + "/") != std::string::npos) return true;
    return false;
  };
  game->Assets().channels.onClickShopButton->Raise();
  rt.RunFor(0.1);
  EXPECT_TRUE(moving("SkinShop"));
  rt.RunFor(0.5);
  EXPECT_FALSE(moving("SkinShop")) << "settled within half a second";
  game->Assets().channels.onExitShop->Raise();
  rt.RunFor(0.5);
  for (engine::Button* b : rt.Scenes().FindAll<engine::Button>())
    if (b->Owner().Name() == "LeaderboardButton") b->Click();
  rt.RunFor(0.1);
  EXPECT_TRUE(moving("LeaderboardView"));
}

INSTANTIATE_TEST_SUITE_P(EveryCohortAndPhone, ScreensBetweenRunsTest,
                         ::testing::Values(Case{"DefaultPromo", 540, 960}, Case{"SmallPromo", 540, 960},
                                           Case{"Level3Promo", 540, 960}, Case{"DefaultPromo", 450, 1000},
                                           Case{"SmallPromo", 450, 1000}, Case{"Level3Promo", 450, 1000}),
                         Name);

std::string LanguageName(const ::testing::TestParamInfo<std::string>& language) {
  std::string name;
  for (char c : language.param)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

// Every label of every screen between runs, in every language the content
// ships: its text fits its box and every character has a glyph.
class ScreensInEveryLanguageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreensInEveryLanguageTest, EveryLabelFitsAndRenders) {
  game_test::FakeWallClock clock;
  game_test::WiredSession::Options o;
  o.autoplay = false;
  o.cohort = "DefaultPromo";
  o.language = GetParam();
  o.wallClock = &clock;
  o.storeOpened = [&clock](engine::PreferenceStore&) { game_test::PrepareWalkSave(clock); };
  o.sdk.availability = AdAvailability::Always;
  game_test::WiredSession game(o);
  game.Start();
  game.rt->Step();
  ASSERT_EQ(engine::LocalizationTable::Current().CurrentLanguage(), GetParam());
  std::map<std::string, std::string> firstSeen;  // a fault once, with the screen it was first seen on
  game_test::ScreenWalk(game, [&](const std::string& screen) {
    for (const std::string& fault : game_test::LabelFaults()) firstSeen.emplace(fault, screen);
  }).Run();
  for (const auto& [fault, screen] : firstSeen) ADD_FAILURE() << screen << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ScreensInEveryLanguageTest,
                         ::testing::Values("English", "French", "German", "Indonesian", "Italian", "Japanese", "Korean",
                                           "Portuguese", "Russian", "Spanish", "Chinese (Simplified)",
                                           "Chinese (Traditional)"),
                         LanguageName);

}  // namespace
