#pragma once
// One-shot timers on the frame loop. A timer never fires in the frame it was
// started in: a delay of 0 fires on the next frame, a positive delay once that
// much (scaled, unless asked otherwise) time has passed since then.
#include "engine/reactive/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scheduler {
 public:
  Subscription After(double seconds, std::function<void()> action, bool scaledTime = true);
  void Update(double scaledDelta, double unscaledDelta, int64_t frame);
  size_t PendingCount() const;
  void SetFrame(int64_t frame) { frame_ = frame; }

 private:
  struct Timer {
    double due;
    double elapsed = 0;
    int64_t startFrame;
    bool scaled;
    std::function<void()> action;
    bool cancelled = false;
  };
  std::vector<std::shared_ptr<Timer>> timers_;
  int64_t frame_ = 0;
};

}  // namespace engine
