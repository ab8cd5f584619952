/*
 * Keeps the tally of a finish: batteries spent and coins paid. Event channels and a watch on the
 * chain's length feed coins_ and banked_, and OnUpdate walks shownBanked_ up to banked_ so that
 * the number counts instead of jumping. No battery is banked until a finish channel sets showing_
 * through Reached. At a bulb finish, conversions also light the bulb pairs.
 */
#include "game/finish/FinishPayoff.h"

#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/events/GameEventBase.h"
#include "framework/events/TypedGameEvents.h"
#include "game/battery/BulbGroup.h"
#include "game/finish/BulbFinish.h"

#include <algorithm>
#include <string>

namespace game {

void FinishPayoff::OnCreate() {
  auto on = [this](EventArchitecture::GameEventBase* channel, std::function<void()> f) {
    if (channel) channel->Subscribe(std::move(f)).AddTo(*this);
  };
  on(onReachedFinish, [this] { Reached(false); });
  on(onReachedBulbFinish, [this] { Reached(true); });
  on(onReachedMobFinish, [this] { Reached(false); });
  on(onReachedFortuneFinish, [this] { Reached(false); });
  on(onSpawnedExtraBatteries, [this] { ExtraBatteries(); });
  on(onGameWon, [this] { Won(); });
  on(onGameLost, [this] {
    showing_ = false;
    if (auto* t = tally.Get()) t->SetActive(false);
  });
  if (onFinishBonus) onFinishBonus->Subscribe([this](const int& coins) { Paid(coins); }).AddTo(*this);
  engine::streams::EveryValueChanged<int>([this] { return batteryCount ? batteryCount() : 0; })
      .Subscribe([this](const int& n) { CountChain(n); })
      .AddTo(*this);
  if (auto* t = tally.Get()) t->SetActive(false);
  if (auto* c = callout.Get()) c->SetActive(false);
}

void FinishPayoff::Reached(bool bulbs) {
  if (showing_) return;
  showing_ = true;
  // Without bulbs the coin row waits for the first payment; Paid switches it on.
  if (auto* row = coinRow.Get()) row->SetActive(bulbs || coins_ > 0);
  Show();
  if (bulbs) LightBulbs();
}

void FinishPayoff::LightBulbs() {
  BulbFinish* finish = findBulbFinish ? findBulbFinish() : nullptr;
  if (!finish) return;
  // The bulbs light from the line towards the converter, one pair per battery converted.
  std::vector<BulbGroup*> groups = finish->Owner().GetComponentsInChildren<BulbGroup>(true);
  engine::Transform& line = finish->GetTransform();
  // Sorted by depth in the finish's own space, so the order holds whichever way the road is
  // turned.
  std::sort(groups.begin(), groups.end(), [&line](const BulbGroup* a, const BulbGroup* b) {
    return line.InverseTransformPoint(a->GetTransform().Position()).z <
           line.InverseTransformPoint(b->GetTransform().Position()).z;
  });
  unlit_.assign(groups.begin(), groups.end());
  finish->Converted().Subscribe([this](const engine::Vec3&) { ConvertedAt(); }).AddTo(*this);
}

// Banks drops alone, and only once the finish is reached: 12 to 10 before it counts nothing, 10 to
// 7 after it banks 3, and a rise to 22 adds nothing. lastCount_ is kept up to date throughout, so
// the first drop at the finish is measured from the right length.
void FinishPayoff::CountChain(int count) {
  // Batteries leave the chain at the finish once it is reached.
  if (showing_ && lastCount_ > count) banked_ += lastCount_ - count;
  lastCount_ = count;
}

void FinishPayoff::Paid(int coins) {
  if (coins <= 0) return;
  coins_ += coins;
  if (auto* row = coinRow.Get(); row && !row->ActiveSelf()) row->SetActive(true);
  Show();
  Pop(coinText.Get(), coinPop_);
  // Raises the running total, not this payment.
  if (onFinishTally) onFinishTally->Raise(coins_);
}

void FinishPayoff::ConvertedAt() {
  // Skips groups that are gone or already lit, so a conversion lights the next dark pair if one
  // remains.
  while (!unlit_.empty()) {
    BulbGroup* next = unlit_.front().Get();
    unlit_.erase(unlit_.begin());
    if (next && !next->IsTurnedOn()) {
      next->TurnOn();
      break;
    }
  }
}

void FinishPayoff::ExtraBatteries() {
  engine::SceneObject* c = callout.Get();
  if (!c) return;
  c->SetActive(false);
  c->SetActive(true);  // its entrance plays again
  engine::Weak<engine::SceneObject> weak = c;
  // Animates nothing and serves as a timer; unscaled, it also runs out while the game's time is
  // stopped.
  engine::tweens::Float(0, 1, 1.4f, [](float) {})
      .WithUpdate(engine::TweenUpdate::Unscaled)
      .BoundTo(*this)
      .OnComplete([weak] {
        if (auto* o = weak.Get()) o->SetActive(false);
      });
}

// Reads the chain directly, in case its last change has not been reported yet. CountChain stores
// the count, so the later report banks nothing twice.
void FinishPayoff::Won() {
  // The win screen comes up now: the tally shows its final numbers under it.
  if (batteryCount) CountChain(batteryCount());
  shownBanked_ = banked_;
  Show();
}

void FinishPayoff::OnUpdate() {
  if (!showing_ || shownBanked_ >= banked_) return;
  const int queued = banked_ - shownBanked_;
  // Real time: the count goes on while the run stands still for the extra-battery offer.
  owed_ += engine::Time::UnscaledDeltaTime() * std::max(kCountPerSecond, static_cast<float>(queued) / kCatchUpSeconds);
  bool changed = false;
  // Whole batteries are taken from owed_ and the fraction is carried over: 1.3 shows one more and
  // keeps 0.3 for the next frame.
  while (owed_ >= 1 && shownBanked_ < banked_) {
    owed_ -= 1;
    ++shownBanked_;
    changed = true;
  }
  if (shownBanked_ >= banked_) owed_ = 0;
  if (!changed) return;
  Show();
  Pop(batteryText.Get(), batteryPop_);
}

void FinishPayoff::Show() {
  if (auto* t = tally.Get(); t && showing_ && !t->ActiveSelf()) t->SetActive(true);
  if (auto* l = batteryText.Get()) l->SetText("x" + std::to_string(shownBanked_));
  if (auto* l = coinText.Get()) l->SetText("+" + std::to_string(coins_));
}

void FinishPayoff::Pop(engine::Label* label, engine::Tween& pop) {
  // A pop still running is left to finish, so fast counting does not hold the label at the start
  // of its punch.
  if (!label || pop.IsActive()) return;
  engine::Transform& t = label->GetTransform();
  t.SetLocalScale({1, 1, 1});
  pop = engine::tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.18f, 3, 1);
}

}  // namespace game
