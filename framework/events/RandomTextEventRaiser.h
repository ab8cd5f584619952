#pragma once
// Listens to a channel while active and, from the `eventRepeatCount`-th raise
// on, shows one of `randomTexts` at random in its labels. With `raiseOnce` it
// acts once and then destroys its scene object. Without texts it shows nothing.
#include "engine/core/Weak.h"
#include "engine/ui/Label.h"
#include "framework/events/EventRaiser.h"
#include "framework/events/GameEvent.h"

#include <string>
#include <vector>

namespace EventArchitecture {

class RandomTextEventRaiser final : public EventRaiser {
 public:
  // Designer-set.
  std::vector<std::string> randomTexts;
  engine::Weak<engine::Label> textMeshField;   // a label in the level (may be empty)
  engine::Weak<engine::Label> plainTextField;  // a label on a screen (may be empty)
  bool raiseOnce = false;
  GameEvent* gameEvent = nullptr;
  int eventRepeatCount = 0;

  void OnEventRaised();
  void OnActivate() override;
  void OnDeactivate() override;
  std::string TypeName() const override { return "RandomTextEventRaiser"; }

 private:
  Action<> Callable() { return Action<>(this, &RandomTextEventRaiser::OnEventRaised); }
};

}  // namespace EventArchitecture
