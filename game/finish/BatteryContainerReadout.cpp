/*
 * Gives the camera callbacks that look up the battery container at each call.
 */
#include "engine/scene/SceneObject.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/finish/RunCameraReadout.h"

namespace game {

RunCameraReadout BatteryContainerReadout() {
  RunCameraReadout r;
  r.batteryCount = [] { return BatteryContainer::Instance().GetBatteryCount(); };
  r.leadingBatteryPosition = []() -> std::optional<engine::Vec3> {
    const Battery* first = BatteryContainer::Instance().FirstBattery();
    // With no position to follow, CameraController leaves the rig's height as it is.
    if (!first) return std::nullopt;
    return first->Owner().GetTransform().Position();
  };
  return r;
}

}  // namespace game
