/*
 * Keeps the tuning values as public fields, generated together with their accessors from three
 * macro lists: floats, whole numbers and easing names. GameConfigs::Load expands the same lists,
 * so one row gives a value its field, its accessor and its JSON key. Easings are stored as text
 * and parsed on each accessor call, where a name that does not parse comes out as Ease::Unset.
 * cameraWidePos and the references to assets stand outside the lists; Load reads the first and
 * leaves the references alone.
 */
#pragma once
// The game's tuning values. Every value is read where it is used; nothing
// changes them while the game runs. Defaults are those of a fresh asset; the
// shipped values come from content/config/game-configs.json.
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"
#include "engine/tween/Ease.h"
#include "game/content/JsonReader.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
// Declarations are enough here, because a shared_ptr member does not need the complete type. Code
// that creates one of these objects or looks inside it must include the full header.
class Mesh;
class Material;
class Font;
class Texture;
}  // namespace engine

namespace game {

// Held as a raw pointer below, so the full type is not needed in this header.
class Currency;

// name, accessor, default. Keys in the content file are the field names.
#define VOLTCHAIN_CONFIG_FLOATS(X)                                 \
  X(forwardSpeed, ForwardSpeed, 1.0f)                              \
  X(batteryMinDistance, BatteryMinDistance, 0.2f)                  \
  X(batteryMinSpacing, BatteryMinSpacing, 0.8f)                    \
  X(horizontalMovementSpeed, HorizontalMovementSpeed, 1.0f)        \
  X(clampedTiltAngle, ClampedTiltAngle, 30.0f)                     \
  X(clampedXValue, ClampedXValue, 2.5f)                            \
  X(gravity, Gravity, 20.0f)                                       \
  X(moveToCenterSpeed, MoveToCenterSpeed, 0.3f)                    \
  X(minSpeed, MinSpeed, 0.3f)                                      \
  X(jumpPower, JumpPower, 5.0f)                                    \
  X(droneForwardSpeed, DroneForwardSpeed, 10.0f)                   \
  X(droneMaxVelocity, DroneMaxVelocity, 10.0f)                     \
  X(droneFirstRiseDuration, DroneFirstRiseDuration, 1.0f)          \
  X(droneBatteryFillMultiplier, DroneBatteryFillMultiplier, 0.02f) \
  X(batteryUpgradePosOffset, BatteryUpgradePosOffset, 0.4f)        \
  X(batteryFollowOffset, BatteryFollowOffset, 0.5f)                \
  X(batteryThrowInterval, BatteryThrowInterval, 0.4f)              \
  X(throwQueueSpeed, ThrowQueueSpeed, 1.0f)                        \
  X(batteryThrowMaxDuration, BatteryThrowMaxDuration, 6.0f)        \
  X(finishForwardSpeed, FinishForwardSpeed, 0.0f)                  \
  X(overpassJumpPower, OverpassJumpPower, 10.0f)                   \
  X(buttonJumpPower, ButtonJumpPower, 1500.0f)                     \
  X(downForcePower, DownForcePower, 30.0f)                         \
  X(FastForwardSpeed, FastForwardSpeedValue, 30.0f)                \
  X(tiltMultiplier, TiltMultiplier, 1.0f)                          \
  X(tiltDuration, TiltDuration, 1.0f)                              \
  X(tiltOffsetDuration, TiltOffsetDuration, 0.1f)                  \
  X(toyAnimationDuration, ToyAnimationDuration, 1.0f)              \
  X(toyForwarAnimationZValue, ToyForwarAnimationZValue, 30.0f)     \
  X(toyCoverAnimationDuration, ToyCoverAnimationDuration, 0.25f)   \
  X(toyFlightLead, ToyFlightLead, 0.0f)                            \
  X(batteryFillDuration, BatteryFillDuration, 0.4f)                \
  X(batteryFillRotateDuration, BatteryFillRotateDuration, 0.35f)   \
  X(batteryRotateSpeed, BatteryRotateSpeed, 10.0f)                 \
  X(toyPushValue, ToyPushValue, 2.0f)                              \
  X(ToyPushDuration, ToyPushDurationValue, 1.0f)                   \
  X(jumpToBonusAreaPower, JumpToBonusAreaPower, 10.0f)             \
  X(electricFollowSpeed, ElectricFollowSpeed, 10.0f)               \
  X(mobFinishGateAnimationSpeed, MobFinishGateAnimationSpeed, 0.2f) \
  X(spiralAnimationDelay, SpiralAnimationDelay, 0.1f)              \
  X(spiralAnimationDuration, SpiralAnimationDuration, 0.5f)        \
  X(cameraSpeed, CameraSpeed, 0.05f)                               \
  X(cameraFinishRiseSpeed, CameraFinishRiseSpeed, 10.0f)           \
  X(cameraZoomOutDuration, CameraZoomOutDuration, 0.1f)            \
  X(cameraZoomOutDivider, CameraZoomOutDivider, 4.0f)              \
  X(cameraBatteryYOffset, CameraBatteryYOffset, 10.0f)             \
  X(cameraRisePerBattery, CameraRisePerBattery, 0.0f)              \
  X(cameraPullBackPerBattery, CameraPullBackPerBattery, 0.0f)      \
  X(cameraMaxFieldOfView, CameraMaxFieldOfView, 85.0f)             \
  X(cameraBatteryXOffset, CameraBatteryXOffset, 1.0f)              \
  X(cameraXMovementSpeed, CameraXMovementSpeed, 0.1f)              \
  X(pitchDefaultDuration, PitchDefaultDuration, 0.3f)              \
  X(batteryPower, BatteryPower, 1.0f)                              \
  X(batteryPowerIncreaseValue, BatteryPowerIncreaseValue, 1.0f)    \
  X(maxBatteryPower, MAXBatteryPower, 50.0f)                       \
  X(saveTheBatteriesButtonDuration, SaveTheBatteriesButtonDuration, 1.0f) \
  X(bonusWheelRotateDuration, BonusWheelRotateDuration, 5.0f)      \
  X(scrollSpeed, ScrollSpeed, 0.0f)                                \
  X(lossBeatDuration, LossBeatDuration, 0.8f)                      \
  X(lossBeatTimeScale, LossBeatTimeScale, 0.3f)                    \
  X(chainBadgeHeight, ChainBadgeHeight, 0.9f)                      \
  X(chainBadgeAside, ChainBadgeAside, 1.0f)                        \
  X(chainBadgeSize, ChainBadgeSize, 0.65f)

// Same row shape as the floats. Rows expand from top to bottom, so their order is both the order
// in which the fields are declared and the order in which Load reports mistakes. Renaming a field
// also changes its JSON key and the name under which Load looks up its range, so content and
// ranges have to follow.
#define VOLTCHAIN_CONFIG_INTS(X)                                             \
  X(requiredUpdateCurrency, RequiredUpdateCurrency, 250)                     \
  X(batteryCount, BatteryCount, 1)                                           \
  X(offlineEarningMultiplier, OfflineEarningMultiplier, 1)                   \
  X(offlineEarningFirstValue, OfflineEarningFirstValue, 100)                 \
  X(offlineEarningMaxHours, OfflineEarningMaxHours, 24)                      \
  X(socketCountToShowSaveBatteriesButton, SocketCountToShowSaveBatteriesButton, 8) \
  X(cameraFramedBatteries, CameraFramedBatteries, 60)                        \
  X(bonusWheelNumberRotateRound, BonusWheelNumberRotateRound, 3)             \
  X(rankUpPointUntil1000, RankUpPointUntil1000, 0)                           \
  X(rankUpPointUntil750, RankUpPointUntil750, 0)                             \
  X(rankUpPointUntil500, RankUpPointUntil500, 0)                             \
  X(rankUpPointUntil100, RankUpPointUntil100, 0)                             \
  X(rankUpPointUntil1, RankUpPointUntil1, 0)                                 \
  X(maxPrize, MaxPrize, 0)                                                   \
  X(keyCount, KeyCount, 0)                                                   \
  X(skinPrice, SkinPrice, 0)                                                 \
  X(skinPriceAD, SkinPriceAD, 0)                                             \
  X(rareSkinPrice, RareSkinPrice, 0)                                         \
  X(rareSkinPriceAD, RareSkinPriceAD, 0)

// Easing names; empty ("unset") leaves the tween's default easing in force.
#define VOLTCHAIN_CONFIG_EASES(X)                            \
  X(toyUpAnimationEase, ToyUpAnimationEase)                  \
  X(toyForwardAnimationEase, ToyForwardAnimationEase)        \
  X(batteryFillEase, BatteryFillEase)                        \
  X(batteryFillRotateEase, BatteryFillRotateEase)            \
  X(bonusWheelRotateEase, BonusWheelRotateEase)

// Usable as soon as it is constructed, since every listed number starts at its row's default. Load
// lays the content's values over that: a file that sets one key changes one field. Nothing here
// locks the fields, so a write during play shows up at the next accessor call.
class GameConfigs : public engine::DataAsset {
 public:
  GameConfigs() : DataAsset("GameConfigs") {}

// The row for forwardSpeed becomes "float forwardSpeed = 1.0f;" and "float ForwardSpeed() const".
// Both are members of one class, so the two names in a row must differ: the field FastForwardSpeed
// already starts with a capital, hence its accessor FastForwardSpeedValue.
#define VOLTCHAIN_DECLARE(name, accessor, def) \
  float name = def;                            \
  float accessor() const { return name; }
  // The helper macro is redefined for each list and undefined after it, so it does not leak into
  // code that includes this header. The lists themselves stay defined, because GameConfigs.cpp
  // expands them again.
  VOLTCHAIN_CONFIG_FLOATS(VOLTCHAIN_DECLARE)
#undef VOLTCHAIN_DECLARE
#define VOLTCHAIN_DECLARE(name, accessor, def) \
  int name = def;                              \
  int accessor() const { return name; }
  VOLTCHAIN_CONFIG_INTS(VOLTCHAIN_DECLARE)
#undef VOLTCHAIN_DECLARE
#define VOLTCHAIN_DECLARE(name, accessor) \
  std::string name;                       \
  engine::Ease accessor() const { return engine::ParseEase(name).value_or(engine::Ease::Unset); }
  VOLTCHAIN_CONFIG_EASES(VOLTCHAIN_DECLARE)
#undef VOLTCHAIN_DECLARE

  engine::Vec3 cameraWidePos{0, 0, 0};
  // Written by hand because the lists have no row shape for vectors; a new vector value also needs
  // its own line in Load.
  const engine::Vec3& CameraWidePos() const { return cameraWidePos; }

  // References, set by the game's wiring from content.
  Currency* currency = nullptr;
  // Starts empty, so an index is valid only once the wiring has filled the list. The shared
  // pointers keep the meshes alive as long as this object holds them.
  std::vector<std::shared_ptr<engine::Mesh>> batteries;
  // The three skin lists are independent vectors. Nothing in this class keeps their lengths equal,
  // so an index that is valid in one must be checked before it is used in another.
  std::vector<std::shared_ptr<engine::Material>> fireSkinMat;
  std::vector<std::shared_ptr<engine::Material>> zebraSkinMat;
  std::vector<std::shared_ptr<engine::Material>> defaultSkinMat;
  // Both fonts are null until the wiring sets them.
  std::shared_ptr<engine::Font> defaultFont;
  std::shared_ptr<engine::Font> notoFont;
  // Despite being plain text, this is not a tuning key: it is in none of the lists and Load does
  // not read it.
  std::string names;
  std::vector<std::shared_ptr<engine::Texture>> flags;

  // Null until the wiring sets it. This class does not own the object and does not delete it, so
  // whoever sets the pointer must keep the Currency alive while it can be reached from here.
  Currency* GetCurrency() const { return currency; }
  // The list accessors return references to the fields, so they cost no reference counting and
  // show later changes to the list. A caller that needs an item beyond the life of this object
  // should copy its shared_ptr.
  const std::vector<std::shared_ptr<engine::Mesh>>& Batteries() const { return batteries; }
  const std::vector<std::shared_ptr<engine::Material>>& FireSkinMat() const { return fireSkinMat; }
  const std::vector<std::shared_ptr<engine::Material>>& ZebraSkinMat() const { return zebraSkinMat; }
  const std::vector<std::shared_ptr<engine::Material>>& DefaultSkinMat() const { return defaultSkinMat; }
  // Gives the pointer itself by reference, so the result may hold null and must be tested before
  // the wiring has run.
  const std::shared_ptr<engine::Font>& DefaultFont() const { return defaultFont; }
  const std::shared_ptr<engine::Font>& NotoFont() const { return notoFont; }
  // Refers to the field, so it is valid only while this object lives.
  const std::string& Names() const { return names; }
  const std::vector<std::shared_ptr<engine::Texture>>& Flags() const { return flags; }

  // Reads the tuning values of `reader`; unknown keys and bad values are reported.
  void Load(JsonReader& reader);

  // Tuning keys that nothing in the game reads (yet): a designer who sets one
  // changes nothing, so the content check warns. Take a key out of the list
  // in the change that starts reading it.
  static const std::set<std::string>& UnreadKeys();
};

}  // namespace game
