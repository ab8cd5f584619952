#pragma once
// The moment between a lost run and its screen: the game runs on in slow
// motion for `lossBeatDuration` seconds (of the wall clock's frames, not the
// slowed game's), so the player sees what hit the chain before the fail
// screen covers it. Slow motion scales the game's time: the same fixed
// physics steps run, fewer of them per frame, so a replay stays exact.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class GameConfigs;

class LossBeat : public engine::Component {
 public:
  EventArchitecture::GameEventBase* onGameLost = nullptr;
  engine::Weak<engine::SceneObject> failScreen;
  const GameConfigs* gameConfigs = nullptr;

  bool IsPlaying() const { return playing_; }

  void OnFirstFrame() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LossBeat"; }

 private:
  void Begin();
  void End();

  bool begun_ = false;  // a loss is asked for again by every battery in a pit; one beat is enough
  bool playing_ = false;
  float slowScale_ = 1;
};

}  // namespace game
