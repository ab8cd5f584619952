#pragma once
// The vibration switch ("vibrate-enabled": 0 on, 1 off) and the points where
// gameplay asks for feedback. A desktop has nothing to vibrate, so the
// impacts are only announced (while the switch is on) to whoever listens.
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

namespace game {

enum class HapticKind { Selection, Light, Medium, Heavy, Soft, Rigid, Success, Warning, Failure };

class HapticController : public engine::Component {
 public:
  static HapticController* Instance() { return instance_.Get(); }

  bool IsActive() const;
  void EnableHaptic();
  void DisableHaptic();

  void HeavyImpact() { Haptic(HapticKind::Heavy); }
  void MediumImpact() { Haptic(HapticKind::Medium); }
  void SelectionImpact() { Haptic(HapticKind::Selection); }
  void SoftImpact() { Haptic(HapticKind::Soft); }
  void Haptic(HapticKind kind);
  engine::Observable<HapticKind> Impacts() const { return impacts_.AsObservable(); }

  void OnActivate() override { instance_ = this; }

 private:
  static inline engine::Weak<HapticController> instance_;
  engine::Subject<HapticKind> impacts_;
};

}  // namespace game
