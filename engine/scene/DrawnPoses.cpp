#include "engine/scene/DrawnPoses.h"

#include "engine/scene/StepMotion.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
const Mat4 kNoCorrection{1.0f};
}  // namespace

void DrawnPoses::Begin(const StepMotion& motion, float fraction) {
  motion_ = &motion;
  fraction_ = Clamp01(fraction);
  ++frame_;
  drawn_.clear();
  // Entries keep the frame they were worked out in, so all are stale now.
  moveCorrections_.resize(motion.MoveCount());
  linkCorrections_.resize(motion.LinkCount());
}

const Mat4& DrawnPoses::World(const Transform& t) {
  const Mat4& world = t.LocalToWorld();
  if (!motion_ || motion_->Empty()) return world;
  const Mat4* correction = CorrectionFor(t);
  if (!correction) return world;
  drawn_.push_back(*correction * world);
  return drawn_.back();
}

const Mat4* DrawnPoses::CorrectionFor(const Transform& t) {
  for (const Transform* x = &t; x; x = x->Parent()) {
    const int move = motion_->MoveSlot(*x);
    if (move >= 0) return &CorrectionOf(*x, moveCorrections_[static_cast<size_t>(move)]);
    const int link = motion_->LinkSlot(*x);
    if (link >= 0) return &CorrectionOf(*x, linkCorrections_[static_cast<size_t>(link)]);
  }
  return nullptr;
}

Mat4 DrawnPoses::DrawnWorld(const Transform& t) {
  const Mat4* correction = CorrectionFor(t);
  return correction ? *correction * t.LocalToWorld() : t.LocalToWorld();
}

const Mat4& DrawnPoses::CorrectionOf(const Transform& x, Correction& slot) {
  if (slot.frame == frame_) return slot.matrix;
  if (slot.busy) return kNoCorrection;  // objects placed from each other
  slot.busy = true;

  Mat4 drawn = x.LocalToWorld();
  if (const int move = motion_->MoveSlot(x); move >= 0) {
    // The local pose now, less the part of the step's change still to come.
    const StepMotion::Move& m = motion_->MoveAt(move);
    const float back = 1.0f - fraction_;
    const Vec3 position = x.LocalPosition() - back * (m.to.position - m.from.position);
    const Quat rotation = Slerp(kIdentity, m.from.rotation * glm::inverse(m.to.rotation), back) * x.LocalRotation();
    const Vec3 scale = x.LocalScale() - back * (m.to.scale - m.from.scale);
    const Mat4 local = TRS(position, rotation, scale);
    drawn = x.Parent() ? DrawnWorld(*x.Parent()) * local : local;
  }
  if (const int link = motion_->LinkSlot(x); link >= 0)
    if (const Mat4* source = CorrectionFor(motion_->SourceAt(link))) drawn = *source * drawn;

  // A collapsed object (scaled to nothing) has no inverse; it shows nothing to correct.
  const Mat4& world = x.LocalToWorld();
  slot.matrix = std::abs(glm::determinant(Mat3(world))) > 1e-12f ? drawn * x.WorldToLocal() : kNoCorrection;
  slot.frame = frame_;
  slot.busy = false;
  return slot.matrix;
}

}  // namespace engine
