/*
 * Moves the pieces by its own arithmetic, frame by frame. OnActivate rolls new directions, speeds
 * and spins and puts the pieces back at the centre, so the same object can be replayed. OnUpdate
 * advances them and passes the age as a fraction of the lifetime to Pose, which sets sizes and the
 * flash.
 */
#include "game/feedback/BurstEffect.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec3;

void BurstEffect::OnActivate() {
  age_ = 0;
  auto& random = engine::Random::Global();
  for (Piece& p : pieces) {
    Vec3 d{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // A vector this short has no usable direction to normalise, so the piece goes straight up.
    if (engine::SqrLength(d) < 1e-4f) d = {0, 1, 0};
    d = engine::Normalized(engine::Normalized(d) + Vec3{0, upward, 0});
    p.velocity = d * random.Range(minSpeed, maxSpeed);
    p.spin = {random.Range(-maxSpin, maxSpin), random.Range(-maxSpin, maxSpin), random.Range(-maxSpin, maxSpin)};
    if (auto* o = p.object.Get()) {
      o->GetTransform().SetLocalPosition({0, 0, 0});
      o->GetTransform().SetLocalRotation(alignToVelocity ? engine::LookRotation(p.velocity) : engine::kIdentity);
    }
  }
  // A replayed copy still has the shrunken scales of its last run; this restores the full sizes
  // before the first update.
  Pose(0);
}

void BurstEffect::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  age_ += dt;
  for (Piece& p : pieces) {
    engine::SceneObject* o = p.object.Get();
    if (!o) continue;
    p.velocity.y -= gravity * dt;
    engine::Transform& t = o->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + p.velocity * dt);
    if (alignToVelocity) {
      // Near a standstill there is no direction to face, so the piece keeps its last rotation.
      if (engine::SqrLength(p.velocity) > 1e-6f) t.SetLocalRotation(engine::LookRotation(p.velocity));
    } else {
      t.SetLocalRotation(t.LocalRotation() * engine::QuatFromEuler(p.spin * dt));
    }
  }
  if (age_ >= lifetime) {
    Owner().SetActive(false);
    return;
  }
  Pose(age_ / lifetime);
}

void BurstEffect::Pose(float t) {
  // Pieces keep most of their size for a while, then shrink to nothing.
  const float keep = 1.0f - t * t;
  for (Piece& p : pieces)
    if (auto* o = p.object.Get()) o->GetTransform().SetLocalScale(Vec3{1, 1, 1} * (p.size * keep));
  if (auto* f = flash.Get()) {
    // With the default share of 0.6, t = 0.3 gives u = 0.5 and eased = 0.75: the flash is at scale
    // 1.2 of its way from 0.3 to 1.5, with alpha down from 0.8 to 0.4.
    const float u = std::clamp(t / flashShare, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - u) * (1.0f - u);
    f->GetTransform().SetLocalScale(Vec3{1, 1, 1} * engine::Lerp(flashFrom, flashTo, eased));
    if (flashMaterial) {
      engine::Color c = flashMaterial->GetColor();
      c.a = flashAlpha * (1.0f - u);
      flashMaterial->SetColor(c);
    }
  }
}

}  // namespace game
