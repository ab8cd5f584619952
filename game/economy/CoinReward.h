#pragma once
// The coins earned in the current level (paid out when it is won) and the
// reward panel that pays them: the continue button pays the count, the reward
// button a multiple of it chosen by a needle swinging over zones (x2, x5,
// x3, x2), paid once a rewarded video has ended.
//
// The counter closes when the panel opens at the win: the amount the panel
// shows, the amounts its buttons offer and what they pay are one number from
// then on. The panel counts that number up from 0 as it opens; pressing a
// button first finishes the count, so a press pays what is shown.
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

  // Seconds the panel takes to count its amount up.
  static constexpr float kCountSeconds = 0.8f;

  // ---- the run's coin counter ----
  int CurrentLevelReward() const { return currentLevelReward_; }
  // Ignored once the counter is closed; returns what the counter took.
  int IncreaseCurrentLevelReward(int amount) {
    if (closed_) return 0;
    const int before = currentLevelReward_;
    currentLevelReward_ = engine::SaturatingAdd(currentLevelReward_, amount);
    return currentLevelReward_ - before;
  }
  // A new run: an open counter at 0.
  void ResetCurrentLevelReward() {
    currentLevelReward_ = 0;
    closed_ = forfeited_ = paid_ = false;
    paidReward_ = 0;
  }
  // The level is over: the count stands as the level's reward.
  void CloseCurrentLevelReward() { closed_ = true; }
  // The run was lost: its coins are not paid.
  void ForfeitCurrentLevelReward() { closed_ = forfeited_ = true; }
  bool IsClosed() const { return closed_; }
  // Coins of this run still to go into the balance: the counter, until the
  // level has paid or the run was lost.
  int UnpaidLevelReward() const { return paid_ || forfeited_ ? 0 : currentLevelReward_; }
  // What a button paid into the balance: the count, or the video's multiple of
  // it (set as the video's reward starts paying); 0 until one has.
  int PaidReward() const { return paidReward_; }

  // ---- the panel's count ----
  // The amount the panel shows now: counting up to the reward while the
  // panel opens, the reward itself otherwise.
  int ShownReward() const { return counting_ ? shownReward_ : currentLevelReward_; }
  // Ends the count at the reward at once.
  void FinishCount();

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
  void OnClickContinueButton();
  void RewardSuccess();
  void ShowCount(int shown);

  bool subscribed_ = false;
  bool hasClickedGet_ = false;
  int adReward_ = 0;
  int currentLevelReward_ = 0;
  bool closed_ = false;
  bool forfeited_ = false;
  bool paid_ = false;
  int paidReward_ = 0;
  int shownReward_ = 0;
  bool counting_ = false;
  std::optional<int> multiplier_;  // of the zone the needle was last seen in
  engine::Tween countTween_;
};

}  // namespace game
