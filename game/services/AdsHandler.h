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

// What a rewarded video pays, for whatever shows the video to say so.
struct RewardOffer {
  enum class Kind { None, Coins, Batteries, Keys, UpgradeLevel, Station, SkipLevel };
  Kind kind = Kind::None;
  int amount = 0;  // coins, batteries or keys
  bool operator==(const RewardOffer&) const = default;
};

class AdsHandler : public engine::Component {
 public:
  static AdsHandler* Instance() { return instance_.Get(); }

  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;
  EventArchitecture::GameEventBase* onGameEnded = nullptr;

  void ShowInterstitial();
  // `offer` says what the video pays; the SDK is not told (it shows a video,
  // not the reward), but the game's own picture of the video shows it.
  void ShowRewardedVideo(std::function<void()> onComplete, RewardOffer offer = {});
  // The offer of the rewarded video asked for last.
  const RewardOffer& Offered() const { return offered_; }
  void ShowBanner();
  void HideBanner();

  void OnActivate() override;
  void OnFirstFrame() override;

 private:
  static inline engine::Weak<AdsHandler> instance_;
  bool subscribed_ = false;
  RewardOffer offered_;
};

}  // namespace game
