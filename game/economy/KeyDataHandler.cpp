#include "game/economy/KeyDataHandler.h"

#include "engine/prefs/Preferences.h"

namespace game {

void KeyDataHandler::SaveKeys() { engine::Preferences::SetInt(keyPref, keyCount_); }

void KeyDataHandler::OnFirstFrame() {
  instance_ = this;
  keyCount_ = engine::Preferences::GetInt(keyPref, 0);
}

}  // namespace game
