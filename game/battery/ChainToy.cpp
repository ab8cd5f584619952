/*
 * Takes a toy from filled sockets to its payoff. CheckIfComplete sends the spark along its path,
 * the spark's end signal plays the animations and then invokes onFilled_, and OnUpdate keeps the
 * path's end on the elevator meanwhile. The spark's follow flag is the shared state: it prevents a
 * second start and holds the path still until the first.
 */
#include "game/battery/ChainToy.h"

#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/TweenAnimation.h"
#include "game/battery/ActiveConfigs.h"
#include "game/content/GameConfigs.h"

namespace game {

void ChainToy::OnActivate() {
  engine::SplineFollower* spark = electricFX.Get();
  if (!spark) return;
  // The handler holds the toy weakly, so a signal that arrives after the toy is gone does nothing.
  engine::Weak<ChainToy> self(this);
  endReached_ = spark->EndReached().Subscribe([self](const engine::Unit&) {
    if (ChainToy* toy = self.Get()) toy->OnSparkArrived();
  });
}

void ChainToy::OnDeactivate() { endReached_.Reset(); }

void ChainToy::CheckIfComplete() {
  for (const auto& weak : sockets) {
    const engine::SceneObject* socket = weak.Get();
    // One missing socket, or one with fewer than two children, stops the check; an empty socket
    // list passes it.
    if (!socket || socket->GetTransform().ChildCount() < 2) return;
  }
  engine::SplineFollower* spark = electricFX.Get();
  if (!spark || spark->follow) return;  // the spark already runs
  spark->Owner().SetActive(true);
  spark->followSpeed = (gameConfigs ? *gameConfigs : ActiveConfigs()).ElectricFollowSpeed();
  spark->follow = true;
}

void ChainToy::OnSparkArrived() {
  for (const auto& weak : animations)
    if (engine::TweenAnimation* a = weak.Get()) a->Play();
  onFilled_.Invoke();
}

void ChainToy::OnUpdate() {
  engine::SplinePath* path = splinePath.Get();
  const engine::SceneObject* elevator = elevatorOrigin.Get();
  const engine::SplineFollower* spark = electricFX.Get();
  // Only while the spark is on its way or has arrived: before that nothing moves.
  if (!path || !elevator || !spark || !spark->follow || path->PointCount() < 2) return;
  const int last = path->PointCount() - 1;
  // Path points are local to the path, so the elevator's world position is converted before
  // comparing.
  const engine::Vec3 end = path->GetTransform().InverseTransformPoint(elevator->GetTransform().Position());
  // The threshold is a squared length: moves under 0.0001 units leave the path untouched.
  if (engine::SqrLength(end - path->LocalPoint(last).position) < 1e-8f) return;
  path->SetLocalPosition(last, end);
  engine::Vec3 before = path->LocalPoint(last - 1).position;
  // The point before the end takes its height but keeps its own x and z, so the last two points
  // stay level as the elevator rises.
  before.y = end.y;
  path->SetLocalPosition(last - 1, before);
}

}  // namespace game
