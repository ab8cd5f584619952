#pragma once
// The station map: a 3D overview opened from the menu. Each station is a spot
// the player taps: a locked one is bought for coins when affordable, or else
// earned with a rewarded advertisement; an unlocked one shows its model, and
// a tap opens its close-up view. A station stays unlocked for good (1 under
// its preference key).
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/TypedGameEvents.h"

#include <string>

namespace engine {
class Button;
class Camera;
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class Currency;

// Shows `root` while the map is open; the scene's fog is off meanwhile.
class Map : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> root;
  void OnFirstFrame() override;
};

class Station : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> model;
  int price = 0;
  engine::Weak<engine::Label> priceText;
  Currency* currency = nullptr;
  engine::Weak<engine::SceneObject> priceContainer;    // locked and affordable
  engine::Weak<engine::SceneObject> rewardedContainer;  // locked, for an advertisement
  engine::Weak<engine::SceneObject> areaImage;          // marks a locked spot
  engine::Weak<engine::SceneObject> nearCam;            // the close-up camera
  engine::Weak<engine::SceneObject> screenCanvas;       // the close-up's screen
  engine::Weak<engine::Button> nearCamBackButton;
  engine::Weak<engine::SceneObject> unlockParticle;
  std::string prefKey;
  // Raised with `prefKey` when a video unlocked the station.
  EventArchitecture::StringGameEvent* onRewarded = nullptr;

  int Price() const { return price; }
  // Also right before the map was first opened, while the station has not read its record yet.
  bool IsUnlocked() const;
  bool IsCloseUpOpen() const;

  // The station was tapped.
  void OnSelected();

  void OnActivate() override;

 private:
  void UpdateLooks(int balance);
  void Unlock();
  void CloseUp(bool open);

  bool isUnlocked_ = false;
  bool subscribed_ = false;
};

// Turns taps on the map into station selections: a ray from the main camera
// through the finger, against the "Station" layer.
class StationSelector : public engine::Component {
 public:
  static constexpr float kRayLength = 200.0f;

  bool IsMapActive() const { return isMapActive_; }
  void OnFirstFrame() override;

 private:
  void OnFingerDown(engine::Vec2 position);
  bool isMapActive_ = false;
};

}  // namespace game
