/*
 * Keeps the travelled distance in distance_ and turns it into a pose through Place(). While follow
 * is set, an update advances the distance, places the object and only then checks for arrival, so
 * handlers find it already moved. The check also runs with follow off, so a jump to the end by
 * SetDistance() is announced on the next update.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Closer than this to the end counts as having arrived (float rounding of long roads).
constexpr float kEndTolerance = 1e-4f;
}  // namespace

void SplineFollower::SetPath(SplinePath* path) {
  path_ = path;
  atEndNotified_ = false;
}

float SplineFollower::Progress() const {
  const SplinePath* p = path_.Get();
  const float length = p ? p->Length() : 0.0f;
  return length > 0.0f ? Clamp01(distance_ / length) : 0.0f;
}

void SplineFollower::SetProgress(float fraction) {
  const SplinePath* p = path_.Get();
  SetDistance(p ? Clamp01(fraction) * p->Length() : 0.0f);
}

void SplineFollower::SetDistance(float distance) {
  const SplinePath* p = path_.Get();
  distance_ = Clamp(distance, 0.0f, p ? p->Length() : 0.0f);
  Place();
}

bool SplineFollower::IsAtEnd() const {
  const SplinePath* p = path_.Get();
  if (!p) return false;
  const float length = p->Length();
  return length > 0.0f && distance_ >= length - kEndTolerance;
}

void SplineFollower::Place() {
  const SplinePath* p = path_.Get();
  // Without points the path would report its own object's pose; returning first leaves the
  // follower where it is.
  if (!p || p->PointCount() == 0) return;
  const SplineSample s = p->SampleAtDistance(distance_);
  Transform& t = GetTransform();
  if (applyRotation) {
    t.SetPositionAndRotation(s.position, s.Rotation());
  } else {
    t.SetPosition(s.position);
  }
}

void SplineFollower::OnFirstFrame() { Place(); }

void SplineFollower::OnUpdate() {
  SplinePath* p = path_.Get();
  if (!p) return;
  if (follow) {
    distance_ = Clamp(distance_ + followSpeed * Time::DeltaTime(), 0.0f, p->Length());
    Place();
  }
  CheckEnd();
}

void SplineFollower::CheckEnd() {
  if (!IsAtEnd()) {
    atEndNotified_ = false;
    return;
  }
  if (atEndNotified_) return;
  // Set before notifying, so that a handler calling SetPath() has its reset of the flag kept.
  atEndNotified_ = true;
  endReached_.OnNext(Unit{});
}

}  // namespace engine
