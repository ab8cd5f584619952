#pragma once
// The coins earned in the current level (paid out when it is won) and the
// reward panel that pays them: the continue button pays the count, the reward
// button a multiple of it chosen by a needle swinging over zones (x2, x5,
// x3, x2), paid once a rewarded video has ended.
#include "engine/core/Saturating.h"
#include "engine/core/Weak.h"
#include "engine/tween/Tween.h"
#include "framework/events/CallbackList.h"
#include "framework/events/Singleton.h"

#include <optional>

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class Currency;

class CoinReward : public EventArchitecture::Singleton<CoinReward> {
 public:
  // The needle swings from 0 down to this many degrees and back.
  static constexpr float kSwing = -140;

  // ---- designer-set ----
  // Zone boundaries in degrees: 0 > blueArea > yellowArea > orangeArea > kSwing.
  int blueArea = -35;
  int yellowArea = -70;
  int orangeArea = -100;
  engine::Weak<engine::Button> rewardButton;
  // Shows the multiplied reward; its text is also what the video pays.
  engine::Weak<engine::Label> adRewardTextField;
  engine::Weak<engine::Label> defaultRewardTextField;
  // Turned about its local z axis.
  engine::Weak<engine::SceneObject> indicator;
  EventArchitecture::CallbackList<> onRewardSuccess;
  Currency* currency = nullptr;
  engine::Weak<engine::Button> continueButton;

  engine::Tween indicatorTween;

  // ---- the run's coin counter ----
  int CurrentLevelReward() const { return currentLevelReward_; }
  void IncreaseCurrentLevelReward(int amount) {
    currentLevelReward_ = engine::SaturatingAdd(currentLevelReward_, amount);
  }
  void ResetCurrentLevelReward() { currentLevelReward_ = 0; }

  bool HasClickedGet() const { return hasClickedGet_; }
  int AdReward() const { return adReward_; }

  // The multiplier for needle angle `a` (degrees, see UpdateText), or none on
  // a boundary and outside the swing.
  std::optional<int> MultiplierAt(float a) const;

  void OnActivate() override;
  void OnUpdate() override { UpdateText(); }
  void OnDeactivate() override;

 private:
  void UpdateText();
  void OnClickRewardButton();
  void RewardSuccess();

  bool subscribed_ = false;
  bool hasClickedGet_ = false;
  int adReward_ = 0;
  int currentLevelReward_ = 0;
};

}  // namespace game
