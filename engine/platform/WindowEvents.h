#pragma once
// What the window reports once per frame.
#include "engine/input/PointerEvent.h"

#include <vector>

namespace engine {

enum class Key { Escape, Space, Enter, F11, F12 };

struct WindowEvents {
  // The window was closed or Esc was pressed.
  bool quitRequested = false;
  // The drawable size changed; Screen already has the new size.
  bool resized = false;
  std::vector<Key> keysPressed;
  // In the order they happened, screen pixels with the origin at the bottom-left.
  std::vector<PointerEvent> pointers;

  bool Pressed(Key key) const;
};

}  // namespace engine
