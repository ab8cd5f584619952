/*
 * Turns loaded content into a running game on the engine's runtime and passes the game's event
 * channels on to the callbacks the app has set. The constructor creates the assets and the look,
 * registers piece behaviours and scenes, then subscribes to the channels. Handlers test their
 * callback when the event fires, so callbacks may be set after construction or left out. A run's
 * payout takes three steps: a win or loss sets a flag, the loader's reload event turns the flag
 * into a stored payout, and the next load of "Game" adds the balance and reports it.
 */
#include "game/wiring/GameSession.h"
#include "game/wiring/LookSteps.h"

#include "engine/core/Saturating.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/battery/BatteryContainer.h"
#include "game/content/ContentSet.h"
#include "game/economy/Currency.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/Upgrade.h"
#include "game/economy/CoinReward.h"
#include "game/art/BatterySkins.h"
#include "game/art/PlaceholderPieces.h"
#include "game/finish/FinishBuilders.h"
#include "game/content/GameConfigs.h"
#include "game/flow/Level.h"
#include "game/level/LevelBuilder.h"
#include "game/flow/LevelLoader.h"
#include "game/level/LevelWiring.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/LevelSystem.h"
#include "game/services/Cohort.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/wiring/GameScene.h"
#include "game/feedback/VFXSpawner.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/InGamePanel.h"

namespace game {

// The channels are copied as pointers, and the callables look up their singleton at the moment
// they are called. That way the wiring, registered once, still reaches the current handler after
// "Game" has been rebuilt.
ChainPieceWiring FinishWiring(const GameAssets& a) {
  const GameChannels& c = a.channels;
  ChainPieceWiring w;
  w.gameManager = a.gameManager;
  w.onGameStart = c.onGameStart;
  w.onGameWon = c.onGameWon;
  w.onGameLost = c.onGameFail;
  w.onGameEnded = c.onGameEnded;
  w.onReachedFinish = c.onReachedFinish;
  w.onReachedBulbFinish = c.onReachedBulbFinish;
  w.onReachedMobFinish = c.onReachedMobFinish;
  w.onReachedFortuneFinish = c.onReachedFortuneFinish;
  w.onFinishAllSocketsReserved = c.onFinishAllSocketsReserved;
  w.onFinishFulled = c.onFinishFulled;
  w.onFortuneFinishFulled = c.onFortuneFinishFulled;
  w.onStartSpin = c.onStartSpin;
  // The closures below capture this pointer and not `a`, so they don't depend on how long the
  // argument lives.
  EventArchitecture::IntGameEvent* bonus = c.onFinishBonus;
  w.payBonus = [bonus](const engine::Vec3& from, int amount) {
    if (auto* flights = CurrencyMovementHandler::Instance())
      flights->AddCoins(from, amount, [bonus](int counted) {
        // Counts of zero or less are not raised: callbacks of 1, 0 and 2 raise the channel twice,
        // for 3 coins in total.
        if (counted > 0) bonus->Raise(counted);
      });
  };
  // The direct way into the same channel, with no flight and no need for a handler in the scene.
  w.addBonus = [bonus](int counted) { bonus->Raise(counted); };
  w.spark = [](const engine::Vec3& at) {
    if (auto* fx = VFXSpawner::Instance()) fx->SpawnSparkFX(at);
  };
  w.celebrate = [](const engine::Vec3& at) {
    if (auto* fx = VFXSpawner::Instance()) fx->SpawnCelebrationFX(at);
  };
  w.flyKey = [](const engine::Vec3& from) {
    if (auto* flights = CurrencyMovementHandler::Instance()) flights->AddKey(from);
  };
  w.offerToyBatteries = [](int sockets) {
    if (InGamePanel* hud = InGamePanel::Instance()) hud->ShowSaveTheBatteryButton(sockets);
  };
  return w;
}

struct GameSession::Impl {
  engine::CompositeSubscription subscriptions;
  // Set by a win or a loss and cleared by the next reload, so a reload without a finished run
  // reports no payout.
  bool runEndedSinceLoad = false;
  std::optional<RunPayout> payout;  // read as the reload was asked for, reported once it has loaded
  // Owned by the runtime's Input; null unless autoplay was asked for.
  AutoPlayer* player = nullptr;
  // Empty until "Game" is first built, then kept, so later builds use the same cohort.
  std::optional<std::string> cohort;
  bool damagedNoticeDue = false;  // cleared once the screens have said it
};

// The members are built in the order the header declares them: assets, look, then Impl. The scene
// builder and the handlers capture `this`, so the session must stay alive while scenes can still
// be built or events raised.
GameSession::GameSession(engine::Runtime& runtime, const ContentSet& content, GameSessionOptions options)
    : assets_(CreateGameAssets(runtime, content, options.wallClock)),
      look_(LevelLook::Make()),
      impl_(std::make_unique<Impl>()) {
  // Needs both the assets and the look's materials, so it can't be part of creating the assets.
  assets_.zoning = &CreateZoning(runtime, content.looks, look_);
  BatterySkins::Shared().ApplyTo(*assets_.configs);
  assets_.configs->defaultFont = engine::FontLibrary::DefaultBold();
  assets_.configs->notoFont = engine::FontLibrary::CjkBold();
  // Gameplay first: placeholders only fill kinds nobody else builds.
  ClearPieceBehaviours();
  RegisterChainPieces(FinishWiring(assets_));
  RegisterWiringPieces();
  RegisterPlaceholderPieces(look_);

  auto& scenes = runtime.Scenes();
  // "Game" takes index 0 and the levels follow, numbered from 1: three levels give four entries,
  // with LevelSceneName(3) at index 3.
  std::vector<std::string> buildList{kGameSceneName};
  for (size_t i = 0; i < assets_.levels.size(); ++i) buildList.push_back(LevelSceneName(static_cast<int>(i) + 1));
  scenes.SetBuildList(buildList);
  if (options.autoplay) {
    // With autoplay on, the runtime must already hold an Input, because the result of Find is used
    // directly.
    impl_->player = &runtime.Find<engine::Input>()->AddSource<AutoPlayer>(*assets_.configs, *assets_.gameManager,
                                                                           *assets_.levelLoader);
  }
  GameSceneOptions sceneOptions;
  sceneOptions.sdk = options.sdkVisuals;
  impl_->damagedNoticeDue = options.saveWasDamaged;
  // A pointer into Impl, not a copy: the flag outlives this constructor, and once cleared it stays
  // cleared for later builds of "Game".
  sceneOptions.damagedNoticeDue = &impl_->damagedNoticeDue;
  // The lambda is mutable because it writes the cohort into its own copy of the scene options.
  scenes.Register(kGameSceneName, [this, sceneOptions, forced = options.cohort](engine::Scene& s) mutable {
    // Read from the save data once it is open, the first time "Game" is built.
    if (!impl_->cohort) impl_->cohort = ResolveCohort(forced);
    sceneOptions.cohort = *impl_->cohort;
    AutoplayView view = BuildGameScene(s, assets_, look_, sceneOptions);
    // Each build of "Game" makes new objects, so the player gets a new view every time.
    if (impl_->player) impl_->player->SetView(std::move(view));
  });
  RegisterLevelScenes(scenes, content.LevelsInOrder(), look_);

  const GameChannels& c = assets_.channels;
  auto& subs = impl_->subscriptions;
  subs.Add(c.onGameStart->Subscribe([this] {
    RunStart start;
    // Index 4 is reported as level 5. The stored index may reach INT_MAX, where a plain + 1 would
    // overflow; here it stays at INT_MAX.
    start.level = engine::SaturatingAdd(assets_.levelSystem->VirtualLevelIndexForUI(), 1);
    start.batteries = BatteryContainer::IsInstanceNull() ? 0 : BatteryContainer::Instance().GetBatteryCount();
    if (const GameLevel* level = assets_.levelLoader->CurrentLevel(); level && level->Data())
      start.finish = level->Data()->finish.kind;
    if (runStarted_) runStarted_(start);
  }));
  // Captured by value in the handlers below, since this local is gone by the time they run.
  const auto menuItem = [this](const std::string& item, bool rewarded) {
    if (menuItem_) menuItem_(item, rewarded);
  };
  for (Upgrade* upgrade : assets_.Upgrades()) {
    subs.Add(upgrade->LevelGained().Subscribe(
        [menuItem, upgrade](const bool& free) { menuItem(upgrade->ShopName(), free); }));
  }
  subs.Add(c.onRewardBatteries->Subscribe([menuItem] { menuItem("reward-batteries", true); }));
  subs.Add(c.onStationRewarded->Subscribe([menuItem](const std::string& key) { menuItem(key, true); }));
  subs.Add(assets_.offlineEarnings->Paid().Subscribe([this](const OfflinePayment& payment) {
    if (offlineEarnings_) offlineEarnings_(payment.coins);
  }));
  // The flag is set even when no callback is installed, because the payout steps below depend on
  // it.
  auto ended = [this](bool won) {
    impl_->runEndedSinceLoad = true;
    if (runEnded_) runEnded_(won);
  };
  subs.Add(c.onFinishBonus->Subscribe([this](const int& coins) {
    if (finishBonus_) finishBonus_(coins);
  }));
  subs.Add(c.onFinishTally->Subscribe([this](const int& coins) {
    if (finishTally_) finishTally_(coins);
  }));
  subs.Add(c.onGameWon->Subscribe([ended] { ended(true); }));
  subs.Add(c.onGameFail->Subscribe([ended] { ended(false); }));
  // The four kinds of finish share one report. The chain is counted as the event fires, and
  // nothing is reported without a container.
  for (auto* finish : {c.onReachedFinish, c.onReachedBulbFinish, c.onReachedMobFinish, c.onReachedFortuneFinish}) {
    subs.Add(finish->Subscribe([this] {
      if (reachedFinish_ && !BatteryContainer::IsInstanceNull())
        reachedFinish_(BatteryContainer::Instance().GetBatteryCount());
    }));
  }
  // The old "Game" is still there when the reload is asked for: read its counter then.
  subs.Add(assets_.levelLoader->Reloading().Subscribe([this] {
    if (!impl_->runEndedSinceLoad) return;
    impl_->runEndedSinceLoad = false;
    RunPayout payout;
    // Without a CoinReward both amounts stay 0, and the payout is still stored so that the run's
    // end gets reported.
    if (!CoinReward::IsInstanceNull()) {
      payout.coins = CoinReward::Instance().CurrentLevelReward();
      payout.paid = CoinReward::Instance().PaidReward();
    }
    impl_->payout = payout;
  }));
  // A video's reward reaches the balance after the panel asked to move on; the new "Game" comes after both.
  subs.Add(runtime.Scenes().SceneLoaded().Subscribe([this](const engine::SceneLoadedEvent& loaded) {
    // Level scenes raise this event too; only a loaded "Game" with a payout waiting goes on.
    if (!impl_->payout || !loaded.scene || loaded.scene->Name() != kGameSceneName) return;
    RunPayout payout = *impl_->payout;
    // Emptied before the callback runs, so a scene load started from there can't report the same
    // run twice.
    impl_->payout.reset();
    payout.balance = assets_.currency->CurrentCurrency();
    if (screensDone_) screensDone_(payout);
  }));
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
GameSession::~GameSession() = default;

}  // namespace game
