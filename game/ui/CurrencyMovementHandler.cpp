#include "game/ui/CurrencyMovementHandler.h"

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/KeyDataHandler.h"
#include "game/feedback/AudioManager.h"
#include "game/economy/CoinReward.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// A coin carrying more grows, up to this scale (at about 100 coins).
constexpr float kLargestLoad = 1.8f;
}  // namespace

void CurrencyMovementHandler::OnCreate() {
  instance_ = this;
  camera_ = engine::Camera::Main();
  if (auto* area = keyArea.Get()) targetPosition_ = area->GetTransform().Position();
  auto make = [this](const engine::Prefab& prefab, Queue& queue) {
    engine::SceneObject& copy = engine::Instantiate(prefab, &GetTransform(), false);
    queue.emplace_back(&copy);
  };
  // The pools do not grow later: one key copy and maxCoins coin copies bound how many can be in
  // the air at once.
  make(animatedKeyTemplate, keysQueue_);
  for (int i = 0; i < maxCoins; ++i) make(animatedCoinTemplate, coinsQueue_);
}

engine::Tween CurrencyMovementHandler::Fly(Queue& queue, const engine::Vec3& from, const engine::RectTransform* target,
                                           std::function<void()> onLanded) {
  // Copies destroyed with the scene around them are dropped on the way.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) return {};
  engine::SceneObject* copy = queue.front().Get();
  queue.pop_front();
  copy->SetActive(true);

  if (!camera_) camera_ = engine::Camera::Main();
  const engine::Vec3 s = camera_ ? camera_->WorldToScreenPoint(from) : from;
  auto& random = engine::Random::Global();
  copy->GetTransform().SetPosition({s.x + random.Range(-spread, spread), s.y + random.Range(-spread, spread), s.z});

  const float duration = random.Range(minAnimDuration, maxAnimDuration);
  const engine::Vec3 to = target ? target->GetTransform().Position() : copy->GetTransform().Position();
  engine::Weak<engine::SceneObject> weak(copy);
  // On the frame's real time: coins land while the run stands still (the extra-battery offer waits for them).
  return engine::tweens::Move(copy->GetTransform(), to, duration)
      .WithEase(easeType)
      .WithUpdate(engine::TweenUpdate::Unscaled)
      .OnComplete([weak, &queue, onLanded = std::move(onLanded)] {
        engine::SceneObject* landed = weak.Get();
        if (!landed) return;  // gone with its scene
        landed->SetActive(false);
        queue.push_back(weak);
        onLanded();
      });
}

void CurrencyMovementHandler::AddCoins(const engine::Vec3& collectedCoinPosition, int amount, Landed onLanded) {
  if (amount <= 0) return;
  std::erase_if(coinFlights_, [](const std::shared_ptr<CoinFlight>& f) { return !f->tween.IsActive(); });
  const int wanted = std::clamp((amount + kCoinsPerFlight - 1) / kCoinsPerFlight, 1, kMaxFlightsPerPayment);
  const int flights = std::min(wanted, static_cast<int>(coinsQueue_.size()));
  int left = amount;
  for (int i = 0; i < flights; ++i) {
    const int share = left / (flights - i);  // the later coins carry the remainder
    if (!FlyCoin(collectedCoinPosition, share, onLanded)) break;
    left -= share;
  }
  if (left <= 0 || RideOnLastFlight(left, onLanded)) return;
  // Nothing in the air to carry them (no copies at all): they count at once.
  Count({Parcel{left, std::move(onLanded)}});
}

bool CurrencyMovementHandler::FlyCoin(const engine::Vec3& from, int coins, const Landed& onLanded) {
  auto flight = std::make_shared<CoinFlight>();
  flight->parcels.push_back({coins, onLanded});
  flight->coins = coins;
  flight->copy = coinsQueue_.empty() ? engine::Weak<engine::SceneObject>{} : coinsQueue_.front();
  // The flight is kept alive by its own completion until it lands.
  flight->tween = Fly(coinsQueue_, from, currencyText.Get(), [held = flight] {
    std::vector<Parcel> parcels = std::move(held->parcels);
    held->parcels.clear();
    held->coins = 0;
    Count(parcels);
  });
  if (!flight->tween.IsActive()) return false;
  if (auto* audio = AudioManager::Instance()) audio->PlayCoinClip();
  ShowLoad(*flight);
  coinFlights_.push_back(std::move(flight));
  return true;
}

bool CurrencyMovementHandler::RideOnLastFlight(int coins, const Landed& onLanded) {
  // The newest flight lands last of those in the air (all flights last alike or
  // nearly), so the coins it takes on are not counted early.
  for (auto it = coinFlights_.rbegin(); it != coinFlights_.rend(); ++it) {
    CoinFlight& flight = **it;
    if (!flight.tween.IsActive()) continue;
    flight.parcels.push_back({coins, onLanded});
    flight.coins += coins;
    ShowLoad(flight);
    return true;
  }
  return false;
}

void CurrencyMovementHandler::Count(const std::vector<Parcel>& parcels) {
  for (const Parcel& p : parcels) {
    const int taken = CoinReward::Instance().IncreaseCurrentLevelReward(p.coins);
    if (p.onLanded) p.onLanded(taken);
  }
}

void CurrencyMovementHandler::ShowLoad(CoinFlight& flight) {
  engine::SceneObject* copy = flight.copy.Get();
  if (!copy) return;
  const float scale =
      std::min(kLargestLoad, 1.0f + 0.12f * std::log2(static_cast<float>(std::max(flight.coins, 1))));
  copy->GetTransform().SetLocalScale({scale, scale, 1});
}

void CurrencyMovementHandler::LandCoinsInFlight() {
  const auto flights = std::move(coinFlights_);
  coinFlights_.clear();
  for (const auto& flight : flights) flight->tween.Kill(true);
}

int CurrencyMovementHandler::CoinsInFlight() const {
  int coins = 0;
  for (const auto& f : coinFlights_)
    if (f->tween.IsActive()) coins += f->coins;
  return coins;
}

void CurrencyMovementHandler::AddKey(const engine::Vec3& collectedCoinPosition) {
  Fly(keysQueue_, collectedCoinPosition, keyArea.Get(), [this] {
    // The key is added before the event is raised, so listeners run after the count has changed.
    if (auto* keys = KeyDataHandler::Instance()) keys->AddKey(1);
    if (onKeyLanded) onKeyLanded->Raise();
  });
}

}  // namespace game
