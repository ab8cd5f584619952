#pragma once
// The win screen waits for the finish's payoff: the celebration, every coin
// on its way to the counter landed and the counter done counting, then a
// beat to see the total. Coins still flying when the longest wait is over
// land at once, so the reward holds every coin the level paid.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class CurrencyMovementHandler;
class CurrencyPopup;

class WinCardTiming : public engine::Component {
 public:
  static constexpr double kBeatSeconds = 1.0;
  // A payoff that never settles (a stream of late coins) still gets its screen.
  static constexpr double kLongestSeconds = 8.0;

  EventArchitecture::GameEventBase* onGameWon = nullptr;
  engine::Weak<CurrencyMovementHandler> flights;
  engine::Weak<CurrencyPopup> counter;
  engine::Weak<engine::SceneObject> successScreen;
  // The least time between the win and its screen: the finish's celebration.
  double celebrationSeconds = 0;

  bool IsWaiting() const { return waiting_; }

  void OnCreate() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "WinCardTiming"; }

 private:
  bool Settled() const;
  void Show();

  bool waiting_ = false;
  double since_ = 0, settledFor_ = 0;
};

}  // namespace game
