/*
 * Paints the world from the saved theme first and saves the next theme's number afterwards, so the
 * change shows only on a later start.
 */
#include "game/art/CostumeZoningHandler.h"

#include "engine/camera/Camera.h"
#include "engine/prefs/Preferences.h"
#include "game/art/LevelLook.h"
#include "game/flow/LevelSystem.h"

namespace game {

namespace {
template <class T>
const T& At(const std::vector<T>& list, int i, const T& fallback) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : fallback;
}
}  // namespace

int CostumeZoningHandler::StoredTheme() const {
  const int stored = engine::Preferences::GetInt(colorSaveKey, 0);
  return stored >= 0 && stored < static_cast<int>(skyboxColors.size()) ? stored : 0;
}

void CostumeZoningHandler::OnFirstFrame() {
  if (skyboxColors.empty()) return;
  const int theme = StoredTheme();
  const engine::Color sky = skyboxColors[static_cast<size_t>(theme)];
  // A theme without its own fog or water colour takes the sky's.
  ApplyAtmosphere({sky, At(fogColors, theme, sky), At(water01Colors, theme, sky)}, engine::Camera::Main(), waterMat);
  if (!gameLevelSystem || gameLevelSystem->VirtualLevelIndexForUI() % 3 != 0) return;
  // Past the last theme the count wraps: with 4 themes, 3 is followed by 0.
  const int next = theme + 1 < static_cast<int>(skyboxColors.size()) ? theme + 1 : 0;
  engine::Preferences::SetInt(colorSaveKey, next);
}

}  // namespace game
