/*
 * Opens the station map and turns a tap on a station into a close-up, a purchase or a rewarded
 * video. The selector casts a ray from the finger and hands the station it hits the tap; the
 * station then chooses by its unlocked flag and by whether its price container is showing. That
 * container follows the balance, so what the player sees decides what the tap does. The map itself
 * shows its root and switches the scene's fog on hub events.
 */
#include "game/economy/StationMap.h"

#include "engine/camera/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/events/EventManager.h"
#include "game/economy/Currency.h"
#include "game/services/AdsHandler.h"

namespace game {

namespace {
void SetShown(const engine::Weak<engine::SceneObject>& o, bool shown) {
  if (auto* p = o.Get()) p->SetActive(shown);
}
}  // namespace

// ---- the map -------------------------------------------------------------------------

void Map::OnFirstFrame() {
  EventArchitecture::EventManager* hub = EventArchitecture::EventManager::Instance();
  if (!hub) return;
  if (hub->OnClickMapButton)
    hub->OnClickMapButton->Subscribe([this] {
      SetShown(root, true);
      engine::RenderSettings::Current().fog = false;
    }).AddTo(*this);
  if (hub->OnExitMap)
    hub->OnExitMap->Subscribe([this] {
      SetShown(root, false);
      engine::RenderSettings::Current().fog = true;
    }).AddTo(*this);
}

// ---- one station ---------------------------------------------------------------------

void Station::OnActivate() {
  // The map hides and shows its stations: listen once for the station's life.
  isUnlocked_ = engine::Preferences::GetInt(prefKey, 0) != 0;
  // The record above is read at each activation, but the subscriptions below last for the
  // station's life; a second round would run every handler twice.
  if (subscribed_) return;
  subscribed_ = true;
  if (auto* hub = EventArchitecture::EventManager::Instance(); hub && hub->OnExitMap)
    hub->OnExitMap->Subscribe([this] { CloseUp(false); }).AddTo(*this);
  if (auto* b = nearCamBackButton.Get()) b->OnClick().Subscribe([this] { CloseUp(false); }).AddTo(*this);
  if (currency) {
    Currency* watched = currency;
    engine::streams::EveryValueChanged<int>([watched] { return watched->CurrentCurrency(); })
        .Subscribe([this](int balance) { UpdateLooks(balance); })
        .AddTo(*this);
  }
  if (auto* label = priceText.Get()) label->SetText(std::to_string(price));
}

void Station::UpdateLooks(int balance) {
  if (isUnlocked_) {
    SetShown(model, true);
    SetShown(rewardedContainer, false);
    SetShown(priceContainer, false);
    SetShown(areaImage, false);
    return;
  }
  // While locked, one of the two offers shows: at a price of 500, a balance of 500 shows the price
  // and 499 shows the video.
  const bool affordable = balance >= price;
  SetShown(rewardedContainer, !affordable);
  SetShown(priceContainer, affordable);
}

bool Station::IsUnlocked() const { return isUnlocked_ || engine::Preferences::GetInt(prefKey, 0) != 0; }

bool Station::IsCloseUpOpen() const {
  const engine::SceneObject* cam = nearCam.Get();
  return cam && cam->ActiveSelf();
}

void Station::CloseUp(bool open) {
  SetShown(screenCanvas, open);
  SetShown(nearCam, open);
}

void Station::OnSelected() {
  if (isUnlocked_) {
    CloseUp(true);
    return;
  }
  const engine::SceneObject* offer = priceContainer.Get();
  // Without a currency, or with the price hidden, the tap falls through to the video.
  if (offer && offer->ActiveSelf() && currency) {
    // The price and the station are saved as one.
    engine::Preferences::Transaction save;
    currency->AddCurrency(-price);
    Unlock();
    return;
  }
  engine::Weak<Station> self(this);
  if (auto* ads = AdsHandler::Instance()) ads->ShowRewardedVideo([self] {
      // Checked again when the video ends, as the station may be gone or unlocked by then, and the
      // event must not be raised for it.
      if (Station* station = self.Get(); station && !station->isUnlocked_) {
        station->Unlock();
        if (station->onRewarded) station->onRewarded->Raise(station->prefKey);
        // A video does not move the balance, so the balance stream has nothing to report and the
        // looks are refreshed here directly.
        station->UpdateLooks(station->currency ? station->currency->CurrentCurrency() : 0);
      }
    }, RewardOffer{RewardOffer::Kind::Station});
}

// Charges nothing: the purchase takes the price itself, inside the same transaction, before
// calling this.
void Station::Unlock() {
  isUnlocked_ = true;
  engine::Preferences::SetInt(prefKey, 1);
  SetShown(unlockParticle, true);
}

// ---- taps on the map -----------------------------------------------------------------

void StationSelector::OnFirstFrame() {
  if (auto* hub = EventArchitecture::EventManager::Instance(); hub && hub->OnClickMapButton)
    hub->OnClickMapButton->Subscribe([this] { isMapActive_ = true; }).AddTo(*this);
  if (auto* input = engine::Input::Find())
    input->FingerDown().Subscribe([this](const engine::Finger& f) { OnFingerDown(f.position); }).AddToActivePeriod(*this);
}

void StationSelector::OnFingerDown(engine::Vec2 position) {
  if (!isMapActive_) return;
  // A press on the map's own buttons is not a tap on the ground behind them.
  if (const auto* input = engine::Input::Find(); input && input->IsOverUi(position)) return;
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::RaycastHit hit;
  // The mask limits the ray to this layer, so scenery on other layers neither blocks a tap nor
  // answers it.
  const uint32_t mask = engine::Layers::Mask({"Station"});
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(position), kRayLength, mask, hit)) return;
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  // The collider sits on the station's spot or on a child of it.
  for (engine::Transform* t = &collider->GetTransform(); t; t = t->Parent()) {
    // The nearest station up the hierarchy takes the tap; if the walk passes the top without one,
    // nothing is selected.
    if (auto* station = t->Owner().GetComponent<Station>()) {
      station->OnSelected();
      return;
    }
  }
}

}  // namespace game
