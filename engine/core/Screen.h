#pragma once
// The screen (window or offscreen surface) in pixels. Screen coordinates have
// their origin at the bottom-left corner, x to the right and y up; the input
// layer converts window events into them, the UI and the cameras use them.
namespace engine {

struct Screen {
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
};

}  // namespace engine
