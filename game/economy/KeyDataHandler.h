#pragma once
// The keys held (0-3 in play). Keys picked up in a run live in memory and are
// stored with the won run's reward, in the same save; the chest room stores
// its own changes.
#include "engine/scene/Component.h"

#include <string>

namespace game {

class KeyDataHandler : public engine::Component {
 public:
  static KeyDataHandler* Instance() { return instance_.Get(); }

  std::string keyPref = "keyCount";

  int KeyCount() const { return keyCount_; }
  void SetKeyCount(int count) { keyCount_ = count; }
  void AddKey(int amount) { keyCount_ += amount; }
  void SaveKeys();
  bool KeyFulled() const { return keyCount_ > 2; }

  void OnFirstFrame() override;

 private:
  static inline engine::Weak<KeyDataHandler> instance_;
  int keyCount_ = 0;
};

}  // namespace game
