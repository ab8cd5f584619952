#pragma once
// Where each object is drawn this frame: its world pose, with what the last
// physics step moved taken back by the part of a step that has not passed
// yet. Drawn this way, a thing placed in the steps moves on smoothly with
// every frame, whatever the frame rate, one step behind the simulation;
// things moved every frame are drawn where they are.
//
// Motion of an object carries to its children; an object placed from
// another every frame (see StepMotion::Follow) carries its source's.
#include "engine/core/Math.h"

#include <deque>
#include <vector>

namespace engine {

class StepMotion;
class Transform;

class DrawnPoses {
 public:
  // Once per drawn frame, before the lookups. `fraction` is how far time has
  // gone from the last step towards the next (Clock::FixedStepFraction).
  void Begin(const StepMotion& motion, float fraction);

  // The world matrix to draw `t` with; valid until the next Begin.
  const Mat4& World(const Transform& t);

 private:
  struct Correction {
    Mat4 matrix{1.0f};  // drawn world = matrix * world
    uint64_t frame = 0;
    bool busy = false;  // being worked out: a follow cycle ends here
  };
  // The correction of the nearest of `t` and its ancestors that has one, or null.
  const Mat4* CorrectionFor(const Transform& t);
  const Mat4& CorrectionOf(const Transform& t, Correction& slot);
  Mat4 DrawnWorld(const Transform& t);

  const StepMotion* motion_ = nullptr;
  float fraction_ = 1.0f;
  uint64_t frame_ = 0;
  std::vector<Correction> moveCorrections_, linkCorrections_;
  std::deque<Mat4> drawn_;  // stable addresses for World's answers
};

}  // namespace engine
