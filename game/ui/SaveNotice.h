#pragma once
// A small card in the top bar while the game's progress cannot be
// saved (disk full, file read-only): it says so in the player's language and
// asks the store to try again every few seconds. It slides in when a save
// fails and out once saving works again. Real (unscaled) time drives both,
// so a paused run still retries.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class SaveNotice : public engine::Component {
 public:
  static constexpr float kRetrySeconds = 2.0f;
  static constexpr float kSlideSeconds = 0.3f;

  // ---- designer-set ----
  engine::Weak<engine::RectTransform> card;
  engine::Vec2 shownPosition{-33, -46};  // in the top bar, between the key badge and the coin counter
  engine::Vec2 hiddenPosition{-33, 50};

  // 0 hidden ... 1 fully shown.
  float Shown() const { return shown_; }

  void OnActivate() override;
  void OnUpdate() override;

 private:
  void Place();

  float shown_ = 0;
  float sinceRetry_ = 0;
};

}  // namespace game
