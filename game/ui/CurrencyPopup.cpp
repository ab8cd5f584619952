#include "game/ui/CurrencyPopup.h"

#include "engine/core/Saturating.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Currency.h"
#include "game/economy/CoinReward.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

void CurrencyPopup::OnCreate() {
  auto read = [this] {
    const int balance = currency ? currency->CurrentCurrency() : 0;
    return engine::SaturatingAdd(balance, CoinReward::Instance().UnpaidLevelReward());
  };
  Refresh(read(), false);
  // Sampled after the frame's tweens, so a coin that lands shows in that very frame.
  engine::streams::EveryLateUpdate()
      .Subscribe([this, read](const int64_t&) {
        const int now = read();
        if (now != target_) Refresh(now, true);
      })
      .AddTo(*this);
}

void CurrencyPopup::Refresh(int target, bool count) {
  const int from = shown_;
  target_ = target;
  count_.Kill();
  const bool rising = target > from;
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
}

void CurrencyPopup::SetShown(int shown) {
  shown_ = shown;
  if (auto* label = currencyText.Get()) label->SetText(std::to_string(shown));
}

void CurrencyPopup::Pop() {
  engine::RectTransform* target = popTarget.Get();
  if (!target || pop_.IsActive()) return;  // a stream of coins keeps one pop going rather than restarting it
  target->GetTransform().SetLocalScale({1, 1, 1});
  pop_ = engine::tweens::PunchScale(target->GetTransform(), {0.18f, 0.18f, 0.18f}, 0.25f, 5, 1);
}

}  // namespace game
