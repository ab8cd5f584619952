/*
 * Keeps a fixed pool of coin copies and sends some of them to the target for each payment. Fly
 * takes copies from the front of idle_, adds the payment to held_ and stores the movement tweens
 * in flights_. Each landing lowers held_ by its share and returns its copy to the pool, so
 * overlapping payments draw on the same copies.
 */
#include "game/ui/PayoutFlights.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/AudioManager.h"

#include <algorithm>

namespace game {

void PayoutFlights::OnCreate() {
  for (int i = 0; i < kMaxCoins; ++i) idle_.emplace_back(&engine::Instantiate(coinTemplate, &GetTransform(), false));
}

// The list is moved out first, so nothing set off by a landing can change the vector being walked.
void PayoutFlights::OnDeactivate() {
  const std::vector<engine::Tween> flights = std::move(flights_);
  flights_.clear();
  for (engine::Tween flight : flights) flight.Kill(true);
  held_ = 0;
}

// Finished tweens stay in flights_ until the next Fly, so only the active ones count.
size_t PayoutFlights::FlightsInAir() const {
  return static_cast<size_t>(
      std::count_if(flights_.begin(), flights_.end(), [](const engine::Tween& t) { return t.IsActive(); }));
}

void PayoutFlights::Fly(engine::Vec2 from, int amount) {
  if (amount <= 0) return;
  std::erase_if(flights_, [](const engine::Tween& t) { return !t.IsActive(); });
  // Destroyed copies go first, so the pool's size below counts only coins that can fly.
  std::erase_if(idle_, [](const engine::Weak<engine::SceneObject>& o) { return !o; });
  // A payment of 200 gives 20, clamped to 14 coins: thirteen carry 14 and the last 18. A payment
  // of 4 is raised to 6, then cut to 4, so no coin carries nothing.
  const int coins = std::min({std::clamp(amount / 10, kMinCoins, kMaxCoins), amount, static_cast<int>(idle_.size())});
  if (coins <= 0) return;  // every copy is flying: the counter shows the payment at once
  held_ += amount;
  const engine::RectTransform* to = target.Get();
  auto& random = engine::Random::Global();
  for (int i = 0; i < coins; ++i) {
    // Each coin carries its share; the last the remainder, so the shares add up to the payment.
    const int share = amount / coins + (i == coins - 1 ? amount % coins : 0);
    engine::Weak<engine::SceneObject> copy = idle_.front();
    idle_.pop_front();
    engine::Transform& t = copy.Get()->GetTransform();
    t.SetPosition({from.x + random.Range(-spread, spread), from.y + random.Range(-spread, spread), 0});
    t.SetLocalScale(engine::Vec3{0.0f});
    copy.Get()->SetActive(true);
    const float delay = kStagger * static_cast<float>(i);
    // Without a target the coin ends where it started, but still lands and releases its share.
    const engine::Vec3 end = to ? to->GetTransform().Position() : t.Position();
    engine::tweens::Scale(t, 1.0f, 0.15f).WithDelay(delay).WithUpdate(engine::TweenUpdate::Unscaled).BoundTo(*this);
    flights_.push_back(engine::tweens::Move(t, end, kFlightSeconds)
                           .WithDelay(delay + 0.1f)
                           .WithEase(engine::Ease::InBack)
                           .WithUpdate(engine::TweenUpdate::Unscaled)
                           .OnComplete([this, copy, share] {
                             // Comes before the check on the copy, so a destroyed coin still
                             // releases its share.
                             held_ = std::max(0, held_ - share);
                             if (auto* audio = AudioManager::Instance()) audio->PlayCoinClip();
                             if (engine::SceneObject* o = copy.Get()) {
                               o->SetActive(false);
                               idle_.push_back(copy);
                             }
                           })
                           .BoundTo(*this));
  }
}

}  // namespace game
