/*
 * Passes the game's progress on to the publisher's SDK: run starts and results, and the
 * cross-promotion, which is shown on level load and hidden on game start. The current SDK is
 * fetched at each use, and no SDK call is made when none is installed. SetAB has to run before the
 * level-loaded event, because SetABContent needs the instance it registers and the cohort flags it
 * sets.
 */
#include "game/services/PublisherBridge.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/Currency.h"
#include "game/flow/LevelSystem.h"
#include "game/services/PublisherSdk.h"

namespace game {

// An index of 4 gives "Level4".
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
  // Names must match exactly; any other cohort sets no flag, and SetABContent then shows no
  // promotion for it.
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

void CrossPromotionHandler::SetABContent() {
  ABTestHandler* ab = ABTestHandler::Instance();
  PublisherSdk* sdk = PublisherSdk::Current();
  if (!ab || !sdk) return;
  if (ab->IsDefaultPromo()) sdk->ShowCrossPromotion(nullptr, nullptr);
  if (ab->IsSmallPromo()) {
    sdk->ShowCrossPromotion(nullptr, nullptr);
    // Only the resizing and moving depend on the area object; the promotion has been asked for
    // either way.
    if (engine::SceneObject* area = crossPromo.Get()) {
      if (auto* rect = area->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({320, 380});
      area->GetTransform().SetPosition({0, 1150, 0});
    }
  }
  // An index of 1 shows nothing; 2 and above show the promotion.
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
  // A token of 0 counts as not subscribed, which fits LocalPublisherSdk, whose tokens start at 1.
  if (auto* sdk = PublisherSdk::Current(); sdk && initToken_) sdk->UnsubscribeInitializationFinished(initToken_);
}

}  // namespace game
