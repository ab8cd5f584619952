#pragma once
// Hands the active tuning values to code that holds no reference of its own.
#include "engine/scene/Component.h"

namespace game {

class GameConfigs;

class GameConfigsHandler : public engine::Component {
 public:
  static GameConfigsHandler* Instance() { return instance_.Get(); }
  GameConfigs* gameConfigs = nullptr;
  GameConfigs* GetGameConfigs() const { return gameConfigs; }

  void OnActivate() override { instance_ = this; }

 private:
  static inline engine::Weak<GameConfigsHandler> instance_;
};

}  // namespace game
