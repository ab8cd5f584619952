#include "game/wiring/PublisherBridge.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/Currency.h"
#include "game/flow/LevelSystem.h"
#include "game/services/PublisherSdk.h"


namespace game {

std::string LumakitReporter::LevelName() const { return "Level" + std::to_string(levels->VirtualLevelIndexForUI()); }

void LumakitReporter::OnGameStart() {
  if (auto* sdk = PublisherSdk::Current()) sdk->ReportRunStarted(LevelName());
}

void LumakitReporter::OnGameWon() {
  if (auto* sdk = PublisherSdk::Current())
    sdk->ReportRunFinished(true, static_cast<float>(currency->CurrentCurrency()), LevelName());
}

void LumakitReporter::OnGameLost() {
  if (auto* sdk = PublisherSdk::Current())
    sdk->ReportRunFinished(false, static_cast<float>(currency->CurrentCurrency()), LevelName());
}

void ABTestHandler::SetAB() {
  instance_ = this;
  if (cohort == "SmallPromo") isSmallPromo_ = true;
  if (cohort == "Level3Promo") isLevel3Promo_ = true;
  if (cohort == "DefaultPromo") isDefaultPromo_ = true;
}

void CrossPromotionHandler::OnFirstFrame() {
  auto* hub = EventArchitecture::EventManager::Instance();
  hub->OnLevelLoaded->Subscribe([this] { SetABContent(); }).AddToActivePeriod(*this);
  hub->OnGameStart
      ->Subscribe([] {
        if (auto* sdk = PublisherSdk::Current()) sdk->HideCrossPromotion();
      })
      .AddToActivePeriod(*this);
}

namespace {

// The small promotion's size (320 x 380) is given for the publisher's
// 1080 x 1920 portrait layout; this game's canvas is authored at 540 x 960,
// so it is scaled to it. Its place (0, 1150), on the left edge well up the
// screen, is where the menu keeps the widget's spot anyway; each screen's
// placement (PromoPlacement) keeps it off that screen's controls.
constexpr engine::Vec2 kPublisherLayout{1080, 1920};
constexpr engine::Vec2 kSmallPromoSize{320, 380};

}  // namespace

void CrossPromotionHandler::SizeSmallPromo(engine::SceneObject& area) {
  if (auto* rect = area.GetComponent<engine::RectTransform>())
    rect->SetSizeDelta(kSmallPromoSize * (540.0f / kPublisherLayout.x));
}

void CrossPromotionHandler::SetABContent() {
  ABTestHandler* ab = ABTestHandler::Instance();
  PublisherSdk* sdk = PublisherSdk::Current();
  if (!ab || !sdk) return;
  if (ab->IsDefaultPromo()) sdk->ShowCrossPromotion(nullptr, nullptr);
  if (ab->IsSmallPromo()) {
    sdk->ShowCrossPromotion(nullptr, nullptr);
    if (engine::SceneObject* area = crossPromo.Get()) SizeSmallPromo(*area);
  }
  if (ab->IsLevel3Promo() && gameLevelSystem->CurrentLevelIndex() >= 2) sdk->ShowCrossPromotion(nullptr, nullptr);
}

void DalvexHandler::OnCreate() {
  if (auto* sdk = PublisherSdk::Current()) {
    initToken_ = sdk->SubscribeInitializationFinished([](const SdkInitResult&) {});
  }
  // Remote configuration needs nothing at level load yet; the hook stays for it.
  if (onLevelLoaded) onLevelLoaded->Subscribe([] {}).AddToActivePeriod(*this);
}

void DalvexHandler::OnDeactivate() {
  if (auto* sdk = PublisherSdk::Current(); sdk && initToken_) sdk->UnsubscribeInitializationFinished(initToken_);
}

}  // namespace game
