#pragma once
// Spins its object about its up axis, 170 degrees every `duration` seconds, without end.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class RotateTrapAnimation : public engine::Component {
 public:
  float duration = 3;

  void Play();
  bool IsPlaying() const { return spin_.IsActive(); }

 private:
  engine::Tween spin_;
};

}  // namespace game
