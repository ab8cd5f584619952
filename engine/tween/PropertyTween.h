#pragma once
// A tween of one value reached through an accessor (see TweenAccessors.h):
// the value goes from where it is at the start to the end value, or by the
// end value when relative.
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValues.h"

#include <utility>

namespace engine {

template <class T, class Access>
class PropertyTween final : public TweenCore {
 public:
  PropertyTween(Access access, const T& to, float duration) : access_(std::move(access)), to_(to) {
    durationOrSpeed = duration;
  }

 protected:
  void Begin() override {
    from_ = access_.Get();
    change_ = relative ? to_ : tween_values::Sub(to_, from_);
  }
  double Distance() const override { return tween_values::Magnitude(change_); }
  void Apply(const TweenProgress& p) override {
    access_.Set(tween_values::Add(from_, tween_values::Scale(change_, p.increments + p.eased)));
  }

 private:
  Access access_;
  T to_;
  T from_{};
  T change_{};
};

}  // namespace engine
