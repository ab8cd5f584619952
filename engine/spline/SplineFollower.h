#pragma once
// Carries its object along a SplinePath at a speed in world units per second
// of scaled time, facing along the path with the path's up.
//
// The follower remembers the distance it has travelled, not a fraction: when
// the path grows or shrinks under it (a road extended at level load, a path
// whose end is dragged along) it stays where it was on the path.
#include "engine/core/Weak.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplinePath.h"

namespace engine {

class SplineFollower : public Component {
 public:
  // Moves along the path while set; negative speeds move back toward the start.
  bool follow = false;
  float followSpeed = 0.0f;
  // Off: only the position follows the path, the rotation is left alone.
  bool applyRotation = true;

  void SetPath(SplinePath* path);
  SplinePath* Path() const { return path_.Get(); }

  // Fraction of the path's length travelled, 0-1 (0 on an empty path).
  float Progress() const;
  void SetProgress(float fraction);
  float Distance() const { return distance_; }
  void SetDistance(float distance);
  bool IsAtEnd() const;

  // Once per arrival at the end of the path; it fires again only after the
  // follower has left the end (moved back, or the path grew) and returned.
  Observable<Unit> EndReached() const { return endReached_.AsObservable(); }

  // Puts the object on the path at the current distance now.
  void Place();

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void CheckEnd();

  Weak<SplinePath> path_;
  float distance_ = 0.0f;
  bool atEndNotified_ = false;
  Subject<Unit> endReached_;
};

}  // namespace engine
