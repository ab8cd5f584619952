#pragma once
// The timing of one tween: delay, duration (or speed), loops, easing and
// callbacks. What a tween moves is the derived class's business (see
// PropertyTween, RotationTween, PunchTween, JumpTween). Tweens are owned by
// the TweenSystem; game code holds Tween handles.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AnimationCurve;

enum class LoopType {
  Restart,      // every loop plays from the start again
  Yoyo,         // every second loop plays backwards
  Incremental,  // every loop starts where the last one ended and adds the same change
};

// Frame tweens run on scaled time; Unscaled ones on the frame's real time, so
// they also play while the time scale is 0 (a screen over a paused run).
enum class TweenUpdate { Frame, PhysicsStep, Unscaled };

// Where a tween stands, as handed to the derived class.
struct TweenProgress {
  float eased;        // eased progress of the current play (a yoyo's way back runs from 1 to 0)
  float linear;       // the same progress before easing
  double increments;  // whole changes to add before `eased` (Incremental loops only, else 0)
};

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings, fixed when the tween starts (after its delay), except the ease,
  // the loops and the callbacks, which are read as it plays.
  double durationOrSpeed = 0;  // seconds; units or degrees per second when speedBased
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
  bool relative = false;
  bool speedBased = false;
  TweenUpdate update = TweenUpdate::Frame;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  // The tween stops, without completing, once `token` expires: the moved object.
  void SetTarget(std::weak_ptr<const void> token);
  // A second lifetime the tween depends on, such as the owner of its callbacks.
  void SetLink(std::weak_ptr<const void> token);
  bool TargetAlive() const;

  bool IsFinished() const { return phase_ == Phase::Finished; }
  bool IsStarted() const { return phase_ != Phase::Waiting; }
  // Length of one loop; for speed-based tweens known once started.
  double Duration() const { return IsStarted() ? duration_ : durationOrSpeed; }
  // Seconds played since the start (the delay not counted).
  double Elapsed() const { return elapsed_; }

  // Moves the tween on by `dt` seconds: waits out the delay, starts, applies
  // the value, fires the callbacks and completes at the end of its loops.
  void Advance(double dt);
  // Stops the tween; completing first jumps to the end value (the end of the
  // current loop for endless tweens) and fires completion. Once finished, a
  // tween ignores further kills.
  void Kill(bool complete);
  // The target is gone: stop at once, touching nothing.
  void Abandon() { phase_ = Phase::Finished; }

  void SetBirth(int64_t frame, int64_t fixedStep) {
    bornFrame_ = frame;
    bornFixedStep_ = fixedStep;
  }
  int64_t BornFrame() const { return bornFrame_; }
  int64_t BornFixedStep() const { return bornFixedStep_; }

 protected:
  // Reads the start value and works out the change to the end value.
  virtual void Begin() = 0;
  // Distance covered by one loop, for speed-based tweens.
  virtual double Distance() const = 0;
  virtual void Apply(const TweenProgress& progress) = 0;

 private:
  enum class Phase : uint8_t { Waiting, Running, Finished };

  void Start();
  void Render();
  void Finish(int64_t loop);
  TweenProgress ProgressAt(int64_t loop, double local) const;
  int64_t CurrentLoop() const;

  Phase phase_ = Phase::Waiting;
  bool hasTarget_ = false;
  bool hasLink_ = false;
  double waited_ = 0;
  double elapsed_ = 0;
  double duration_ = 0;
  int64_t bornFrame_ = 0;
  int64_t bornFixedStep_ = 0;
  std::weak_ptr<const void> target_;
  std::weak_ptr<const void> link_;
};

}  // namespace engine
