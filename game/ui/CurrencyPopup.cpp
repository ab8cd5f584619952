/*
 * Each frame, once the tweens have run, the balance plus the run's unpaid coins is compared with
 * the previous frame's sum. A large rise that did not come through the run counter is handed to
 * the payout flights, and the coins they still hold are taken off the target. Refresh then sets
 * the number or counts to it, with a pop on a rise and a falling label on a drop. The balance and
 * the run reward are polled, so changes within one frame show as a single net step.
 */
#include "game/ui/CurrencyPopup.h"

#include "engine/core/Saturating.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Currency.h"
#include "game/economy/CoinReward.h"
#include "game/ui/PayoutFlights.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

void CurrencyPopup::OnCreate() {
  auto unpaid = [] { return CoinReward::Instance().UnpaidLevelReward(); };
  auto balance = [this] { return currency ? currency->CurrentCurrency() : 0; };
  lastUnpaid_ = unpaid();
  meant_ = engine::SaturatingAdd(balance(), lastUnpaid_);
  // The opening number appears without count, pop or drop: a balance of 500 does not climb from 0.
  Refresh(meant_, false);
  // Payouts fly from the last press: the button or chest that paid them.
  if (auto* input = engine::Runtime::Current().Find<engine::Input>())
    input->FingerDown().Subscribe([this](const engine::Finger& f) { lastPress_ = f.position; }).AddTo(*this);
  // Sampled after the frame's tweens, so a coin that lands shows in that very frame.
  engine::streams::EveryLateUpdate()
      .Subscribe([this, unpaid, balance](const int64_t&) {
        const int runCoins = unpaid();
        const int meant = engine::SaturatingAdd(balance(), runCoins);
        // A rise that the run's counter did not bring is a payout: its coins fly in.
        PayoutFlights* flights = payouts.Get();
        // When 30 unpaid coins move into a balance of 200, the sum stays 230 and nothing flies. A
        // rise of 50 with the unpaid count unchanged flies as 50. This runs before Held() is read,
        // so coins taken on now can already be left out of this frame's target.
        if (flights && meant - meant_ > kInstantStep && runCoins <= lastUnpaid_) flights->Fly(PayoutStart(), meant - meant_);
        meant_ = meant;
        lastUnpaid_ = runCoins;
        // The target also moves while the sum stands still, as held coins land. That is why it is
        // compared with target_ and not with meant_.
        const int now = meant - (flights ? flights->Held() : 0);
        if (now != target_) Refresh(now, true);
      })
      .AddTo(*this);
}

engine::Vec2 CurrencyPopup::PayoutStart() const {
  // A negative x means nothing has been pressed yet; coins then start from the middle of the
  // screen.
  if (lastPress_.x >= 0) return lastPress_;
  return {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.5f};
}

void CurrencyPopup::Refresh(int target, bool count) {
  // Starts from the number on screen, not the old target: a count from 0 to 100 caught at 40 by a
  // new target of 150 goes on from 40 to 150.
  const int from = shown_;
  target_ = target;
  count_.Kill();
  const bool rising = target > from;
  // Widened before subtracting, so the difference of two ints cannot overflow.
  const long long step = static_cast<long long>(target) - from;
  if (!count || std::llabs(step) <= kInstantStep) {
    SetShown(target);
  } else {
    engine::Weak<CurrencyPopup> self(this);
    count_ = engine::tweens::Float(static_cast<float>(from), static_cast<float>(target), kCountSeconds,
                                   [self](float v) {
                                     if (CurrencyPopup* p = self.Get()) p->SetShown(static_cast<int>(std::lround(v)));
                                   })
                 .WithEase(engine::Ease::OutCubic)
                 // Floats lose the last digits of large balances: end on the exact number.
                 .OnComplete([self, target] {
                   if (CurrencyPopup* p = self.Get()) p->SetShown(target);
                 })
                 .BoundTo(*this);
  }
  if (count && rising) Pop();
  if (count && target < from) ShowDrop(from - target);
}

void CurrencyPopup::SetShown(int shown) {
  shown_ = shown;
  if (auto* label = currencyText.Get()) label->SetText(std::to_string(shown));
}

void CurrencyPopup::ShowDrop(int coins) {
  engine::Label* label = dropText.Get();
  if (!label) return;
  engine::RectTransform* rect = label->GetRectTransform();
  // Remembered once, at the first drop. A later drop can begin while the label has drifted, and
  // reading its position then would shift the resting place each time.
  if (rect && !dropRest_) dropRest_ = rect->AnchoredPosition();
  label->SetText("-" + std::to_string(coins));
  engine::Color opaque = label->GetColor();
  opaque.a = 1;
  label->SetColor(opaque);
  if (rect) rect->SetAnchoredPosition(*dropRest_);
  label->Owner().SetActive(true);
  // The old fall must end before the new one starts, or both would write the label's colour and
  // position.
  drop_.Kill();
  engine::Weak<engine::Label> weak = label;
  const engine::Vec2 rest = dropRest_.value_or(engine::Vec2{0, 0});
  // Real time: it falls away at the same pace during the slowed beat of a loss.
  drop_ = engine::tweens::Float(0, 1, kDropSeconds,
                                [weak, rest](float t) {
                                  engine::Label* l = weak.Get();
                                  if (!l) return;
                                  engine::Color c = l->GetColor();
                                  // Opaque for the first half, then fading evenly: t = 0.75 gives
                                  // 0.5, t = 1 gives 0.
                                  c.a = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
                                  l->SetColor(c);
                                  if (auto* r = l->GetRectTransform()) r->SetAnchoredPosition(rest + kDropDrift * t);
                                })
              .WithUpdate(engine::TweenUpdate::Unscaled)
              .OnComplete([weak] {
                if (engine::Label* l = weak.Get()) l->Owner().SetActive(false);
              })
              .BoundTo(*this);
}

void CurrencyPopup::Pop() {
  engine::RectTransform* target = popTarget.Get();
  if (!target || pop_.IsActive()) return;  // a stream of coins keeps one pop going rather than restarting it
  target->GetTransform().SetLocalScale({1, 1, 1});
  pop_ = engine::tweens::PunchScale(target->GetTransform(), {0.18f, 0.18f, 0.18f}, 0.25f, 5, 1);
}

}  // namespace game
