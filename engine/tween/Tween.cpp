/*
 * Forwards each call on a handle to the tween core it refers to, if that core still exists. The
 * handle holds a weak reference that is locked for the length of a call; when the lock fails,
 * queries answer false or 0 and setters have no effect. Setters write straight into the core's
 * fields and return the same handle, so calls can be chained.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Weak.h"
#include "engine/curve/AnimationCurve.h"

namespace engine {

bool Tween::IsActive() const {
  auto c = core_.lock();
  // A killed core stays in the system's list until a later pass erases it, so a successful lock
  // alone does not mean the tween is active.
  return c && !c->IsFinished();
}

bool Tween::IsStarted() const {
  auto c = core_.lock();
  return c && c->IsStarted();
}

float Tween::Elapsed() const {
  auto c = core_.lock();
  return c ? static_cast<float>(c->Elapsed()) : 0.0f;
}

float Tween::Duration() const {
  auto c = core_.lock();
  return c ? static_cast<float>(c->Duration()) : 0.0f;
}

void Tween::Kill(bool complete) {
  if (auto c = core_.lock()) c->Kill(complete);
}

Tween& Tween::WithEase(Ease ease) {
  if (auto c = core_.lock(); c && ease != Ease::Unset) {
    c->ease = ease;
    // A set curve wins over the ease when progress is worked out, so it must go for the new ease
    // to count.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::WithEase(const AnimationCurve& curve) { return WithEase(std::make_shared<const AnimationCurve>(curve)); }

Tween& Tween::WithEase(std::shared_ptr<const AnimationCurve> curve) {
  if (auto c = core_.lock(); c && curve) c->curve = std::move(curve);
  return *this;
}

Tween& Tween::WithDelay(float seconds) {
  // Negative and NaN delays both fail the comparison and become 0.
  if (auto c = core_.lock()) c->delay = seconds > 0 ? seconds : 0.0;
  return *this;
}

Tween& Tween::WithLoops(int count, LoopType type) {
  if (auto c = core_.lock()) {
    c->loops = count;
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::AsRelative(bool relative) {
  if (auto c = core_.lock()) c->relative = relative;
  return *this;
}

Tween& Tween::AsSpeedBased(bool speedBased) {
  if (auto c = core_.lock()) c->speedBased = speedBased;
  return *this;
}

Tween& Tween::WithUpdate(TweenUpdate update) {
  if (auto c = core_.lock()) c->update = update;
  return *this;
}

Tween& Tween::BoundTo(const Trackable& owner) {
  if (auto c = core_.lock()) c->SetLink(owner.AliveToken());
  return *this;
}

Tween& Tween::OnStart(std::function<void()> f) {
  if (auto c = core_.lock()) c->onStart = std::move(f);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> f) {
  if (auto c = core_.lock()) c->onUpdate = std::move(f);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> f) {
  if (auto c = core_.lock()) c->onComplete = std::move(f);
  return *this;
}

}  // namespace engine
