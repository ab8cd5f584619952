#pragma once
// The game's side of advertisements. Every rewarded offer goes through
// ShowRewardedVideo: the reward runs in `onComplete`, and when no video is
// available nothing happens at all (no pause, no reward, the offer stays).
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

#include <functional>

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class AdsHandler : public engine::Component {
 public:
  static AdsHandler* Instance() { return instance_.Get(); }

  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;

  void ShowInterstitial();
  void ShowRewardedVideo(std::function<void()> onComplete);
  void ShowBanner();
  void HideBanner();

  void OnActivate() override;
  void OnFirstFrame() override;

 private:
  static inline engine::Weak<AdsHandler> instance_;
  bool subscribed_ = false;
};

}  // namespace game
