/*
 * Loads the stored key count on the first frame, when Instance() also becomes available, and
 * writes it back when the game is won.
 */
#include "game/economy/KeyDataHandler.h"

#include "engine/prefs/Preferences.h"
#include "framework/events/EventManager.h"
#include "framework/events/GameEventBase.h"

namespace game {

void KeyDataHandler::SaveKeys() { engine::Preferences::SetInt(keyPref, keyCount_); }

void KeyDataHandler::OnFirstFrame() {
  instance_ = this;
  keyCount_ = engine::Preferences::GetInt(keyPref, 0);
  EventArchitecture::EventManager::Instance()->OnGameWon->Subscribe([this] { SaveKeys(); }).AddTo(*this);
}

}  // namespace game
