#include "game/ui/LossBeat.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/events/GameEventBase.h"
#include "game/content/GameConfigs.h"

namespace game {

void LossBeat::OnFirstFrame() {
  if (onGameLost) onGameLost->Subscribe([this] { Begin(); }).AddTo(*this);
}

void LossBeat::Begin() {
  if (begun_) return;
  begun_ = true;
  const GameConfigs defaults;
  const GameConfigs& configs = gameConfigs ? *gameConfigs : defaults;
  if (configs.LossBeatDuration() <= 0) {
    End();
    return;
  }
  playing_ = true;
  slowScale_ = configs.LossBeatTimeScale();
  engine::Time::SetTimeScale(slowScale_);
  engine::streams::TimerUnscaled(configs.LossBeatDuration()).Subscribe([this] { End(); }).AddTo(*this);
}

void LossBeat::End() {
  // An advertisement that paused the game meanwhile resumes it itself.
  if (playing_ && engine::Time::TimeScale() == slowScale_) engine::Time::SetTimeScale(1);
  playing_ = false;
  if (engine::SceneObject* screen = failScreen.Get()) screen->SetActive(true);
}

void LossBeat::OnDestroy() {
  // The scene going away mid-beat must not leave the next one in slow motion.
  if (playing_ && engine::Time::TimeScale() == slowScale_) engine::Time::SetTimeScale(1);
  playing_ = false;
}

}  // namespace game
