#include "game/economy/CoinReward.h"

#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/Currency.h"
#include "game/feedback/HapticController.h"
#include "game/services/AdsHandler.h"

#include <charconv>
#include <cmath>
#include <string>

namespace game {

std::optional<int> CoinReward::MultiplierAt(float a) const {
  const auto blue = static_cast<float>(blueArea), yellow = static_cast<float>(yellowArea),
             orange = static_cast<float>(orangeArea);
  // Strict comparisons: exactly on a boundary no zone applies.
  if (blue < a && a < 0) return 2;
  if (yellow < a && a < blue) return 5;
  if (orange < a && a < yellow) return 3;
  if (kSwing < a && a < orange) return 2;
  return std::nullopt;
}

void CoinReward::OnActivate() {
  // The buttons are heard once for the component's life: a panel shown a
  // second time must not pay twice for one press.
  if (!subscribed_) {
    subscribed_ = true;
    if (auto* b = rewardButton.Get()) b->OnClick().Subscribe([this] { OnClickRewardButton(); }).AddTo(*this);
    if (auto* b = continueButton.Get()) b->OnClick().Subscribe([this] { OnClickContinueButton(); }).AddTo(*this);
  }
  // The panel opening closes the level's reward and counts it up. A counter
  // made on demand, with no panel to show, keeps counting coins.
  const bool panel = continueButton || rewardButton;
  if (panel) CloseCurrentLevelReward();

  if (auto* needle = indicator.Get()) {
    indicatorTween.Kill();
    needle->GetTransform().SetLocalRotation(engine::kIdentity);
    indicatorTween = engine::tweens::LocalRotate(needle->GetTransform(), {0, 0, kSwing}, 1)
                         .WithEase(engine::Ease::Linear)
                         .WithLoops(-1, engine::LoopType::Yoyo);
  }

  // The needle rests at the start of the first zone: the offer shows its
  // amount from the first frame rather than a placeholder.
  if (!multiplier_) multiplier_ = MultiplierAt(-1e-3f);
  countTween_.Kill();
  if (panel) {
    counting_ = true;
    ShowCount(0);
    engine::Weak<CoinReward> self(this);
    countTween_ = engine::tweens::Float(0, static_cast<float>(currentLevelReward_), kCountSeconds,
                                        [self](float v) {
                                          if (CoinReward* r = self.Get()) r->ShowCount(static_cast<int>(std::lround(v)));
                                        })
                      .WithEase(engine::Ease::OutCubic)
                      .OnComplete([self] {
                        if (CoinReward* r = self.Get()) r->FinishCount();
                      })
                      .BoundTo(*this);
  } else {
    ShowCount(currentLevelReward_);
  }

  if (adRewardTextField) {
    // The phone ticks as the needle crosses into a zone with another amount:
    // the amount the offer comes to, not the figure counting up to it.
    engine::streams::EveryValueChanged<int>([this] {
      return multiplier_ ? engine::SaturatingMul(currentLevelReward_, *multiplier_) : -1;
    })
        .Subscribe([](const int&) {
          if (auto* haptic = HapticController::Instance()) haptic->SoftImpact();
        })
        .AddToActivePeriod(*this);
  }
}

void CoinReward::OnDeactivate() {
  indicatorTween.Kill();
  FinishCount();
}

void CoinReward::FinishCount() {
  countTween_.Kill();
  counting_ = false;
  ShowCount(currentLevelReward_);
}

void CoinReward::ShowCount(int shown) {
  shownReward_ = shown;
  if (auto* label = defaultRewardTextField.Get()) label->SetText(std::to_string(shown));
  // Off a zone the multiplied amount follows the count at the last zone's rate.
  if (auto* field = adRewardTextField.Get(); field && multiplier_)
    field->SetText(std::to_string(engine::SaturatingMul(shown, *multiplier_)));
}

void CoinReward::UpdateText() {
  engine::SceneObject* needle = indicator.Get();
  engine::Label* field = adRewardTextField.Get();
  if (!needle || !field) return;
  // Euler angles read back in [0, 360): the swing reads (-140, 0], and exactly 0 reads -360.
  const float a = needle->GetTransform().LocalEulerAngles().z - 360.0f;
  if (auto multiplier = MultiplierAt(a)) {
    multiplier_ = multiplier;
    field->SetText(std::to_string(engine::SaturatingMul(shownReward_, *multiplier)));
  }
}

void CoinReward::OnClickRewardButton() {
  if (hasClickedGet_) return;
  hasClickedGet_ = true;
  indicatorTween.Kill();
  FinishCount();  // the press takes the whole reward, as the label then shows
  if (auto* b = rewardButton.Get()) b->SetInteractable(false);  // spent, whether or not a video comes
  adReward_ = 0;
  if (const auto* field = adRewardTextField.Get()) {
    const std::string& text = field->Text();
    std::from_chars(text.data(), text.data() + text.size(), adReward_);
  }
  engine::Weak<CoinReward> self(this);
  if (auto* ads = AdsHandler::Instance()) ads->ShowRewardedVideo([self] {
      if (CoinReward* reward = self.Get()) reward->RewardSuccess();
    }, RewardOffer{RewardOffer::Kind::Coins, adReward_});
}

void CoinReward::OnClickContinueButton() {
  if (paid_) return;  // a level pays once
  FinishCount();
  paid_ = true;
  paidReward_ = currentLevelReward_;
  if (currency) currency->AddCurrency(currentLevelReward_);
}

void CoinReward::RewardSuccess() {
  if (paid_) return;
  // Moving on and paying are saved as one: a kill between them must neither
  // pay a level twice nor lose its reward.
  engine::Preferences::Transaction save;
  paid_ = true;
  paidReward_ = adReward_;
  // Paid before the listeners move on: the leaderboard they open reads the lifetime total.
  if (currency) currency->AddCurrency(adReward_);
  onRewardSuccess.Invoke();
}

}  // namespace game
