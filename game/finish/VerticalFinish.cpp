/*
 * Sorts arriving batteries by two flags and a socket counter. While sockets are left,
 * OnReachedFinish takes the battery out of the shared BatteryContainer and starts its climb. When
 * the counter reaches the socket count isFulled_ is set, and the next arrival makes
 * JumpToBonusArea tween what the container still holds to bonusPoint. Tween callbacks can run
 * after the objects are gone, so they hold weak references.
 */
#include "game/finish/VerticalFinish.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/events/GameEventBase.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/ChannelStreams.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"
#include "game/content/GameConfigs.h"

namespace game {

namespace {
constexpr float kJumpStagger = 0.02f;

void SetKinematic(Battery& battery, bool kinematic) {
  if (engine::Rigidbody* rb = battery.Rigidbody()) rb->SetKinematic(kinematic);
}
}  // namespace

const GameConfigs& VerticalFinish::Configs() const { return gameConfigs ? *gameConfigs : ActiveConfigs(); }

void VerticalFinish::OnActivate() { SetIsVertical(true); }

void VerticalFinish::OnReachedFinish(engine::Collider& other) {
  Finish::OnReachedFinish(other);
  auto* battery = other.Owner().GetComponent<Battery>();
  if (!battery) return;
  // With three sockets, arrivals one to three take indexes 0 to 2 and the third sets isFulled_;
  // the fourth starts the jump. Later arrivals stop at isJumped_, so the jump starts once.
  if (isFulled_) {
    if (isJumped_) return;
    isJumped_ = true;
    JumpToBonusArea();
    return;
  }
  const int sockets = static_cast<int>(batterySockets.size());
  if (emptySocketIndex_ < sockets) {
    if (engine::SceneObject* socket = batterySockets[static_cast<size_t>(emptySocketIndex_)].Get()) {
      BatteryContainer::Instance().Remove(battery);
      if (HapticController* h = HapticController::Instance()) h->MediumImpact();
      if (AudioManager* a = AudioManager::Instance()) a->PlayFinishSocketClip();
      battery->OnTriggerToy(*socket, [] {}, true);
    }
  }
  // The counter moves on even when the socket's object is gone; that battery stays in the chain
  // and the socket counts as used.
  ++emptySocketIndex_;
  if (emptySocketIndex_ >= sockets) isFulled_ = true;
}

// The whole remaining chain jumps to the bonus point, a little staggered; the
// leading battery's own, undelayed jump announces the finish full on landing.
void VerticalFinish::JumpToBonusArea() {
  engine::SceneObject* point = bonusPoint.Get();
  BatteryContainer& container = BatteryContainer::Instance();
  const GameConfigs& configs = Configs();
  const float power = configs.JumpToBonusAreaPower();
  const float duration = configs.BatteryFillDuration();
  if (point) {
    const engine::Vec3 to = point->GetTransform().Position();
    if (Battery* lead = container.FirstBattery(); lead && container.GetBatteryCount() > 0) {
      // Kinematic for the flight, so that physics does not pull against the tween; the landing
      // callback hands the body back.
      SetKinematic(*lead, true);
      engine::Weak<Battery> weak(lead);
      engine::Weak<VerticalFinish> self(this);  // the level may be gone by the landing
      engine::tweens::Jump(lead->GetTransform(), to, power, 1, duration).OnComplete([self, weak] {
        if (Battery* b = weak.Get()) SetKinematic(*b, false);
        if (VerticalFinish* f = self.Get()) RaiseIfSet(f->onFinishFulled);
      });
    }
    float delay = 0;
    for (Battery* battery : container.Batteries()) {
      // The delay grows before it is used: the first battery in the list waits 0.02, the tenth
      // 0.2.
      delay += kJumpStagger;
      SetKinematic(*battery, true);
      engine::Weak<Battery> weak(battery);
      engine::tweens::Jump(battery->GetTransform(), to, power, 1, duration).WithDelay(delay).OnComplete([weak] {
        if (Battery* b = weak.Get()) SetKinematic(*b, false);
      });
    }
  }
  // Raised as soon as the jumps are started, not on landing, and also when there is no bonus
  // point.
  RaiseIfSet(onFinishAllSockectReserved);
}

}  // namespace game
