#include "game/autoplay/AutoCollector.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Currency.h"
#include "game/economy/SkinShop.h"
#include "game/economy/StationMap.h"

namespace game {

namespace {
// Frames to let a screen or a camera blend settle before the next tap.
constexpr int kScreenFrames = 20;
constexpr int kCameraFrames = 50;
}  // namespace

void AutoCollector::Reset() {
  step_ = Step::Shop;
  wait_ = 0;
  station_ = -1;
}

bool AutoCollector::TapButton(const engine::Weak<engine::Button>& button, const Tap& tap) {
  const engine::Button* b = button.Get();
  if (!b || !b->CanBePressed()) return false;
  const auto* rect = b->Owner().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  tap(rect->GetScreenRect().Center());
  return true;
}

Station* AutoCollector::AffordableStation(const CollectionsView& view) const {
  const int balance = view.currency ? view.currency->CurrentCurrency() : 0;
  for (const auto& weak : view.stations)
    if (Station* s = weak.Get(); s && !s->IsUnlocked() && balance >= s->Price()) return s;
  return nullptr;
}

bool AutoCollector::Poll(const CollectionsView& view, const Tap& tap) {
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  const int balance = view.currency ? view.currency->CurrentCurrency() : 0;
  switch (step_) {
    case Step::Shop: {
      const SkinManager* shop = view.shop.Get();
      step_ = Step::Map;
      if (shop && !shop->skinNumbers.empty() && balance >= shop->SkinPrice() && TapButton(view.shopButton, tap)) {
        step_ = Step::Buy;
        wait_ = kCameraFrames;
        return true;
      }
      return Poll(view, tap);
    }
    case Step::Buy:
      step_ = Step::Roulette;
      TapButton(view.shopBuy, tap);
      wait_ = kScreenFrames;
      return true;
    case Step::Roulette:
      if (const SkinManager* shop = view.shop.Get(); shop && !shop->CanBuy()) return true;
      TapButton(view.shopBack, tap);
      step_ = Step::Map;
      wait_ = kCameraFrames;
      return true;
    case Step::Map: {
      Station* target = AffordableStation(view);
      step_ = Step::Done;
      if (!target || !TapButton(view.mapButton, tap)) return false;
      for (size_t i = 0; i < view.stations.size(); ++i)
        if (view.stations[i].Get() == target) station_ = static_cast<int>(i);
      step_ = Step::TapStation;
      wait_ = kCameraFrames;
      return true;
    }
    case Step::TapStation:
    case Step::LookCloser: {
      Station* s = station_ >= 0 ? view.stations[static_cast<size_t>(station_)].Get() : nullptr;
      engine::Camera* camera = engine::Camera::Main();
      if (!s || !camera) {
        step_ = Step::LeaveMap;
        return true;
      }
      const engine::Vec3 p = camera->WorldToScreenPoint(s->GetTransform().Position() + engine::Vec3{0, 1, 0});
      tap({p.x, p.y});
      // The first tap buys it; the second opens its close-up.
      step_ = step_ == Step::TapStation ? Step::LookCloser : Step::CloseUpBack;
      wait_ = kCameraFrames;
      return true;
    }
    case Step::CloseUpBack:
      if (station_ >= 0 && static_cast<size_t>(station_) < view.closeUpBacks.size())
        TapButton(view.closeUpBacks[static_cast<size_t>(station_)], tap);
      step_ = Step::LeaveMap;
      wait_ = kCameraFrames;
      return true;
    case Step::LeaveMap:
      TapButton(view.mapExit, tap);
      step_ = Step::Done;
      wait_ = kCameraFrames;
      return true;
    case Step::Done:
      return false;
  }
  return false;
}

}  // namespace game
