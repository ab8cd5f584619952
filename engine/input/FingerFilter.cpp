/*
 * Applies the over-UI rule to one finger or a list; Filter returns copies, in the order given.
 */
#include "engine/input/FingerFilter.h"

namespace engine {

bool FingerFilter::Accepts(const Finger& finger) const { return !(ignoreStartedOverUi && finger.startedOverUi); }

std::vector<Finger> FingerFilter::Filter(const std::vector<Finger>& fingers) const {
  std::vector<Finger> out;
  for (const Finger& f : fingers)
    if (Accepts(f)) out.push_back(f);
  return out;
}

}  // namespace engine
