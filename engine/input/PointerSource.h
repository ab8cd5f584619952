#pragma once
// Something that produces pointer events on its own schedule (a script, a
// replay, an autoplay driver). The Input subsystem polls its sources at the
// start of every frame, before it reads the queue.
#include <cstdint>

namespace engine {

class Input;

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // `frame` and `time` (unscaled seconds since start) are the frame's own.
  virtual void Poll(int64_t frame, double time, Input& input) = 0;
};

}  // namespace engine
