#pragma once
// A small card in the top bar while the game's progress cannot be
// saved (disk full, file read-only): it says so in the player's language and
// asks the store to try again every few seconds. It slides in when a save
// fails and out once saving works again. Real (unscaled) time drives both,
// so a paused run still retries. Once per start it also tells of a save file
// found damaged (the file itself is kept aside by the store), for a while.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class RectTransform;
class SceneObject;
}

namespace game {

class SaveNotice : public engine::Component {
 public:
  static constexpr float kRetrySeconds = 2.0f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kDamagedSeconds = 6.0f;

  // ---- designer-set ----
  engine::Weak<engine::RectTransform> card;
  engine::Weak<engine::Label> notSaved;  // one of the two texts shows
  engine::Weak<engine::Label> damaged;
  // Set while a damaged save is still to be told of; cleared once the card has said it.
  bool* damagedNoticeDue = nullptr;
  // Nothing is told while this shows (the loading screen).
  engine::Weak<engine::SceneObject> showAfter;
  engine::Vec2 shownPosition{-33, -46};  // in the top bar, between the key badge and the coin counter
  engine::Vec2 hiddenPosition{-33, 50};

  // 0 hidden ... 1 fully shown.
  float Shown() const { return shown_; }
  bool TellsOfDamage() const { return damagedFor_ > 0; }

  void OnActivate() override;
  void OnUpdate() override;

 private:
  void Place();

  float shown_ = 0;
  float sinceRetry_ = 0;
  float damagedFor_ = 0;  // seconds the damaged save is still told of
};

}  // namespace game
