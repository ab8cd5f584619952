/*
 * Appends the loaded level's platform points to the run's path. OnFirstFrame only subscribes; each
 * load event then looks up the root afresh and calls SetSplines, which takes a platform's own
 * spline if it has one and its point objects otherwise.
 */
#include "game/flow/SplineManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/spline/SplinePath.h"
#include "framework/events/GameEventBase.h"
#include "game/flow/Environment.h"

namespace game {

void SplineManager::OnFirstFrame() {
  onLevelLoaded
      ->Subscribe([this] {
        environmentRoot_ = engine::FindFirstObjectOfType<EnvironmentRoot>();
        SetSplines();
      })
      .AddTo(*this);
}

void SplineManager::SetSplines() {
  // Covers a direct call made before a load event has set the root.
  if (!environmentRoot_) environmentRoot_ = engine::FindFirstObjectOfType<EnvironmentRoot>();
  engine::SplinePath* path = splinePath.Get();
  if (!environmentRoot_ || !path) return;
  // Nothing clears the path first, so a repeated call adds the same points again.
  for (PlatformInfo* platform : environmentRoot_->PlatformInfos()) {
    if (engine::SplinePath* own = platform->spline.Get()) {
      for (int i = 0; i < own->PointCount(); ++i) path->SetWorldPoint(path->PointCount(), own->WorldPoint(i));
    } else {
      for (auto& p : platform->points)
        if (auto* o = p.Get()) path->AppendWorldPosition(o->GetTransform().Position());
    }
  }
  // The follower must see the longer path in this same frame.
  path->Rebuild();
}

}  // namespace game
