/*
 * Records which transforms a physics step moved, as pairs of start and end poses, and which
 * transforms follow another this frame. Each transform holds the index of its own entry in these
 * lists, so any removal or compaction here must also correct those indices. BeginStep empties the
 * moves, Capture adds to them as poses change, and EndStep keeps the real ones until the next
 * step.
 */
#include "engine/scene/StepMotion.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {
LocalPose PoseOf(const Transform& t) { return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()}; }
}  // namespace

void StepMotion::BeginStep() {
  for (const Move& m : moves_)
    if (m.transform) m.transform->moveSlot_ = -1;
  moves_.clear();
  if (!recording_) {
    activeStep_ = 0;
    return;
  }
  if (++steps_ == 0) ++steps_;  // 0 means "not in a step"
  activeStep_ = steps_;
}

// Entries are packed towards the front: if A, B and C were noted and B came back, A keeps slot 0
// and C goes from 2 to 1.
void StepMotion::EndStep() {
  // Keep what moved in the end; what came back to where it was did not move.
  size_t kept = 0;
  for (Move& m : moves_) {
    if (!m.transform) continue;
    m.to = PoseOf(*m.transform);
    if (m.to == m.from) {
      m.transform->moveSlot_ = -1;
      continue;
    }
    m.transform->moveSlot_ = static_cast<int32_t>(kept);
    moves_[kept++] = m;
  }
  moves_.resize(kept);
  activeStep_ = 0;
}

void StepMotion::BeginFrame() {
  for (const Link& l : links_) l.follower->linkSlot_ = -1;
  links_.clear();
}

// Must run before the pose is written, as it stores the current one as the start.
void StepMotion::Capture(Transform& t) {
  t.motionStep_ = activeStep_;
  t.moveSlot_ = static_cast<int32_t>(moves_.size());
  moves_.push_back({&t, PoseOf(t), {}});
}

void StepMotion::Forget(Transform& t) {
  // Blanked rather than erased, which would shift the slots other transforms hold.
  if (t.moveSlot_ >= 0) moves_[static_cast<size_t>(t.moveSlot_)].transform = nullptr;
  t.moveSlot_ = -1;
  // Whatever else moves it in this step starts from where it lands.
  t.motionStep_ = activeStep_;
}

void StepMotion::Destroyed(Transform& t) {
  Forget(t);
  // A source has no slot of its own, so with links present the list must be searched.
  if (t.linkSlot_ >= 0 || !links_.empty()) DropLinksOf(t);
}

void StepMotion::DropLinksOf(const Transform& t) {
  std::erase_if(links_, [&](const Link& l) {
    if (l.follower != &t && l.source != &t) return false;
    l.follower->linkSlot_ = -1;
    return true;
  });
  for (size_t i = 0; i < links_.size(); ++i) links_[i].follower->linkSlot_ = static_cast<int32_t>(i);
}

void StepMotion::Follow(Transform& follower, const Transform& source) {
  if (!recording_ || &follower == &source) return;
  // One link per follower: a later source replaces the earlier one.
  if (follower.linkSlot_ >= 0) {
    links_[static_cast<size_t>(follower.linkSlot_)].source = &source;
    return;
  }
  follower.linkSlot_ = static_cast<int32_t>(links_.size());
  links_.push_back({&follower, &source});
}

int StepMotion::MoveSlot(const Transform& t) const { return t.moveSlot_; }

int StepMotion::LinkSlot(const Transform& t) const { return t.linkSlot_; }

}  // namespace engine
