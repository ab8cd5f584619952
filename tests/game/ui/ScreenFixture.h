#pragma once
// A game runtime with tweens, the coin balance, the ad bridge over the
// stand-in SDK (ads of one second) and the haptics switch, for tests of the
// screens and what they pay.
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/Currency.h"
#include "game/feedback/HapticController.h"
#include "game/services/AdsHandler.h"
#include "game/services/LocalPublisherSdk.h"

#include "support/GameTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace game_test {

// The stand-in SDK, installed while the test runs; its advertisements last one second.
class StandInSdk {
 public:
  StandInSdk() = default;
  StandInSdk(const StandInSdk&) = delete;
  StandInSdk& operator=(const StandInSdk&) = delete;
  ~StandInSdk() {
    if (installed_) game::PublisherSdk::Install(previous_);
  }

  game::LocalPublisherSdk& Use(game::AdAvailability availability) {
    game::LocalSdkSettings settings;
    settings.availability = availability;
    settings.interstitialSeconds = 1.0;
    settings.rewardedSeconds = 1.0;
    auto next = std::make_unique<game::LocalPublisherSdk>(settings);
    game::PublisherSdk* before = game::PublisherSdk::Install(next.get());
    if (!installed_) previous_ = before, installed_ = true;
    if (sdk_) retired_.push_back(std::move(sdk_));  // something may still hold the one before
    sdk_ = std::move(next);
    sdk_->Start();
    return *sdk_;
  }
  game::LocalPublisherSdk* Get() const { return sdk_.get(); }

 private:
  std::unique_ptr<game::LocalPublisherSdk> sdk_;
  std::vector<std::unique_ptr<game::LocalPublisherSdk>> retired_;
  game::PublisherSdk* previous_ = nullptr;
  bool installed_ = false;
};

class ScreenFixture : public GameTest {
 protected:
  ScreenFixture() {
    currency.onCurrencyChanged = Channel<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = Channel<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    rt.Assets().ActivateAll();
    haptics.Impacts().Subscribe([this] { ++ticks; });
  }
  // The scene goes first: what it holds may still talk to the SDK.
  ~ScreenFixture() override { rt.Quit(); }

  game::LocalPublisherSdk& Ads(game::AdAvailability availability) { return standIn.Use(availability); }

  // An object whose components start only when the test shows it, with their fields set.
  engine::SceneObject& Hidden(const std::string& name) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.SetActive(false);
    return o;
  }
  engine::Button& MakeButton(const std::string& name, engine::SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr).AddComponent<engine::Button>();
  }
  engine::Label& MakeLabel(const std::string& name, const std::string& text = "") {
    return scene.CreateObject(name).AddComponent<engine::Label>(text);
  }

  StandInSdk standIn;
  engine::TweenSystem& tweens = rt.AddSubsystem<engine::TweenSystem>();
  game::Currency& currency = rt.Assets().Create<game::Currency>();
  engine::SceneObject& services = scene.CreateObject("Services");
  game::AdsHandler& ads = services.AddComponent<game::AdsHandler>();
  game::HapticController& haptics = services.AddComponent<game::HapticController>();
  int ticks = 0;  // haptic impacts heard
};

}  // namespace game_test
