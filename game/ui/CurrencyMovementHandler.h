#pragma once
// Collected coins and keys fly on the screen overlay from where they were
// picked up on the road to the coin counter or the key area. A coin counts
// for the run when it lands, a key when its flight ends.
//
// Every coin asked for counts: the flights are the picture of a payment, not
// the payment. A payment flies as a few coins sharing its amount, and when
// every copy is already in the air its coins ride on the flight that lands
// last, which grows with its load. Copies are made once; a key finding no
// idle copy neither flies nor counts.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <functional>
#include <memory>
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
  // A payment flies as one coin for every kCoinsPerFlight (a gem's single
  // coin, a converted battery's ten as one), up to kMaxFlightsPerPayment:
  // a big one flies as bigger coins.
  static constexpr int kCoinsPerFlight = 10;
  static constexpr int kMaxFlightsPerPayment = 6;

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

  // Told the coins the run's counter took as a flight of the payment lands
  // (none once the counter has closed).
  using Landed = std::function<void(int coins)>;
  // `amount` coins from the world point to the coin counter.
  void AddCoins(const engine::Vec3& collectedCoinPosition, int amount, Landed onLanded = {});
  // One key from the world point to the key area.
  void AddKey(const engine::Vec3& collectedCoinPosition);
  // Ends every coin flight at once, counting each coin as landed: the level
  // is won and its reward must hold every coin already on its way.
  void LandCoinsInFlight();
  // Coins on their way to the counter, not yet counted.
  int CoinsInFlight() const;

  size_t IdleCoins() const { return coinsQueue_.size(); }
  size_t IdleKeys() const { return keysQueue_.size(); }

  void OnCreate() override;
  std::string TypeName() const override { return "CurrencyMovementHandler"; }

 private:
  using Queue = std::deque<engine::Weak<engine::SceneObject>>;
  struct Parcel {
    int coins = 0;
    Landed onLanded;
  };
  // One copy in the air and the coins it carries, of one payment or more.
  struct CoinFlight {
    engine::Tween tween;
    engine::Weak<engine::SceneObject> copy;
    std::vector<Parcel> parcels;
    int coins = 0;
  };

  engine::Tween Fly(Queue& queue, const engine::Vec3& from, const engine::RectTransform* target,
                    std::function<void()> onLanded);
  // Starts one coin carrying `coins`, or returns false with no idle copy.
  bool FlyCoin(const engine::Vec3& from, int coins, const Landed& onLanded);
  // Loads `coins` onto the flight that lands last; false when none is in the air.
  bool RideOnLastFlight(int coins, const Landed& onLanded);
  static void Count(const std::vector<Parcel>& parcels);
  static void ShowLoad(CoinFlight& flight);

  static inline engine::Weak<CurrencyMovementHandler> instance_;
  Queue coinsQueue_;
  Queue keysQueue_;
  std::vector<std::shared_ptr<CoinFlight>> coinFlights_;  // in the order they started
  engine::Vec3 targetPosition_{0, 0, 0};
  engine::Weak<engine::Camera> camera_;
};

}  // namespace game
