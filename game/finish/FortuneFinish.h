#pragma once
// The fortune finish: arriving batteries plug into a row of sockets, each one
// lifting the bonus wheel a little. When the last socket is taken the rest of
// the chain vanishes, the finish's own camera takes over and, a second later,
// the wheel spins.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/finish/Finish.h"

namespace engine {
class Rigidbody;
}

namespace game {

class FortuneFinish : public Finish {
 public:
  static constexpr float kWheelRise = 10.0f;  // over all the sockets
  static constexpr int kNeedleReleaseSockets = 16;
  static constexpr double kSpinDelay = 1.0;
  // The batteries left over when the last socket is taken pop one after another over this long.
  static constexpr float kVanishSeconds = 0.6f;

  // ---- designer-set ----
  std::vector<engine::Weak<engine::SceneObject>> batterySockets;
  EventArchitecture::GameEventBase* onFortuneFulled = nullptr;
  EventArchitecture::GameEventBase* onStartSpin = nullptr;
  engine::Weak<engine::SceneObject> virtualCam;
  engine::Weak<engine::SceneObject> bonusWheelContainer;
  engine::Weak<engine::Rigidbody> needle;
  // A spark where each battery left over at the full finish pops (the wiring's).
  std::function<void(const engine::Vec3&)> spark;

  // ---- state, for tests ----
  int EmptySocketIndex() const { return emptySocketIndex_; }
  bool IsFulled() const { return isFulled_; }
  const engine::Vec3& BonusWheelDestPos() const { return bonusWheelDestPos_; }

  void OnActivate() override;
  void OnReachedFinish(engine::Collider& other) override;
  // Until the last socket is taken, more batteries are what lets the wheel spin.
  bool ExtraBatteriesPay() const override { return !isFulled_; }

 private:
  void Seated();
  void Complete();

  int emptySocketIndex_ = 0;
  bool isFulled_ = false;
  bool isComplete_ = false;
  bool holding_ = false;
  engine::Vec3 bonusWheelDestPos_{0, 0, 0};
};

}  // namespace game
