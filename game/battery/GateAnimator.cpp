#include "game/battery/GateAnimator.h"

#include "engine/scene/SceneObject.h"
#include "game/battery/ActiveConfigs.h"
#include "game/content/GameConfigs.h"

namespace game {

void GateAnimator::OnUpdate() {
  engine::SceneObject* spawn = spawnPoint.Get();
  engine::SceneObject* despawn = despawnPoint.Get();
  if (!spawn || !despawn) return;
  const GameConfigs& configs = gameConfigs ? *gameConfigs : ActiveConfigs();
  // A step per frame, not per second: the conveyor runs at the frame rate's pace.
  const float step = engine::Clamp01(configs.MobFinishGateAnimationSpeed());
  for (auto& weak : gates) {
    engine::SceneObject* gate = weak.Get();
    if (!gate) continue;
    engine::Transform& t = gate->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    p.x += step;
    t.SetLocalPosition(p);
    if (p.x >= despawn->GetTransform().LocalPosition().x) t.SetLocalPosition(spawn->GetTransform().LocalPosition());
  }
}

}  // namespace game
