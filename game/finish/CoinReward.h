#pragma once
// The coins earned in the current level (paid out when it is won) and the
// reward panel that pays them, optionally multiplied after a rewarded video.
#include "framework/events/Singleton.h"

namespace game {

class CoinReward : public EventArchitecture::Singleton<CoinReward> {
 public:
  int CurrentLevelReward() const { return currentLevelReward_; }
  void IncreaseCurrentLevelReward(int amount) { currentLevelReward_ += amount; }
  void ResetCurrentLevelReward() { currentLevelReward_ = 0; }

 private:
  int currentLevelReward_ = 0;
};

}  // namespace game
