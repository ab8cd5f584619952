/*
 * Counts real time from the win and opens the success screen once the celebration is over and the
 * coins have been still for a beat, or at the longest wait.
 */
#include "game/ui/WinCardTiming.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/events/GameEventBase.h"
#include "game/ui/CurrencyMovementHandler.h"
#include "game/ui/CurrencyPopup.h"

namespace game {

void WinCardTiming::OnCreate() {
  if (!onGameWon) return;
  onGameWon->Subscribe([this] {
    waiting_ = true;
    since_ = settledFor_ = 0;
  }).AddTo(*this);
}

// A missing flight handler or counter counts as settled.
bool WinCardTiming::Settled() const {
  const CurrencyMovementHandler* f = flights.Get();
  const CurrencyPopup* c = counter.Get();
  return (!f || f->CoinsInFlight() == 0) && (!c || c->Shown() == c->Target());
}

void WinCardTiming::OnUpdate() {
  if (!waiting_) return;
  // Real time: the wait is the player's, whatever the game's time scale.
  const double dt = engine::Time::UnscaledDeltaTime();
  since_ += dt;
  // The quiet must be unbroken: a coin launched after 0.9 s of it puts the count back to 0.
  settledFor_ = Settled() ? settledFor_ + dt : 0;
  if ((since_ >= celebrationSeconds && settledFor_ >= kBeatSeconds) || since_ >= kLongestSeconds) Show();
}

void WinCardTiming::Show() {
  waiting_ = false;
  // Coins land before the screen opens, so its reward includes them.
  if (auto* f = flights.Get()) f->LandCoinsInFlight();
  if (auto* o = successScreen.Get()) o->SetActive(true);
}

}  // namespace game
