#include "game/battery/Toy.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"
#include "game/content/GameConfigs.h"

namespace game {

namespace {
// How far a full toy flies up: out of sight of the run camera.
constexpr float kFlightHeight = 50.0f;
}  // namespace

void Toy::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag("Battery") || BatteryContainer::IsInstanceNull()) return;
  Battery* battery = other.Owner().GetComponent<Battery>();
  BatteryContainer& chain = BatteryContainer::Instance();
  if (!battery || battery != chain.FirstBattery()) return;

  const GameConfigs& configs = ActiveConfigs();
  engine::Transform& t = GetTransform();
  // Comes before the socket check, so a toy whose sockets are all taken is still pushed.
  engine::tweens::Move(t, t.Forward() * configs.ToyPushValue(), configs.ToyPushDurationValue())
      .AsRelative()
      .WithEase(engine::Ease::Linear)
      .BoundTo(*this);
  if (emptySocketIndex_ >= SocketCount()) return;

  engine::SceneObject* socket = batterySockets[static_cast<size_t>(emptySocketIndex_)].Get();
  if (!socket) return;
  // Leaves the chain before plugging in, so steering does not go on driving a battery bound for a
  // socket.
  chain.Remove(battery);
  if (HapticController* h = HapticController::Instance()) h->MediumImpact();
  if (AudioManager* a = AudioManager::Instance()) a->PlaySocketClip();
  // Seating is reported through a callback that may outlive the toy, hence the weak reference.
  engine::Weak<Toy> self(this);
  battery->OnTriggerToy(*socket, [self] {
    if (Toy* toy = self.Get()) toy->OnBatterySeated();
  }, false);
  // Counted now, not on seating, so a battery arriving while this one is still settling gets the
  // next socket.
  ++emptySocketIndex_;
}

void Toy::OnBatterySeated() {
  ++coverAnimationSocketIndex_;
  // Equality makes Fill run once: with three sockets, on the third seating.
  if (coverAnimationSocketIndex_ == SocketCount()) Fill();
}

void Toy::Fill() {
  onFilled_.Invoke();
  if (engine::Collider* c = baseCollider.Get()) c->SetEnabled(false);
  const GameConfigs& configs = ActiveConfigs();
  if (engine::SceneObject* lid = cover.Get())
    engine::tweens::LocalRotate(lid->GetTransform(), {0, 0, 0}, configs.ToyCoverAnimationDuration())
        .WithEase(engine::Ease::Linear)
        .BoundTo(*this);
  engine::tweens::MoveY(GetTransform(), kFlightHeight, configs.ToyAnimationDuration())
      .AsRelative()
      .WithEase(configs.ToyUpAnimationEase())
      .BoundTo(*this);
  // By the time it is full the chain has run through it and the camera is
  // over it: its model flies ahead at more than the chain's pace, so the
  // player sees it climb away over the chain.
  if (engine::SceneObject* model = root.Get())
    engine::tweens::LocalMoveZ(model->GetTransform(),
                               configs.ForwardSpeed() * configs.ToyAnimationDuration() + configs.ToyFlightLead(),
                               configs.ToyAnimationDuration())
        .AsRelative()
        .WithEase(engine::Ease::OutSine)
        .BoundTo(*this);
  if (SocketCount() >= configs.SocketCountToShowSaveBatteriesButton() && offerBatteries)
    offerBatteries(SocketCount());
}

}  // namespace game
