#pragma once
// The keys held (0-3 in play). Keys picked up in a run live in memory and are
// stored with the won run's reward, in the same save; the chest room stores
// its own changes. A lost run keeps none of its keys: they are dropped at the
// loss, so every counter shows what is kept.
#include "engine/scene/Component.h"

#include <string>

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class KeyDataHandler : public engine::Component {
 public:
  static KeyDataHandler* Instance() { return instance_.Get(); }

  std::string keyPref = "keyCount";
  EventArchitecture::GameEventBase* onGameLost = nullptr;

  int KeyCount() const { return keyCount_; }
  void SetKeyCount(int count) { keyCount_ = count; }
  void AddKey(int amount) { keyCount_ += amount; }
  void SaveKeys();
  // Back to the keys last stored: the run that picked the others up was lost.
  void DropUnsavedKeys() { keyCount_ = savedCount_; }
  bool KeyFulled() const { return keyCount_ > 2; }

  void OnFirstFrame() override;

 private:
  static inline engine::Weak<KeyDataHandler> instance_;
  int keyCount_ = 0;
  int savedCount_ = 0;
};

}  // namespace game
