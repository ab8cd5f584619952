#include "game/wiring/GameSession.h"

#include "engine/runtime/Runtime.h"
#include "game/content/ContentSet.h"
#include "game/economy/Currency.h"
#include "game/finish/CoinReward.h"
#include "game/art/BatterySkins.h"
#include "game/art/PlaceholderPieces.h"
#include "game/battery/ChainPieces.h"
#include "game/flow/GameConfigs.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/LevelSystem.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/wiring/GameScene.h"

namespace game {

struct GameSession::Impl {
  engine::CompositeSubscription subscriptions;
  bool runEndedSinceLoad = false;
};

GameSession::GameSession(engine::Runtime& runtime, const ContentSet& content, GameSessionOptions options)
    : runtime_(runtime),
      assets_(CreateGameAssets(runtime, content)),
      look_(LevelLook::Make()),
      impl_(std::make_unique<Impl>()) {
  BatterySkins::Shared().ApplyTo(*assets_.configs);
  // Gameplay first: placeholders only fill kinds nobody else builds.
  ClearPieceBehaviours();
  RegisterChainPieces({assets_.gameManager, assets_.channels.onGameStart, assets_.channels.onReachedFinish,
                       assets_.channels.onReachedBulbFinish});
  RegisterPlaceholderPieces(look_);

  auto& scenes = runtime.Scenes();
  std::vector<std::string> buildList{kGameSceneName};
  for (size_t i = 0; i < assets_.levels.size(); ++i) buildList.push_back(LevelSceneName(static_cast<int>(i) + 1));
  scenes.SetBuildList(buildList);
  GameSceneOptions sceneOptions;
  sceneOptions.autoplay = options.autoplay;
  scenes.Register(kGameSceneName,
                  [this, sceneOptions](engine::Scene& s) { BuildGameScene(s, assets_, look_, sceneOptions); });
  RegisterLevelScenes(scenes, content.LevelsInOrder(), look_);

  const GameChannels& c = assets_.channels;
  auto& subs = impl_->subscriptions;
  subs.Add(c.onGameStart->Subscribe([this] {
    if (runStarted_) runStarted_(assets_.levelSystem->VirtualLevelIndexForUI() + 1);
  }));
  auto ended = [this](bool won) {
    impl_->runEndedSinceLoad = true;
    if (runEnded_) runEnded_(won, CoinReward::Instance().CurrentLevelReward());
  };
  subs.Add(c.onGameWon->Subscribe([ended] { ended(true); }));
  subs.Add(c.onGameFail->Subscribe([ended] { ended(false); }));
  subs.Add(scenes.SceneLoaded().Subscribe([this](const engine::SceneLoadedEvent& e) {
    if (e.mode != engine::LoadSceneMode::Single || !impl_->runEndedSinceLoad) return;
    impl_->runEndedSinceLoad = false;
    if (screensDone_) screensDone_(assets_.currency->CurrentCurrency());
  }));
}

GameSession::~GameSession() = default;

void GameSession::AttachSdkPresenter(LocalPublisherSdk&) {}

}  // namespace game
