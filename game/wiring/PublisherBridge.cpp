#include "game/wiring/PublisherBridge.h"

#include "engine/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventBase.h"
#include "game/economy/Currency.h"
#include "game/flow/LevelSystem.h"
#include "game/services/PublisherSdk.h"

#include <algorithm>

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

// The small promotion's size (320 x 380) and place (0, 1150) are given for the
// publisher's 1080 x 1920 portrait layout. This game's canvas is authored at
// 540 x 960 and places elements in screen pixels, so both are scaled to it;
// and since a place on the screen's edge would leave half the widget outside
// a desktop window, the widget is kept whole on the screen.
constexpr engine::Vec2 kPublisherLayout{1080, 1920};
constexpr engine::Vec2 kSmallPromoSize{320, 380};
constexpr engine::Vec2 kSmallPromoPlace{0, 1150};

}  // namespace

void CrossPromotionHandler::PlaceSmallPromo(engine::SceneObject& area) {
  auto* rect = area.GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float toCanvas = 540.0f / kPublisherLayout.x;
  const engine::Vec2 size = kSmallPromoSize * toCanvas;
  rect->SetSizeDelta(size);
  const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  const engine::Canvas* canvas = rect->GetCanvas();
  const engine::Vec2 pixels = size * (canvas ? canvas->ScaleFactor() : 1.0f);
  const engine::Vec2 pivot = rect->Pivot();
  engine::Vec2 at = kSmallPromoPlace / kPublisherLayout * screen;
  at.x = std::clamp(at.x, pivot.x * pixels.x, screen.x - (1 - pivot.x) * pixels.x);
  at.y = std::clamp(at.y, pivot.y * pixels.y, screen.y - (1 - pivot.y) * pixels.y);
  area.GetTransform().SetPosition({at.x, at.y, 0});
}

void CrossPromotionHandler::SetABContent() {
  ABTestHandler* ab = ABTestHandler::Instance();
  PublisherSdk* sdk = PublisherSdk::Current();
  if (!ab || !sdk) return;
  if (ab->IsDefaultPromo()) sdk->ShowCrossPromotion(nullptr, nullptr);
  if (ab->IsSmallPromo()) {
    sdk->ShowCrossPromotion(nullptr, nullptr);
    if (engine::SceneObject* area = crossPromo.Get()) PlaceSmallPromo(*area);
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
