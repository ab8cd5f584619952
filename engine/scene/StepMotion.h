#pragma once
// What the last physics step moved, so that a frame can be drawn between the
// last two steps. Steps come at 50 a second and frames at whatever rate the
// screen draws: a thing placed only in the steps would otherwise stand still
// for some frames and jump in others.
//
// While recording, the first change of a transform's local pose during a
// step notes the pose it had; at the end of the step the pose it has now is
// noted next to it. Only reads: what the simulation does is the same with or
// without it. Changes made outside the steps (per-frame animation, tweens,
// code that places things every frame) are not motion of the step and are
// drawn as they stand.
//
// Jumps are not motion: an object created or activated during a step, or
// moved to another parent, starts afresh, and code that teleports something
// during a step says so with Transform::MarkTeleported.
//
// Follow links carry the drawing correction of a source to an object placed
// from it every frame (the main camera copying a virtual camera), which
// otherwise would show the source's steps.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

struct LocalPose {
  Vec3 position{0, 0, 0};
  Quat rotation = kIdentity;
  Vec3 scale{1, 1, 1};
  bool operator==(const LocalPose&) const = default;
};

class StepMotion {
 public:
  struct Move {
    Transform* transform = nullptr;  // null once forgotten
    LocalPose from, to;
  };

  StepMotion() = default;
  StepMotion(const StepMotion&) = delete;
  StepMotion& operator=(const StepMotion&) = delete;

  // Off by default: only something that draws needs it.
  void SetRecording(bool on) { recording_ = on; }

  // The runtime brackets every physics step with these, and starts each frame with BeginFrame.
  void BeginStep();
  void EndStep();
  void BeginFrame();

  // Nonzero while recording inside a step: the step's number.
  uint32_t ActiveStep() const { return activeStep_; }

  // Transform's hooks.
  void Capture(Transform& t);
  void Forget(Transform& t);
  void Destroyed(Transform& t);

  // `follower` was placed from `source` this frame.
  void Follow(Transform& follower, const Transform& source);

  // Where the last step's move of `t` is kept (only transforms that moved
  // have one), and where its follow link of this frame is; -1 for none.
  int MoveSlot(const Transform& t) const;
  int LinkSlot(const Transform& t) const;
  const Move& MoveAt(int slot) const { return moves_[static_cast<size_t>(slot)]; }
  const Transform& SourceAt(int slot) const { return *links_[static_cast<size_t>(slot)].source; }
  size_t MoveCount() const { return moves_.size(); }
  size_t LinkCount() const { return links_.size(); }
  bool Empty() const { return moves_.empty() && links_.empty(); }

 private:
  struct Link {
    Transform* follower = nullptr;
    const Transform* source = nullptr;
  };
  void DropLinksOf(const Transform& t);

  std::vector<Move> moves_;
  std::vector<Link> links_;
  uint32_t steps_ = 0;
  uint32_t activeStep_ = 0;
  bool recording_ = false;
};

}  // namespace engine
