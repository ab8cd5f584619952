/*
 * Answers which range a tuning value may take, from a constant table of names and ranges. Values
 * with the same limits share a named range, and the rest spell theirs out in their row. The lookup
 * walks the table in order and compares names exactly. A name that is not listed gets a wide range
 * instead of an error, so a misspelt row shows only as limits that are too loose.
 */
#include "game/content/TuningRanges.h"

#include <array>
#include <utility>

namespace game {

namespace {

// Speeds that move the chain must stay above zero: at zero a run never ends.
constexpr TuningRange kChainSpeed{0.1, 200};
// Unlike a chain speed, a rate may be zero. kForce and kCount have the same numbers but stand
// apart, so changing one leaves the others as they are.
constexpr TuningRange kRate{0, 10000};
// Values that need a floor above zero or a higher top spell out their own range in the table, as
// batteryThrowInterval (0.01 to 60) and batteryThrowMaxDuration (0.5 to 600) do.
constexpr TuningRange kDuration{0, 60};
constexpr TuningRange kDistance{0, 100};
constexpr TuningRange kForce{0, 10000};
constexpr TuningRange kCount{0, 10000};
// The top lies above the 1000000 of the fallback, and the fallback also admits negatives, so a new
// price needs a row of its own.
constexpr TuningRange kPrice{0, 10000000};

// The size must follow the rows: one row too many does not compile, and one too few leaves an
// entry with an empty name and a range of 0 to 0. Names keep their odd capitals, as in
// "FastForwardSpeed", because the lookup depends on the exact spelling.
constexpr std::array<std::pair<std::string_view, TuningRange>, 82> kRanges{{
    {"forwardSpeed", kChainSpeed},
    {"FastForwardSpeed", kChainSpeed},
    {"minSpeed", kChainSpeed},
    {"batteryMinDistance", {0.05, 10}},
    {"batteryMinSpacing", {0, 5}},
    {"horizontalMovementSpeed", kRate},
    {"clampedTiltAngle", {0, 90}},
    {"clampedXValue", {0, 20}},
    {"gravity", {0, 1000}},
    {"moveToCenterSpeed", kRate},
    {"jumpPower", kForce},
    {"droneForwardSpeed", {0.5, 1000}},
    {"droneMaxVelocity", {0.5, 1000}},
    {"droneFirstRiseDuration", kDuration},
    {"droneBatteryFillMultiplier", {0, 100}},
    {"batteryUpgradePosOffset", {0, 10}},
    {"batteryFollowOffset", {0, 10}},
    {"batteryThrowInterval", {0.01, 60}},
    {"throwQueueSpeed", {0.01, 1000}},
    {"batteryThrowMaxDuration", {0.5, 600}},
    {"cameraMaxFieldOfView", {10, 120}},
    {"finishForwardSpeed", {0, 200}},
    {"cameraFramedBatteries", {1, 1000}},
    {"overpassJumpPower", kForce},
    {"buttonJumpPower", kForce},
    {"downForcePower", kForce},
    {"tiltMultiplier", {0, 100}},
    {"tiltDuration", kDuration},
    {"tiltOffsetDuration", kDuration},
    {"toyAnimationDuration", kDuration},
    {"toyForwarAnimationZValue", {-1000, 1000}},
    {"toyCoverAnimationDuration", kDuration},
    {"toyFlightLead", kDistance},
    {"batteryFillDuration", kDuration},
    {"batteryFillRotateDuration", kDuration},
    {"batteryRotateSpeed", kRate},
    {"toyPushValue", kDistance},
    {"ToyPushDuration", kDuration},
    {"jumpToBonusAreaPower", kForce},
    {"electricFollowSpeed", {0.01, 10000}},
    {"mobFinishGateAnimationSpeed", {0.01, 100}},
    {"spiralAnimationDelay", kDuration},
    {"spiralAnimationDuration", kDuration},
    {"cameraSpeed", kRate},
    {"cameraFinishRiseSpeed", kRate},
    {"cameraZoomOutDuration", kDuration},
    {"cameraZoomOutDivider", {0.1, 100}},
    {"cameraBatteryYOffset", {-100, 100}},
    {"cameraRisePerBattery", {0, 10}},
    {"cameraPullBackPerBattery", {0, 10}},
    {"cameraBatteryXOffset", {-100, 100}},
    {"cameraXMovementSpeed", kRate},
    {"pitchDefaultDuration", kDuration},
    {"batteryPower", {0, 10000}},
    {"batteryPowerIncreaseValue", {0, 10000}},
    {"maxBatteryPower", {0, 1000000}},
    {"saveTheBatteriesButtonDuration", kDuration},
    {"bonusWheelRotateDuration", kDuration},
    {"scrollSpeed", {0, 100}},
    {"lossBeatDuration", {0, 5}},
    {"lossBeatTimeScale", {0.05, 1}},
    {"chainBadgeHeight", {0, 10}},
    {"chainBadgeAside", {-10, 10}},
    {"chainBadgeSize", {0.1, 5}},
    {"requiredUpdateCurrency", kPrice},
    {"batteryCount", {1, 500}},
    {"offlineEarningMultiplier", kCount},
    {"offlineEarningFirstValue", kPrice},
    {"offlineEarningMaxHours", {1, 8760}},
    {"socketCountToShowSaveBatteriesButton", {0, 1000}},
    {"bonusWheelNumberRotateRound", {0, 100}},
    {"rankUpPointUntil1000", kCount},
    {"rankUpPointUntil750", kCount},
    {"rankUpPointUntil500", kCount},
    {"rankUpPointUntil100", kCount},
    {"rankUpPointUntil1", kCount},
    {"maxPrize", kPrice},
    {"keyCount", {0, 1000}},
    {"skinPrice", kPrice},
    {"skinPriceAD", kPrice},
    {"rareSkinPrice", kPrice},
    {"rareSkinPriceAD", kPrice},
}};

}  // namespace

// For example "gravity" gives 0 to 1000, while "Gravity" matches no row and gives -1000000 to
// 1000000.
TuningRange TuningRangeOf(std::string_view name) {
  for (const auto& [key, range] : kRanges)
    if (key == name) return range;
  return {-1000000, 1000000};
}

}  // namespace game
