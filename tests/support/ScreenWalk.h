#pragma once
// Takes the shipped game through every screen between runs the way a player
// reaches them, pressing the buttons with a finger (pointer events at their
// centres), and calls `visit` with each screen's name once it has come in and
// settled. The save data it starts from is a player's a few levels in: every
// menu feature shown, coins for one upgrade and a skin, an upgrade offering a
// free level, three keys waiting, a station unlocked, away for hours.
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ChestRoom.h"
#include "game/economy/CoinReward.h"
#include "game/economy/Currency.h"
#include "game/economy/KeyDataHandler.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/SkinShop.h"
#include "game/economy/StationMap.h"
#include "game/flow/GameManager.h"
#include "game/ui/ExtraBatteryPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/GameScreens.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuSwitches.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/StartGameButton.h"
#include "game/ui/SuccessPanel.h"

#include "support/ScreenAudit.h"
#include "support/WiredSession.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace game_test {

// The player's save data the walk starts from; `clock` is the wall clock the session is given.
inline void PrepareWalkSave(const engine::WallClock& clock) {
  using engine::Preferences;
  Preferences::SetInt("chapter", 0);
  Preferences::SetInt("level", 4);
  Preferences::SetInt("virtualLevel", 4);
  Preferences::SetInt("currency", 1240);
  Preferences::SetInt("Loading", 0);
  Preferences::SetString("upgradeStartUnitKey", "500,3,4");        // affordable
  Preferences::SetString("upgradeProduceSpeedKey", "2000,2,1.4");  // out of reach on an even level: a free level
  Preferences::SetString("upgradeOfflineEarningKey", "1500,3,150");
  Preferences::SetInt("station-spark-depot", 1);
  Preferences::SetString("LastLogin", engine::FormatLocalTime(clock.Now() - std::chrono::minutes(230), 0));
}

class ScreenWalk {
 public:
  using Visit = std::function<void(const std::string& screen)>;
  ScreenWalk(WiredSession& game, Visit visit) : game_(game), rt_(*game.rt), visit_(std::move(visit)) {}

  void Run() {
    rt_.RunFor(0.5);
    Show("loading");
    rt_.RunFor(2.6);  // the loading bar, then the welcome-back panel comes in
    Show("welcome-back");
    Tap(Find<game::OfflineEarningHandler>().root.Get()->GetComponentInChildren<engine::Button>(), "Collect");
    rt_.RunFor(1.2);
    Show("menu");
    auto* switches = &Find<game::MenuSwitches>();
    Tap(switches->settingButton.Get(), "settings");
    rt_.RunFor(0.4);
    Show("menu-settings");
    Tap(switches->settingButton.Get(), "settings");
    rt_.RunFor(0.4);

    game::SkinManager& shop = Find<game::SkinManager>();
    Tap(Named<engine::Button>("SkinShopButton"), "the skin shop");
    rt_.RunFor(1.0);
    Show("skin-shop");
    Tap(shop.buyButton.Get(), "buy a skin");
    rt_.RunFor(0.3);
    Show("skin-shop-paying");  // the price falls away under the coin counter
    rt_.RunFor(0.7);
    Show("skin-shop-roulette");
    rt_.RunFor(1.6);
    Show("skin-shop-won");
    Tap(shop.rareButton.Get(), "the rare set");
    rt_.RunFor(0.6);
    Show("skin-shop-rare");
    Tap(shop.buyButton.Get(), "buy a rare skin (too dear)");
    rt_.RunFor(0.15);
    Show("skin-shop-too-dear");
    Tap(shop.rewardButton.Get(), "coins for a video");
    rt_.RunFor(1.0);
    Show("rewarded-video");
    rt_.RunFor(3.4);  // the video ends and its coins fly in
    Show("skin-shop-payout");
    rt_.RunFor(1.5);
    Tap(shop.backButton.Get(), "leave the shop");
    rt_.RunFor(0.6);

    Tap(Named<engine::Button>("MapButton"), "the map");
    rt_.RunFor(1.5);
    Show("station-map");
    for (game::Station* station : rt_.Scenes().FindAll<game::Station>(true))
      if (station->IsUnlocked()) {
        station->OnSelected();
        rt_.RunFor(1.5);
        Show("station-close-up");
        Tap(station->nearCamBackButton.Get(), "leave the close-up");
        rt_.RunFor(1.0);
        break;
      }
    Tap(ButtonIn("MapScreen"), "leave the map");
    rt_.RunFor(0.8);

    Tap(Named<engine::Button>("LeaderboardButton"), "the leaderboard");
    rt_.RunFor(1.6);
    Show("leaderboard");
    Tap(Board("LeaderboardView").continueButton.Get(), "leave the leaderboard");
    rt_.RunFor(0.8);

    StartRun();
    game_.Assets().channels.onShowExtraBattery->Raise();
    engine::Time::SetTimeScale(0);  // as the chain does when it asks
    rt_.RunFor(0.8);
    Show("extra-battery-offer");
    Tap(Find<game::ExtraBatteryPanel>().noThanksButton.Get(), "no thanks");
    rt_.RunFor(0.3);

    game::KeyDataHandler::Instance()->SetKeyCount(3);
    game_.Assets().gameManager->WinGame();
    rt_.RunFor(game::kWinCelebrationSeconds + 0.4);  // the finish celebrates before the win screen
    Show("win-counting");
    rt_.RunFor(2.0);
    Show("win");
    Tap(Find<game::SuccessPanel>().continueButton.Get(), "continue");
    rt_.RunFor(3.2);  // an interstitial, then the climb under way
    Show("leaderboard-climb");
    rt_.RunFor(1.6);
    Show("leaderboard-climbed");
    Tap(Board("Leaderboard").continueButton.Get(), "continue to the chest room");
    rt_.RunFor(3.5);  // an interstitial first
    Show("chest-room");
    game::ChestManager& room = Find<game::ChestManager>();
    for (int i : {0, 4, 8}) {
      Tap(room.Owner().GetComponentsInChildren<game::ChestButton>()[static_cast<size_t>(i)]->button.Get(), "a chest");
      rt_.RunFor(0.4);
    }
    rt_.RunFor(2.4);
    Show("chest-room-spent");
    Tap(room.Owner().GetComponentsInChildren<game::ChestButton>()[1]->button.Get(), "a chest without a key");
    rt_.RunFor(0.3);
    Show("chest-room-no-key");
    Tap(room.noThanksButton.Get(), "no thanks");
    rt_.RunFor(1.2);
    Show("chest-room-revealed");
    rt_.RunFor(3.0);  // the next level loads

    StartRun();
    game_.Assets().gameManager->LoseGame();
    rt_.RunFor(2.6);
    Show("lose");
  }

  // The faults of a full store: call with the save failing; shows the notice over the menu.
  void RunSaveError(const std::function<void(bool)>& failSaves) {
    rt_.RunFor(3.2);
    Tap(Find<game::OfflineEarningHandler>().root.Get()->GetComponentInChildren<engine::Button>(), "Collect");
    rt_.RunFor(0.5);
    failSaves(true);
    game_.Assets().currency->AddCurrency(5);
    rt_.RunFor(0.8);
    Show("save-error-menu");
    Tap(Named<engine::Button>("SkinShopButton"), "the skin shop");
    rt_.RunFor(1.0);
    Show("save-error-shop");
    failSaves(false);
  }

 private:
  void Show(const std::string& screen) {
    rt_.Step();
    visit_(screen);
  }

  void StartRun() {
    auto* start = Find<game::StartGameButton>().startButton.Get();
    rt_.RunFor(0.5);
    Tap(start, "start");
    rt_.RunFor(1.5);
  }

  template <class T>
  T& Find() {
    T* found = rt_.Scenes().FindFirst<T>(true);
    if (!found) throw std::runtime_error("no " + std::string(typeid(T).name()) + " in the scene");
    return *found;
  }
  template <class T>
  T* Named(const std::string& name) {
    for (T* c : rt_.Scenes().FindAll<T>(true))
      if (c->Owner().Name() == name) return c;
    throw std::runtime_error("no " + name + " in the scene");
  }
  engine::Button* ButtonIn(const std::string& screen) {
    return Named<engine::RectTransform>(screen)->Owner().GetComponentInChildren<engine::Button>();
  }
  game::LeaderboardPanel& Board(const std::string& name) {
    return *Named<engine::RectTransform>(name)->Owner().GetComponent<game::LeaderboardPanel>();
  }

  // A finger down and up at the button's centre, a frame apart.
  void Tap(engine::Button* button, const std::string& what) {
    if (!button || !button->Owner().ActiveInHierarchy())
      throw std::runtime_error("cannot tap " + what + ": the button is not shown");
    const engine::Rect r = button->Owner().GetComponent<engine::RectTransform>()->GetScreenRect();
    auto& input = *rt_.Find<engine::Input>();
    input.Queue(engine::PointerEvent{0, engine::PointerPhase::Down, r.Center()});
    rt_.Step();
    input.Queue(engine::PointerEvent{0, engine::PointerPhase::Up, r.Center()});
    rt_.Step();
  }

  WiredSession& game_;
  engine::Runtime& rt_;
  Visit visit_;
};

}  // namespace game_test
