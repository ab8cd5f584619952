#pragma once
// What the run camera reads of the rest of the run: the chain's size, where
// its leading battery is, and whether the level's finish is a vertical one.
// The Game scene's wiring fills it (BatteryContainerReadout() for the chain);
// unset parts read as an empty chain and a finish that is not vertical.
#include "engine/core/Math.h"

#include <functional>
#include <optional>

namespace game {

struct RunCameraReadout {
  std::function<int()> batteryCount;
  std::function<std::optional<engine::Vec3>()> leadingBatteryPosition;
  // True when a finish is found in the loaded scenes and it is vertical.
  std::function<bool()> finishIsVertical;

  int BatteryCount() const { return batteryCount ? batteryCount() : 0; }
  std::optional<engine::Vec3> LeadingBatteryPosition() const {
    return leadingBatteryPosition ? leadingBatteryPosition() : std::nullopt;
  }
  bool FinishIsVertical() const { return finishIsVertical && finishIsVertical(); }
};

// The chain as BatteryContainer::Instance() reports it.
RunCameraReadout BatteryContainerReadout();

}  // namespace game
