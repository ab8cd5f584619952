#include "game/finish/CoinReward.h"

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
    if (auto* b = continueButton.Get())
      b->OnClick()
          .Subscribe([this] {
            if (currency) currency->AddCurrency(currentLevelReward_);
          })
          .AddTo(*this);
  }

  if (auto* needle = indicator.Get()) {
    indicatorTween.Kill();
    needle->GetTransform().SetLocalRotation(engine::kIdentity);
    indicatorTween = engine::tweens::LocalRotate(needle->GetTransform(), {0, 0, kSwing}, 1)
                         .WithEase(engine::Ease::Linear)
                         .WithLoops(-1, engine::LoopType::Yoyo);
  }

  if (auto* label = defaultRewardTextField.Get()) label->SetText(std::to_string(currentLevelReward_));

  if (adRewardTextField) {
    engine::Weak<engine::Label> field = adRewardTextField;
    engine::streams::EveryValueChanged<std::string>([field] {
      const engine::Label* l = field.Get();
      return l ? l->Text() : std::string{};
    })
        .Subscribe([](const std::string&) {
          if (auto* haptic = HapticController::Instance()) haptic->SoftImpact();
        })
        .AddToActivePeriod(*this);
  }
}

void CoinReward::OnDeactivate() { indicatorTween.Kill(); }

void CoinReward::UpdateText() {
  engine::SceneObject* needle = indicator.Get();
  engine::Label* field = adRewardTextField.Get();
  if (!needle || !field) return;
  // Euler angles read back in [0, 360): the swing reads (-140, 0], and exactly 0 reads -360.
  const float a = needle->GetTransform().LocalEulerAngles().z - 360.0f;
  if (auto multiplier = MultiplierAt(a))
    field->SetText(std::to_string(engine::SaturatingMul(currentLevelReward_, *multiplier)));
}

void CoinReward::OnClickRewardButton() {
  if (hasClickedGet_) return;
  hasClickedGet_ = true;
  indicatorTween.Kill();
  if (auto* b = rewardButton.Get()) b->SetInteractable(false);  // spent, whether or not a video comes
  adReward_ = 0;
  if (const auto* field = adRewardTextField.Get()) {
    const std::string& text = field->Text();
    std::from_chars(text.data(), text.data() + text.size(), adReward_);
  }
  engine::Weak<CoinReward> self(this);
  if (auto* ads = AdsHandler::Instance()) ads->ShowRewardedVideo([self] {
      if (CoinReward* reward = self.Get()) reward->RewardSuccess();
    });
}

void CoinReward::RewardSuccess() {
  // Moving on and paying are saved as one: a kill between them must neither
  // pay a level twice nor lose its reward.
  engine::Preferences::Transaction save;
  onRewardSuccess.Invoke();
  if (currency) currency->AddCurrency(adReward_);
}

}  // namespace game
