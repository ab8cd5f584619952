#include "game/ui/CurrencyPopup.h"

#include "engine/core/Saturating.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/ui/Label.h"
#include "game/economy/Currency.h"
#include "game/finish/CoinReward.h"

#include <memory>
#include <string>
#include <utility>

namespace game {

void CurrencyPopup::OnCreate() {
  auto read = [this] {
    return std::pair{currency ? currency->CurrentCurrency() : 0, CoinReward::Instance().CurrentLevelReward()};
  };
  auto last = std::make_shared<std::pair<int, int>>(read());
  Refresh(last->first, last->second);
  // Sampled after the frame's tweens, so a coin that lands shows in that very frame.
  engine::streams::EveryLateUpdate()
      .Subscribe([this, read, last](const int64_t&) {
        const auto now = read();
        if (now == *last) return;
        *last = now;
        Refresh(now.first, now.second);
      })
      .AddTo(*this);
}

void CurrencyPopup::Refresh(int balance, int runCoins) {
  if (auto* label = currencyText.Get()) label->SetText(std::to_string(engine::SaturatingAdd(balance, runCoins)));
}

}  // namespace game
