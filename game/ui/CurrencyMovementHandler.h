#pragma once
// Collected coins and keys fly on the screen overlay from where they were
// picked up on the road to the coin counter or the key area. A coin counts
// for the run when it lands, a key when its flight ends. Copies are made
// once; a pickup finding no idle copy neither flies nor counts.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class CurrencyMovementHandler : public engine::Component {
 public:
  static CurrencyMovementHandler* Instance() { return instance_.Get(); }

  // ---- designer-set ----
  engine::Prefab animatedCoinTemplate;
  engine::Prefab animatedKeyTemplate;
  engine::Weak<engine::RectTransform> currencyText;  // where coins land
  engine::Weak<engine::RectTransform> keyArea;       // where keys land
  int maxCoins = 100;
  float minAnimDuration = 0.65f;
  float maxAnimDuration = 0.65f;
  engine::Ease easeType = engine::Ease::InBack;
  float spread = 50;  // screen units around the pickup point
  // Raised as each key lands and is counted.
  EventArchitecture::GameEventBase* onKeyLanded = nullptr;

  // `amount` coins from the world point to the coin counter; `onLanded` runs
  // as each one lands and counts.
  void AddCoins(const engine::Vec3& collectedCoinPosition, int amount, std::function<void()> onLanded = {});
  // One key from the world point to the key area.
  void AddKey(const engine::Vec3& collectedCoinPosition);
  // Ends every coin flight at once, counting each coin as landed: the level
  // is won and its reward must hold every coin already on its way.
  void LandCoinsInFlight();
  size_t CoinsInFlight() const;

  size_t IdleCoins() const { return coinsQueue_.size(); }
  size_t IdleKeys() const { return keysQueue_.size(); }

  void OnCreate() override;
  std::string TypeName() const override { return "CurrencyMovementHandler"; }

 private:
  using Queue = std::deque<engine::Weak<engine::SceneObject>>;
  engine::Tween Fly(Queue& queue, const engine::Vec3& from, const engine::RectTransform* target,
                   std::function<void()> onLanded);

  static inline engine::Weak<CurrencyMovementHandler> instance_;
  Queue coinsQueue_;
  Queue keysQueue_;
  std::vector<engine::Tween> coinFlights_;
  engine::Vec3 targetPosition_{0, 0, 0};
  engine::Weak<engine::Camera> camera_;
};

}  // namespace game
