/*
 * Looks a key up among the presses gathered by one poll.
 */
#include "engine/platform/WindowEvents.h"

#include <algorithm>

namespace engine {

bool WindowEvents::Pressed(Key key) const {
  return std::find(keysPressed.begin(), keysPressed.end(), key) != keysPressed.end();
}

}  // namespace engine
