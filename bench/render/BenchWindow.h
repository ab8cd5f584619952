#pragma once
// The one offscreen window and GL context every render benchmark in this
// program draws into, made on first use at the size chosen on the command line.
#include "engine/platform/Window.h"

namespace renderbench {

struct FrameSize {
  int width = 540;
  int height = 960;
  int samples = 0;  // of the window's own framebuffer
};

// Call before the first BenchWindow().
void SetFrameSize(FrameSize size);
engine::Window& BenchWindow();

}  // namespace renderbench
