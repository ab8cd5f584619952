#pragma once
// What the game asks of the publisher's SDK (advertisements, run reports,
// cross-promotion, the privacy screen, initialisation). The game talks only
// to this interface; the app installs an implementation.
//
// Every completion is invoked once, on the main thread, from the frame loop.
#include <functional>
#include <optional>
#include <string>

namespace game {

struct SdkInitResult {
  bool success = true;
};

class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;

  static PublisherSdk* Current();
  // Returns the previous one; null uninstalls.
  static PublisherSdk* Install(PublisherSdk* sdk);

  // Seconds before the first interstitial, seconds between interstitials,
  // runs between interstitials, seconds between a rewarded video and an
  // interstitial (-1: no such limit).
  virtual void SetInterstitialDisplayConditions(float delayBeforeFirst, float delayBetween, int runsBetween,
                                                float delayAfterRewarded) = 0;
  virtual bool IsInterstitialAvailable() = 0;
  // The completion also runs when the SDK decides not to show one after all.
  virtual void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                const std::optional<std::string>& interstitialType) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  // The bool tells whether the video was watched to the end.
  virtual void ShowRewardedVideo(std::function<void(bool)> onComplete,
                                 const std::optional<std::string>& rewardedType) = 0;
  virtual void ShowBanner(std::function<void()> onShown) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowCrossPromotion(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
  virtual void HideCrossPromotion() = 0;
  virtual void ShowPrivacySettings(std::function<void()> onClosed) = 0;

  using InitHandler = std::function<void(const SdkInitResult&)>;
  // Returns a token for unsubscribing.
  virtual int SubscribeInitializationFinished(InitHandler handler) = 0;
  virtual void UnsubscribeInitializationFinished(int token) = 0;

  virtual void ReportRunStarted(const std::string& levelName) = 0;
  virtual void ReportRunFinished(bool levelComplete, float score, const std::string& levelName) = 0;
};

}  // namespace game
