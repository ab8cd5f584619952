/*
 * Fills the tuning fields from a JSON reader by expanding the config lists of the header, with
 * bounds looked up by field name. Each field passes its current value as the default, so an absent
 * or rejected number keeps what it held before.
 */
#include "game/content/GameConfigs.h"

#include "engine/tween/Ease.h"
#include "game/content/TuningRanges.h"

namespace game {

void GameConfigs::Load(JsonReader& reader) {
#define VOLTCHAIN_READ(name, accessor, def) \
  name = reader.Float(#name, name, static_cast<float>(TuningRangeOf(#name).min), \
                      static_cast<float>(TuningRangeOf(#name).max));
  VOLTCHAIN_CONFIG_FLOATS(VOLTCHAIN_READ)
#undef VOLTCHAIN_READ
#define VOLTCHAIN_READ(name, accessor, def) \
  name = reader.Int(#name, name, static_cast<int>(TuningRangeOf(#name).min), static_cast<int>(TuningRangeOf(#name).max));
  VOLTCHAIN_CONFIG_INTS(VOLTCHAIN_READ)
#undef VOLTCHAIN_READ
#define VOLTCHAIN_READ(name, accessor)                                       \
  name = reader.String(#name, name);                                          \
  if (!engine::ParseEase(name)) reader.Error(#name, "'" + name + "' is not an easing name");
  VOLTCHAIN_CONFIG_EASES(VOLTCHAIN_READ)
#undef VOLTCHAIN_READ
  cameraWidePos = reader.Vector3("cameraWidePos", cameraWidePos);

  // Values the game divides by or steps with must be positive.
  if (cameraZoomOutDivider <= 0) reader.Error("cameraZoomOutDivider", "must be greater than 0");
  // The reader's bounds are inclusive, so a range starting at 0 lets 0 through; these tests shut
  // it out.
  if (batteryMinDistance <= 0) reader.Error("batteryMinDistance", "must be greater than 0");
  if (batteryThrowInterval <= 0) reader.Error("batteryThrowInterval", "must be greater than 0");
}

const std::set<std::string>& GameConfigs::UnreadKeys() {
  // Built on the first call and kept until exit, so callers may hold the reference. Load still
  // reads these keys, which keeps them from being reported as unknown.
  static const std::set<std::string> keys{
      // Kept with the asset's stored data; nothing ever reads them.
      "droneForwardSpeed", "droneMaxVelocity", "droneFirstRiseDuration", "droneBatteryFillMultiplier",
      "batteryFollowOffset", "downForcePower", "cameraBatteryXOffset", "cameraXMovementSpeed", "cameraWidePos",
      "keyCount"};
  return keys;
}

}  // namespace game
