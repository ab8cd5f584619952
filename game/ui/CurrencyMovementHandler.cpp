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

namespace game {

void CurrencyMovementHandler::OnCreate() {
  instance_ = this;
  camera_ = engine::Camera::Main();
  if (auto* area = keyArea.Get()) targetPosition_ = area->GetTransform().Position();
  auto make = [this](const engine::Prefab& prefab, Queue& queue) {
    engine::SceneObject& copy = engine::Instantiate(prefab, &GetTransform(), false);
    queue.emplace_back(&copy);
  };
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
  return engine::tweens::Move(copy->GetTransform(), to, duration)
      .WithEase(easeType)
      .OnComplete([weak, &queue, onLanded = std::move(onLanded)] {
        engine::SceneObject* landed = weak.Get();
        if (!landed) return;
        landed->SetActive(false);
        queue.push_back(weak);
        onLanded();
      });
}

void CurrencyMovementHandler::AddCoins(const engine::Vec3& collectedCoinPosition, int amount,
                                       std::function<void()> onLanded) {
  for (int i = 0; i < amount; ++i) {
    if (coinsQueue_.empty()) continue;
    if (auto* audio = AudioManager::Instance()) audio->PlayCoinClip();
    std::erase_if(coinFlights_, [](const engine::Tween& t) { return !t.IsActive(); });
    engine::Tween flight = Fly(coinsQueue_, collectedCoinPosition, currencyText.Get(), [onLanded] {
      CoinReward::Instance().IncreaseCurrentLevelReward(1);
      if (onLanded) onLanded();
    });
    if (flight.IsActive()) coinFlights_.push_back(flight);
  }
}

void CurrencyMovementHandler::LandCoinsInFlight() {
  const std::vector<engine::Tween> flights = std::move(coinFlights_);
  coinFlights_.clear();
  for (engine::Tween flight : flights) flight.Kill(true);
}

size_t CurrencyMovementHandler::CoinsInFlight() const {
  return static_cast<size_t>(std::count_if(coinFlights_.begin(), coinFlights_.end(),
                                           [](const engine::Tween& t) { return t.IsActive(); }));
}

void CurrencyMovementHandler::AddKey(const engine::Vec3& collectedCoinPosition) {
  Fly(keysQueue_, collectedCoinPosition, keyArea.Get(), [this] {
    if (auto* keys = KeyDataHandler::Instance()) keys->AddKey(1);
    if (onKeyLanded) onKeyLanded->Raise();
  });
}

}  // namespace game
