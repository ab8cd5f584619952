#pragma once
// The loss screen: a restart button shown after a short delay (its own bound
// callbacks restart; the screen adds an interstitial) and a skip-level button
// that skips for a rewarded video.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/CallbackList.h"

namespace engine {
class Button;
}

namespace game {

class FailPanel : public engine::Component {
 public:
  static constexpr double kButtonDelay = 2.0;

  engine::Weak<engine::Button> skipLevelButton;
  engine::Weak<engine::Button> restartButton;
  EventArchitecture::CallbackList<> onRewardComplete;

  void OnActivate() override;
  std::string TypeName() const override { return "FailPanel"; }

 private:
  bool subscribed_ = false;
};

}  // namespace game
