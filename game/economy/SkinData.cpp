/*
 * Keeps the equipped skin's index in memory and under one preference key, and steps it through the
 * skins that the preferences mark as owned.
 */
#include "game/economy/SkinData.h"

#include "engine/prefs/Preferences.h"
#include "game/content/GameConfigs.h"
#include "game/content/GameConfigsHandler.h"

#include <algorithm>
#include <string>

namespace game {

using engine::Preferences;

void SkinData::SaveSkin(int index) {
  Preferences::SetInt(skinKey, index);
  currentSkinIndex_ = index;
}

void SkinData::LoadSkin() { currentSkinIndex_ = Preferences::GetInt(skinKey, 0); }

bool IsSkinOwned(int index) { return index == 0 || Preferences::GetInt(std::to_string(index), 0) == 1; }

void SkinData::IncreaseSkinIndex() {
  const auto* handler = GameConfigsHandler::Instance();
  const int models = handler && handler->gameConfigs ? static_cast<int>(handler->gameConfigs->Batteries().size()) : 0;
  const int from = std::clamp(currentSkinIndex_, 0, std::max(models - 1, 0));
  int next = 0;
  // With 12 models, from 11 and with 0 and 4 owned, the first step tries (11 + 1) % 12 = 0 and
  // stops. With no models the loop is skipped and 0 is stored.
  for (int step = 1; step <= models; ++step)
    if (const int i = (from + step) % models; IsSkinOwned(i)) {
      next = i;
      break;
    }
  currentSkinIndex_ = next;
  Preferences::SetInt(skinKey, currentSkinIndex_);
}

}  // namespace game
