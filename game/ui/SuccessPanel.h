#pragma once
// The win screen: the level's coins (counting up with the reward panel's
// amounts), and after a short delay the continue button, which moves on (the
// bound list), shows an interstitial and fades out.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/CallbackList.h"

namespace engine {
class Button;
class Label;
class TweenAnimation;
}  // namespace engine

namespace game {

class SuccessPanel : public engine::Component {
 public:
  static constexpr double kButtonDelay = 2.0;

  engine::Weak<engine::Button> continueButton;
  EventArchitecture::CallbackList<> onClickContinueButton;
  engine::Weak<engine::Label> collectedCoinText;
  engine::Weak<engine::TweenAnimation> successFader;

  void OnClickContinueButton();

  void OnActivate() override;
  void OnLateUpdate() override { ShowReward(); }  // after the frame's tweens moved the count
  std::string TypeName() const override { return "SuccessPanel"; }

 private:
  void ShowReward();

  bool subscribed_ = false;
};

}  // namespace game
