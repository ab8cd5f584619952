#include "game/battery/FallWatch.h"

#include "engine/scene/SceneObject.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/flow/GameManager.h"

namespace game {

void FallWatch::OnFixedStep() {
  BatteryContainer* container = batteryContainer.Get();
  if (!gameManager || !container || !gameManager->IsGameStarted() || container->IsReachedFinish()) return;
  if (container->GetBatteryCount() == 0) return;
  const Battery* first = container->FirstBattery();
  if (!first) return;
  // The first battery is the container's child: its local height is its height above the road.
  if (first->GetTransform().LocalPosition().y < -kFallDepth) gameManager->LoseGame();
}

}  // namespace game
