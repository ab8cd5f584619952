#include "game/economy/SkinData.h"

#include "engine/prefs/Preferences.h"
#include "game/content/GameConfigs.h"
#include "game/content/GameConfigsHandler.h"

namespace game {

using engine::Preferences;

void SkinData::SaveSkin(int index) {
  Preferences::SetInt(skinKey, index);
  currentSkinIndex_ = index;
}

void SkinData::LoadSkin() { currentSkinIndex_ = Preferences::GetInt(skinKey, 0); }

void SkinData::IncreaseSkinIndex() {
  ++currentSkinIndex_;
  const auto* handler = GameConfigsHandler::Instance();
  const size_t models = handler && handler->gameConfigs ? handler->gameConfigs->Batteries().size() : 0;
  if (currentSkinIndex_ >= static_cast<int>(models)) currentSkinIndex_ = 0;
  Preferences::SetInt(skinKey, currentSkinIndex_);
}

}  // namespace game
