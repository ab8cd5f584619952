/*
 * Loads the stored key count on the first frame, writes it back when SaveKeys is called, and
 * returns to the last stored count when the game is lost.
 */
#include "game/economy/KeyDataHandler.h"

#include "engine/prefs/Preferences.h"
#include "framework/events/GameEventBase.h"

namespace game {

void KeyDataHandler::SaveKeys() {
  engine::Preferences::SetInt(keyPref, keyCount_);
  savedCount_ = keyCount_;
}

void KeyDataHandler::OnFirstFrame() {
  instance_ = this;
  keyCount_ = savedCount_ = engine::Preferences::GetInt(keyPref, 0);
  if (onGameLost) onGameLost->Subscribe([this] { DropUnsavedKeys(); }).AddTo(*this);
}

}  // namespace game
