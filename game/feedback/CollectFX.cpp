/*
 * Runs a counter label through a rise and then a shrink. Play counts up, places the holder and
 * restarts the animation; OnLateUpdate then keeps the holder on its carrier and the label turned
 * to the camera. The count returns to 0 only when the shrink finishes, so a Play before that
 * continues the series.
 */
#include "game/feedback/CollectFX.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

namespace game {

void CollectFX::Play(const engine::Vec3& origin, engine::SceneObject* rideWith) {
  engine::Label* label = count.Get();
  if (!label) return;
  ++countIndex;
  label->SetText(fmt::format("+{0}", countIndex));
  rideWith_ = rideWith;
  // The holder stands on the collection point (and rides with the chain from
  // there); the label rises within it.
  if (rideWith) anchor_ = rideWith->GetTransform().InverseTransformPoint(origin);
  GetTransform().SetPosition(origin);
  GetTransform().SetRotation(rideWith ? rideWith->GetTransform().Rotation() : engine::kIdentity);
  engine::Transform& t = label->GetTransform();
  t.SetLocalPosition({kAside, kRaise, 0});
  t.SetLocalScale({1, 1, 1});
  // The previous run must stop here, or its end would shrink the label and clear the count in the
  // middle of a series.
  tween.Kill();
  engine::Weak<CollectFX> self(this);
  // The move is relative: the label goes from 0.9 to 1.8 in half a second and shrinks for another
  // half, so a series stays open for one second after its last pickup.
  tween = engine::tweens::LocalMoveY(t, kRise, kRiseSeconds)
              .AsRelative()
              .WithEase(engine::Ease::Linear)
              .OnComplete([self, &t] {
                CollectFX* fx = self.Get();
                if (!fx) return;
                fx->tween = engine::tweens::Scale(t, 0.0f, kShrinkSeconds)
                                .WithEase(engine::Ease::Linear)
                                .OnComplete([self] {
                                  if (CollectFX* done = self.Get()) done->countIndex = 0;
                                });
              });
}

void CollectFX::OnLateUpdate() {
  // Turns the anchor from the carrier's space back into a world point; without a carrier, or once
  // it is gone, the holder stays put.
  if (const engine::SceneObject* ride = rideWith_.Get()) {
    GetTransform().SetPosition(ride->GetTransform().TransformPoint(anchor_));
    GetTransform().SetRotation(ride->GetTransform().Rotation());
  }
  // Square to the view, so the number reads on every bend of the road.
  engine::Label* label = count.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (label && camera) label->GetTransform().SetRotation(camera->GetTransform().Rotation());
}

}  // namespace game
