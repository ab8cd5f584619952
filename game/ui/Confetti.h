#pragma once
// A burst of confetti over the whole screen: coloured flakes thrown up from
// the bottom corners that tumble down past the bottom edge. The flakes are
// made once and laid out by a fixed pattern, so a burst draws nothing from
// the run's random source and looks the same on every replay.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class RectTransform;
}
namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Confetti : public engine::Component {
 public:
  static constexpr int kFlakes = 56;
  static constexpr float kSeconds = 2.2f;  // the last flake is gone by then

  // Bursts whenever this channel is raised (the level won).
  EventArchitecture::GameEventBase* burstOn = nullptr;

  // Starts a burst; a burst still falling starts over.
  void Burst();
  bool IsFalling() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  std::string TypeName() const override { return "Confetti"; }

 private:
  std::vector<engine::Weak<engine::RectTransform>> flakes_;
  std::vector<engine::Tween> tweens_;
  double endsAt_ = -1;
};

namespace ui {
// A screen-filling confetti layer under `parent`, idle until Burst() or `burstOn`.
Confetti& AddConfetti(engine::RectTransform& parent, EventArchitecture::GameEventBase* burstOn);
}  // namespace ui

}  // namespace game
