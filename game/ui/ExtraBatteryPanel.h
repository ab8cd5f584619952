#pragma once
// The offer made while the run stands still at a finish with one battery
// left: fifteen batteries for a rewarded video, or carry on without them.
// Either way the run resumes.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class ExtraBatteryPanel : public engine::Component {
 public:
  static constexpr int kBatteries = 15;

  engine::Weak<engine::Button> rewardButton;
  engine::Weak<engine::Button> noThanksButton;
  EventArchitecture::GameEventBase* onSpawnedExtraBatteries = nullptr;

  void OnActivate() override;
  std::string TypeName() const override { return "ExtraBatteryPanel"; }

 private:
  void Close();
  bool subscribed_ = false;
};

}  // namespace game
