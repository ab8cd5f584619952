#include "game/autoplay/AutoCollector.h"

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/economy/Currency.h"
#include "game/economy/SkinShop.h"
#include "game/economy/StationMap.h"

namespace game {

namespace {
// Frames to let a screen or a camera blend settle before the next tap.
constexpr int kScreenFrames = 20;
constexpr int kCameraFrames = 50;
// Frames to wait for a screen that something else still covers (an advertisement, a blend).
constexpr int kPatienceFrames = 600;

// The button shows, takes presses and lies on top where a finger would press it.
bool OnTop(const engine::Button& button, engine::Vec2 at) {
  const auto* ui = engine::Runtime::Current().Find<engine::UiEventSystem>();
  return !ui || ui->Raycast(at).button == &button;
}
}  // namespace

void AutoCollector::Reset() {
  step_ = Step::Choose;
  wait_ = 0;
  station_ = -1;
  rareSet_ = false;
  balanceBefore_ = -1;
  patience_ = 0;
}

bool AutoCollector::Waited() { return ++patience_ < kPatienceFrames; }

bool AutoCollector::TapButton(const engine::Weak<engine::Button>& button, const Tap& tap) {
  const engine::Button* b = button.Get();
  if (!b || !b->CanBePressed()) return false;
  const auto* rect = b->Owner().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::Vec2 at = rect->GetScreenRect().Center();
  if (!OnTop(*b, at)) return false;
  tap(at);
  return true;
}

int AutoCollector::CheapestStation(const CollectionsView& view) const {
  int best = -1;
  for (size_t i = 0; i < view.stations.size(); ++i) {
    const Station* s = view.stations[i].Get();
    if (!s || s->IsUnlocked()) continue;
    if (best < 0 || s->Price() < view.stations[static_cast<size_t>(best)].Get()->Price()) best = static_cast<int>(i);
  }
  return best;
}

AutoCollector::Step AutoCollector::Choose(const CollectionsView& view) {
  const int balance = view.currency ? view.currency->CurrentCurrency() : 0;
  // The last purchase moved no coin (a tap missed): stop rather than try again and again.
  if (balanceBefore_ >= 0 && balance == balanceBefore_) return Step::Done;
  balanceBefore_ = balance;
  int skinPrice = -1;
  if (const SkinManager* shop = view.shop.Get()) {
    rareSet_ = !shop->HasSkinsLeft(false);
    if (shop->HasSkinsLeft(rareSet_)) skinPrice = shop->PriceOf(rareSet_);
  }
  station_ = CheapestStation(view);
  const int stationPrice = station_ >= 0 ? view.stations[static_cast<size_t>(station_)].Get()->Price() : -1;
  const bool skin = skinPrice >= 0 && balance >= skinPrice;
  const bool station = stationPrice >= 0 && balance >= stationPrice;
  if (skin && (!station || skinPrice <= stationPrice)) return Step::Shop;
  if (station) return Step::Map;
  return Step::Done;
}

bool AutoCollector::Poll(const CollectionsView& view, const Tap& tap) {
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  // The game is paused (an advertisement plays): the map's camera would not move, so wait as a player would.
  if (engine::Time::TimeScale() <= 0 && Waited()) return true;
  switch (step_) {
    case Step::Choose:
      step_ = Choose(view);
      if (step_ == Step::Done) return false;
      return Poll(view, tap);
    case Step::Shop:
      if (!TapButton(view.shopButton, tap)) {
        if (Waited()) return true;
        step_ = Step::Done;
        return false;
      }
      patience_ = 0;
      step_ = Step::PickSet;
      wait_ = kCameraFrames;
      return true;
    case Step::PickSet:
      step_ = Step::Buy;
      if (const SkinManager* shop = view.shop.Get(); shop && shop->IsRare() != rareSet_) {
        TapButton(rareSet_ ? view.shopRare : view.shopCommon, tap);
        wait_ = kScreenFrames;
        return true;
      }
      return Poll(view, tap);
    case Step::Buy:
      step_ = Step::Roulette;
      TapButton(view.shopBuy, tap);
      wait_ = kScreenFrames;
      return true;
    case Step::Roulette:
      if (const SkinManager* shop = view.shop.Get(); shop && !shop->CanBuy()) return true;
      TapButton(view.shopBack, tap);
      step_ = Step::Choose;
      wait_ = kCameraFrames;
      return true;
    case Step::Map:
      if (!TapButton(view.mapButton, tap)) {
        if (Waited()) return true;
        step_ = Step::Done;
        return false;
      }
      patience_ = 0;
      step_ = Step::TapStation;
      wait_ = kCameraFrames;
      return true;
    case Step::TapStation:
    case Step::LookCloser: {
      Station* s = station_ >= 0 ? view.stations[static_cast<size_t>(station_)].Get() : nullptr;
      engine::Camera* camera = engine::Camera::Main();
      if (!s || !camera) {
        step_ = Step::LeaveMap;
        return true;
      }
      const engine::Vec3 p = camera->WorldToScreenPoint(s->GetTransform().Position() + engine::Vec3{0, 1, 0});
      // Until the map's camera has arrived the station is not where a finger could reach it.
      const bool inView = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::Width()) &&
                          p.y <= static_cast<float>(engine::Screen::Height());
      if (!inView) {
        if (Waited()) return true;
        step_ = Step::LeaveMap;
        return true;
      }
      patience_ = 0;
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
      step_ = Step::Choose;
      wait_ = kCameraFrames;
      return true;
    case Step::Done:
      return false;
  }
  return false;
}

}  // namespace game
