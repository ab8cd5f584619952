#pragma once
// Which fingers a reader of the touch input cares about. The default leaves
// out fingers that went down on the UI, so that pressing a button does not
// also steer.
#include <vector>

#include "engine/input/Finger.h"

namespace engine {

class FingerFilter {
 public:
  FingerFilter() = default;
  static FingerFilter IgnoreOverUi() { return FingerFilter{}; }
  static FingerFilter All() {
    FingerFilter f;
    f.ignoreStartedOverUi = false;
    return f;
  }

  bool ignoreStartedOverUi = true;

  bool Accepts(const Finger& finger) const;
  std::vector<Finger> Filter(const std::vector<Finger>& fingers) const;
};

}  // namespace engine
