#pragma once
// A stand-in for the publisher's SDK that runs entirely on this machine:
// advertisements are a full-screen overlay with a countdown in a window (a
// simulated duration when headless), run reports are appended as JSON lines
// to a file, and nothing leaves the machine.
#include "engine/reactive/Subscription.h"
#include "game/services/PublisherSdk.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace game {

enum class AdAvailability { Always, Never, AfterLoadDelay };

struct LocalSdkSettings {
  AdAvailability availability = AdAvailability::AfterLoadDelay;
  double loadDelaySeconds = 3.0;  // for AfterLoadDelay: after start and after each ad shown
  double interstitialSeconds = 2.0;
  double rewardedSeconds = 4.0;
  double initializationSeconds = 0.5;
  std::filesystem::path reportFile;  // empty: no reports written
};

enum class AdKind { Interstitial, Rewarded };

// How the stand-in shows itself; the app gives a window presenter, headless runs none.
class SdkPresenter {
 public:
  virtual ~SdkPresenter() = default;
  virtual void AdStarted(AdKind kind, double seconds) = 0;
  virtual void AdFinished() = 0;
  virtual void BannerVisible(bool visible) = 0;
  virtual void CrossPromotionVisible(bool visible) = 0;
  virtual void PrivacySettingsVisible(bool visible, std::function<void()> onClosed) = 0;
};

class LocalPublisherSdk : public PublisherSdk {
 public:
  explicit LocalPublisherSdk(LocalSdkSettings settings);
  ~LocalPublisherSdk() override;

  // A presenter that arrives while an advertisement plays (the game scene
  // reloaded under it) takes it over for the time it has left.
  void SetPresenter(SdkPresenter* presenter);
  SdkPresenter* Presenter() const { return presenter_; }
  // Starts the clocks (ad loading, initialisation); call once the runtime runs.
  void Start();

  void SetInterstitialDisplayConditions(float delayBeforeFirst, float delayBetween, int runsBetween,
                                        float delayAfterRewarded) override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                        const std::optional<std::string>& interstitialType) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onComplete,
                         const std::optional<std::string>& rewardedType) override;
  void ShowBanner(std::function<void()> onShown) override;
  void HideBanner() override;
  void ShowCrossPromotion(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  void HideCrossPromotion() override;
  void ShowPrivacySettings(std::function<void()> onClosed) override;
  int SubscribeInitializationFinished(InitHandler handler) override;
  void UnsubscribeInitializationFinished(int token) override;
  void ReportRunStarted(const std::string& levelName) override;
  void ReportRunFinished(bool levelComplete, float score, const std::string& levelName) override;

  bool IsShowingAd() const { return showing_; }
  bool IsBannerVisible() const { return banner_; }
  bool IsCrossPromotionVisible() const { return crossPromo_; }
  // The widget was tapped: a real SDK opens the promoted game's page; the
  // stand-in counts it and reports it.
  void OpenCrossPromotion();
  int CrossPromotionsOpened() const { return promotionsOpened_; }
  int AdsShown() const { return adsShown_; }

 private:
  bool AdLoaded() const;
  void StartLoading();
  bool InterstitialConditionsMet() const;
  void BeginAd(AdKind kind, std::function<void()> onEnd);
  void AppendReport(const std::string& jsonLine);
  double Now() const;

  LocalSdkSettings settings_;
  SdkPresenter* presenter_ = nullptr;
  bool started_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  AdKind showingKind_ = AdKind::Interstitial;
  double showingEndsAt_ = 0;
  bool banner_ = false;
  bool crossPromo_ = false;
  bool initialized_ = false;
  int adsShown_ = 0;
  int promotionsOpened_ = 0;
  float delayBeforeFirst_ = 0, delayBetween_ = 0, delayAfterRewarded_ = -1;
  int runsBetween_ = 0;
  double startTime_ = 0;
  double lastInterstitial_ = -1, lastRewarded_ = -1;
  int runsSinceInterstitial_ = 0;
  int nextToken_ = 1;
  std::map<int, InitHandler> initHandlers_;
  engine::CompositeSubscription timers_;
};

}  // namespace game
