/*
 * Seats arriving batteries in sockets, lifts the wheel for each one and starts the spin once the
 * sockets are used up. Seating doesn't move the wheel itself: it sets bonusWheelDestPos_, which a
 * per-frame stream started in OnActivate writes to the wheel until onStartSpin is raised. A socket
 * is claimed when the battery arrives, while the lift waits for the battery's callback.
 */
#include "game/finish/FortuneFinish.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/scene/SceneObject.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/battery/ChannelStreams.h"
#include "game/feedback/AudioManager.h"

namespace game {

void FortuneFinish::OnActivate() {
  if (holding_) return;
  holding_ = true;
  if (engine::Rigidbody* n = needle.Get()) n->FreezeRotation(true);
  engine::SceneObject* wheel = bonusWheelContainer.Get();
  if (wheel) bonusWheelDestPos_ = wheel->GetTransform().LocalPosition();
  SetIsVertical(true);
  // The wheel is held where the seated batteries have lifted it, until it spins.
  engine::streams::EveryUpdate()
      .TakeUntil(Raised(onStartSpin))
      .Subscribe([this] {
        if (engine::SceneObject* w = bonusWheelContainer.Get()) w->GetTransform().SetLocalPosition(bonusWheelDestPos_);
      })
      .AddTo(*this);
}

void FortuneFinish::OnReachedFinish(engine::Collider& other) {
  Finish::OnReachedFinish(other);
  auto* battery = other.Owner().GetComponent<Battery>();
  if (!battery || isFulled_) return;
  const int sockets = static_cast<int>(batterySockets.size());
  if (emptySocketIndex_ < sockets) {
    if (engine::SceneObject* socket = batterySockets[static_cast<size_t>(emptySocketIndex_)].Get()) {
      // Taken out of the chain first, so that Complete doesn't count this battery among those left
      // to vanish.
      BatteryContainer::Instance().Remove(battery);
      if (AudioManager* a = AudioManager::Instance()) a->PlayFinishSocketClip();
      engine::Weak<FortuneFinish> self(this);
      battery->OnTriggerToy(*socket, [self] {
        if (FortuneFinish* f = self.Get()) f->Seated();
      }, true);
    }
  }
  // A socket whose object is gone still uses up its index, and with no sockets listed the first
  // battery completes the finish.
  ++emptySocketIndex_;
  if (emptySocketIndex_ < sockets) return;
  isFulled_ = true;
  Complete();
}

void FortuneFinish::Complete() {
  if (isComplete_) return;
  isComplete_ = true;
  // The rest of the chain goes, front first, each with a spark: not all in one frame.
  const auto& left = BatteryContainer::Instance().Batteries();
  // With 12 batteries left the step is 0.05 s: the first goes at 0 s, the last at 0.55 s.
  const double step = left.empty() ? 0 : kVanishSeconds / static_cast<double>(left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    engine::Weak<Battery> weak(left[i]);
    engine::streams::Timer(step * static_cast<double>(i))
        .Subscribe([this, weak] {
          Battery* b = weak.Get();
          if (!b || !b->Owner().ActiveSelf()) return;
          if (spark) spark(b->GetTransform().Position());
          b->Owner().SetActive(false);
        })
        .AddTo(*this);
  }
  if (engine::SceneObject* cam = virtualCam.Get()) cam->SetActive(true);
  RaiseIfSet(onFortuneFulled);
  engine::streams::Timer(kSpinDelay).Subscribe([this] { RaiseIfSet(onStartSpin); }).AddTo(*this);
}

void FortuneFinish::Seated() {
  // The index counts sockets claimed so far, which can be ahead of the batteries seated.
  if (emptySocketIndex_ >= kNeedleReleaseSockets)
    if (engine::Rigidbody* n = needle.Get()) n->FreezeRotation(false);
  const float sockets = static_cast<float>(std::max<size_t>(batterySockets.size(), 1));
  engine::SceneObject* wheel = bonusWheelContainer.Get();
  if (!wheel) return;
  // With 20 sockets each seated battery adds 0.5 to the height.
  bonusWheelDestPos_ = wheel->GetTransform().LocalPosition() + engine::Vec3{0, kWheelRise / sockets, 0};
}

}  // namespace game
