#pragma once
// The coin counter: the balance plus the coins earned in this run and not yet
// paid, so coins count up the moment they reach it, before the level pays
// them; a lost run's coins drop out of it, a red "-N" falling away beside it
// as they go. Small steps show at once, large
// ones (a reward paid, a run lost) count there, with a pop on the way up.
// A payout made outside the run (a video, a chest, the hours away) flies in
// from where the player tapped (PayoutFlights) and counts in as it lands.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class Currency;
class PayoutFlights;

class CurrencyPopup : public engine::Component {
 public:
  // Steps up to this size show at once: a coin landing reads in its own frame.
  static constexpr int kInstantStep = 10;
  static constexpr float kCountSeconds = 0.6f;

  Currency* currency = nullptr;
  engine::Weak<engine::Label> currencyText;
  engine::Weak<engine::RectTransform> popTarget;  // punched as the number rises
  engine::Weak<PayoutFlights> payouts;            // none: payouts count in place
  engine::Weak<engine::Label> dropText;           // the "-N" of a drop; hidden between drops
  static constexpr float kDropSeconds = 0.9f;
  // Canvas units it drifts as it fades: out to the side and a little down,
  // staying in the top bar's band so it never crosses a screen's header.
  static constexpr engine::Vec2 kDropDrift{-34, -10};

  // What the counter counts to (the balance and the run's coins, less the
  // paid coins still flying in); the number shown may still be counting to it.
  int Target() const { return target_; }
  int Shown() const { return shown_; }

  void OnCreate() override;
  std::string TypeName() const override { return "CurrencyPopup"; }

 private:
  void Refresh(int target, bool count);
  engine::Vec2 PayoutStart() const;
  void SetShown(int shown);
  void Pop();
  void ShowDrop(int coins);

  int target_ = 0;
  int shown_ = 0;
  int meant_ = 0;
  int lastUnpaid_ = 0;
  engine::Vec2 lastPress_{-1, -1};
  engine::Tween count_;
  engine::Tween pop_;
  engine::Tween drop_;
  std::optional<engine::Vec2> dropRest_;
};

}  // namespace game
