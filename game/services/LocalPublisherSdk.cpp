/*
 * Simulates the publisher's SDK with timers on the unscaled clock, so loading and advertisements
 * move on while the game is paused. Start sets off initialisation and the first load; an accepted
 * show call goes through BeginAd, which marks the advertisement as showing, starts the next load
 * and ends the showing by timer. The display conditions read the timestamps left by earlier
 * advertisements and the run counter that the run reports advance. Presenter calls mirror this
 * state, which is kept the same way without a presenter.
 */
#include "game/services/LocalPublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace game {

using engine::Runtime;

namespace {
// Advertisements pause the game (time scale 0), so the SDK keeps its own
// unscaled clock.
engine::Subscription After(double seconds, std::function<void()> f) {
  return Runtime::Current().GetScheduler().After(seconds, std::move(f), false);
}
}  // namespace

LocalPublisherSdk::LocalPublisherSdk(LocalSdkSettings settings) : settings_(std::move(settings)) {}

// Pending callbacks capture this, so their subscriptions are dropped before the object goes away.
LocalPublisherSdk::~LocalPublisherSdk() { timers_.Dispose(); }

double LocalPublisherSdk::Now() const { return Runtime::Current().GetClock().UnscaledTime(); }

void LocalPublisherSdk::Start() {
  if (started_) return;
  started_ = true;
  startTime_ = Now();
  StartLoading();
  timers_.Add(After(settings_.initializationSeconds, [this] {
    initialized_ = true;
    // The loop walks a copy because a handler may subscribe or unsubscribe, which would change the
    // map under it. A handler removed during the loop is therefore still called this once.
    auto handlers = initHandlers_;
    for (auto& [token, h] : handlers) h(SdkInitResult{true});
  }));
}

void LocalPublisherSdk::StartLoading() {
  // Under AfterLoadDelay the flag turns true again after loadDelaySeconds; the other two modes
  // leave it false, as AdLoaded does not read it for them.
  loaded_ = false;
  if (settings_.availability != AdAvailability::AfterLoadDelay) return;
  timers_.Add(After(settings_.loadDelaySeconds, [this] { loaded_ = true; }));
}

bool LocalPublisherSdk::AdLoaded() const {
  switch (settings_.availability) {
    case AdAvailability::Always: return true;
    case AdAvailability::Never: return false;
    case AdAvailability::AfterLoadDelay: return loaded_;
  }
  return false;
}

void LocalPublisherSdk::SetInterstitialDisplayConditions(float delayBeforeFirst, float delayBetween,
                                                         int runsBetween, float delayAfterRewarded) {
  delayBeforeFirst_ = delayBeforeFirst;
  delayBetween_ = delayBetween;
  runsBetween_ = runsBetween;
  delayAfterRewarded_ = delayAfterRewarded;
}

bool LocalPublisherSdk::InterstitialConditionsMet() const {
  const double now = Now();
  // With 25, 25, 1, -1 and a start at second 0, a request at 20 is refused and one at 30 passes.
  // After an interstitial at 30, a request at 50 is refused because only 20 seconds have gone by,
  // and one at 60 passes only if a run has finished since. A negative timestamp means that none
  // has been shown yet.
  if (now - startTime_ < delayBeforeFirst_) return false;
  if (lastInterstitial_ >= 0 && now - lastInterstitial_ < delayBetween_) return false;
  if (lastInterstitial_ >= 0 && runsSinceInterstitial_ < runsBetween_) return false;
  if (delayAfterRewarded_ >= 0 && lastRewarded_ >= 0 && now - lastRewarded_ < delayAfterRewarded_) return false;
  return true;
}

// Only when one would be shown now: asking first must not pause the game for an advertisement that never comes.
bool LocalPublisherSdk::IsInterstitialAvailable() { return !showing_ && AdLoaded() && InterstitialConditionsMet(); }

bool LocalPublisherSdk::IsRewardedVideoAvailable() { return !showing_ && AdLoaded(); }

void LocalPublisherSdk::SetPresenter(SdkPresenter* presenter) {
  presenter_ = presenter;
  // A presenter that comes late gets only the remaining time: with the end at 14 and the clock at
  // 11 it is given 3 seconds. The clamp covers an end that has passed while its timer has yet to
  // fire.
  if (presenter_ && showing_) presenter_->AdStarted(showingKind_, std::max(0.0, showingEndsAt_ - Now()));
}

// Callers must first have checked that nothing is showing and that an advertisement is loaded;
// this method does not check again.
void LocalPublisherSdk::BeginAd(AdKind kind, std::function<void()> onEnd) {
  showing_ = true;
  ++adsShown_;
  const double seconds = kind == AdKind::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
  showingKind_ = kind;
  showingEndsAt_ = Now() + seconds;
  if (presenter_) presenter_->AdStarted(kind, seconds);
  // Loading starts together with the showing. By default it takes 3 seconds, so the next
  // advertisement is ready before a 4-second rewarded video ends, but only 1 second after a
  // 2-second interstitial.
  StartLoading();
  timers_.Add(After(seconds, [this, onEnd = std::move(onEnd)] {
    // The flag is cleared and the presenter told before onEnd runs, so a completion may ask for
    // another advertisement without being refused as already showing, and the presenter sees the
    // end of one before the start of the next.
    showing_ = false;
    if (presenter_) presenter_->AdFinished();
    onEnd();
  }));
}

void LocalPublisherSdk::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                         const std::optional<std::string>&) {
  if (showing_ || !AdLoaded() || (!ignoreConditions && !InterstitialConditionsMet())) {
    // Not shown after all: the caller still hears back, on a later frame.
    timers_.Add(After(0, [onComplete] {
      if (onComplete) onComplete();
    }));
    return;
  }
  // Stamped at the start, so the wait between interstitials includes the showing itself; a
  // rewarded video is stamped at its end.
  lastInterstitial_ = Now();
  runsSinceInterstitial_ = 0;
  BeginAd(AdKind::Interstitial, [onComplete] {
    if (onComplete) onComplete();
  });
}

void LocalPublisherSdk::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::optional<std::string>&) {
  // A refused request still completes, with false, but through a timer, so the caller is not
  // called back from inside its own call.
  if (!IsRewardedVideoAvailable()) {
    timers_.Add(After(0, [onComplete] {
      if (onComplete) onComplete(false);
    }));
    return;
  }
  BeginAd(AdKind::Rewarded, [this, onComplete] {
    lastRewarded_ = Now();
    if (onComplete) onComplete(true);
  });
}

void LocalPublisherSdk::ShowBanner(std::function<void()> onShown) {
  banner_ = true;
  if (presenter_) presenter_->BannerVisible(true);
  if (onShown) onShown();
}

void LocalPublisherSdk::HideBanner() {
  banner_ = false;
  if (presenter_) presenter_->BannerVisible(false);
}

void LocalPublisherSdk::ShowCrossPromotion(std::function<void()> onSuccess, std::function<void()>) {
  crossPromo_ = true;
  if (presenter_) presenter_->CrossPromotionVisible(true);
  if (onSuccess) onSuccess();
}

void LocalPublisherSdk::HideCrossPromotion() {
  crossPromo_ = false;
  if (presenter_) presenter_->CrossPromotionVisible(false);
}

void LocalPublisherSdk::OpenCrossPromotion() {
  // A tap counts only while the promotion is up.
  if (!crossPromo_) return;
  ++promotionsOpened_;
  AppendReport(nlohmann::json{{"event", "cross_promotion_opened"}, {"time", Now()}}.dump());
}

void LocalPublisherSdk::ShowPrivacySettings(std::function<void()> onClosed) {
  if (presenter_) {
    // The presenter takes over the callback; without one there is no screen to close, so the
    // callback is simply run by a timer.
    presenter_->PrivacySettingsVisible(true, std::move(onClosed));
  } else if (onClosed) {
    timers_.Add(After(0, onClosed));
  }
}

int LocalPublisherSdk::SubscribeInitializationFinished(InitHandler handler) {
  const int token = nextToken_++;
  initHandlers_[token] = handler;
  if (initialized_) {
    // A subscriber that arrives after initialisation has missed the loop in Start and is told by a
    // timer of its own. The handler is looked up again by its token at that moment, so one
    // unsubscribed in the meantime is not called.
    timers_.Add(After(0, [this, token] {
      auto it = initHandlers_.find(token);
      if (it != initHandlers_.end()) it->second(SdkInitResult{true});
    }));
  }
  return token;
}

void LocalPublisherSdk::UnsubscribeInitializationFinished(int token) { initHandlers_.erase(token); }

void LocalPublisherSdk::AppendReport(const std::string& jsonLine) {
  if (settings_.reportFile.empty()) return;
  // The file is opened and closed for each line, so a report does not wait in a buffer for the
  // next one.
  std::ofstream out(settings_.reportFile, std::ios::app);
  out << jsonLine << '\n';
  if (!out) engine::Log::Error("Could not write the run report to {}", settings_.reportFile.string());
}

void LocalPublisherSdk::ReportRunStarted(const std::string& levelName) {
  AppendReport(nlohmann::json{{"event", "run_started"}, {"level", levelName}, {"time", Now()}}.dump());
}

void LocalPublisherSdk::ReportRunFinished(bool levelComplete, float score, const std::string& levelName) {
  // Won and lost runs both count, even when no report file is set, since InterstitialConditionsMet
  // depends on this number.
  ++runsSinceInterstitial_;
  AppendReport(nlohmann::json{{"event", "run_finished"},
                              {"level", levelName},
                              {"completed", levelComplete},
                              {"score", score},
                              {"time", Now()}}
                   .dump());
}

}  // namespace game
