#pragma once
// Coins for the time the game was closed. When the application quits the
// time of day is stored under "LastLogin"; at the next start every whole
// hour since then (when more than one has passed, up to `maxHours`) pays the
// offline-earning upgrade's rate, once, and the key is deleted in the same
// save. The welcome-back panel shows what is due and pays it when the player
// collects it; a game that quits before that pays it at the quit, so the
// hours are never lost.
//
// OfflineEarnings is the application-long part (it reads the clock at start,
// so the figure cannot move while "Game" reloads, and writes it at quit);
// OfflineEarningHandler is the welcome-back panel of the "Game" scene that
// pays and shows the payment.
#include "engine/core/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Label;
class SceneObject;
class WallClock;
}  // namespace engine

namespace game {

class Currency;
class UpgradeOfflineEarning;

struct OfflinePayment {
  int hours = 0;
  int earned = 0;  // rate x hours, as the panel shows it
  int coins = 0;   // the change of the balance (the coin multiplier applies)
};

class OfflineEarnings : public engine::DataAsset {
 public:
  OfflineEarnings() : DataAsset("OfflineEarnings") {}

  // ---- set by the wiring ----
  const engine::WallClock* clock = nullptr;
  UpgradeOfflineEarning* upgradeOfflineEarning = nullptr;
  Currency* currency = nullptr;
  std::string pref = "LastLogin";
  // The most hours paid, however long the game was closed (or however far
  // back a stored time lies).
  int maxHours = 24;

  // Whole hours away found at start, when they are to be paid.
  std::optional<int> PendingHours() const { return pendingHours_; }
  // What Pay would pay now, before the currency multiplier (coins stays 0).
  std::optional<OfflinePayment> Due() const;
  // Pays what is pending, once per launch; nothing when nothing is.
  std::optional<OfflinePayment> Pay();
  // Emits the payment when it is made.
  engine::Observable<OfflinePayment> Paid() const { return paid_.AsObservable(); }

  // Pays what is still due, then stores the time of day under `pref`; the app's quit does it.
  void StoreQuitTime();

  void OnActivate() override;
  void OnDeactivate() override { StoreQuitTime(); }

 private:
  std::optional<int> pendingHours_;
  engine::Subject<OfflinePayment> paid_;
};

// The welcome-back panel: shown with the hours and the coins when hours are
// due at the scene's first frame (once `showAfter`, the loading screen, has
// gone), and paying them when its collect button is pressed.
class OfflineEarningHandler : public engine::Component {
 public:
  OfflineEarnings* offlineEarnings = nullptr;
  engine::Weak<engine::SceneObject> root;
  engine::Weak<engine::Label> description;
  engine::Weak<engine::Label> earnedCoinText;
  // Pops in when shown; none shows the panel as it is.
  engine::Weak<engine::SceneObject> card;
  engine::Weak<engine::Button> collectButton;
  // How long the panel takes to fade out once collected (when `root` has a UiGroup).
  static constexpr float kExitSeconds = 0.25f;
  // The panel waits while this shows.
  engine::Weak<engine::SceneObject> showAfter;

  void OnFirstFrame() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "OfflineEarningHandler"; }

 private:
  void Show(const OfflinePayment& due);
  void Collect();

  std::optional<OfflinePayment> waiting_;
  engine::Tween exit_;
};

}  // namespace game
