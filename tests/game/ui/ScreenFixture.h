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

namespace game_test {

class ScreenFixture : public GameTest {
 protected:
  ScreenFixture() {
    currency.onCurrencyChanged = Channel<EventArchitecture::IntGameEvent>("onCurrencyChanged");
    currency.onCurrencyChangedBy = Channel<EventArchitecture::IntGameEvent>("onCurrencyChangedBy");
    rt.Assets().ActivateAll();
    haptics.Impacts().Subscribe([this] { ++ticks; });
  }
  // The scene goes first: what it holds may still talk to the SDK.
  ~ScreenFixture() override {
    rt.Quit();
    game::PublisherSdk::Install(previousSdk);
  }

  // Installs a stand-in SDK whose advertisements last one second.
  game::LocalPublisherSdk& Ads(game::AdAvailability availability) {
    game::LocalSdkSettings settings;
    settings.availability = availability;
    settings.interstitialSeconds = 1.0;
    settings.rewardedSeconds = 1.0;
    sdk = std::make_unique<game::LocalPublisherSdk>(settings);
    game::PublisherSdk* before = game::PublisherSdk::Install(sdk.get());
    if (!previousSdkSaved) previousSdk = before, previousSdkSaved = true;
    sdk->Start();
    return *sdk;
  }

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

  engine::TweenSystem& tweens = rt.AddSubsystem<engine::TweenSystem>();
  game::Currency& currency = rt.Assets().Create<game::Currency>();
  engine::SceneObject& services = scene.CreateObject("Services");
  game::AdsHandler& ads = services.AddComponent<game::AdsHandler>();
  game::HapticController& haptics = services.AddComponent<game::HapticController>();
  std::unique_ptr<game::LocalPublisherSdk> sdk;
  game::PublisherSdk* previousSdk = nullptr;
  bool previousSdkSaved = false;
  int ticks = 0;  // haptic impacts heard
};

}  // namespace game_test
