/*
 * Keeps the chosen size in a function-local static and builds the headless window from it once, so
 * SetFrameSize has no effect after the first BenchWindow().
 */
#include "bench/render/BenchWindow.h"

#include <memory>

namespace renderbench {
namespace {

FrameSize& ChosenSize() {
  static FrameSize size;
  return size;
}

}  // namespace

void SetFrameSize(FrameSize size) { ChosenSize() = size; }

engine::Window& BenchWindow() {
  static std::unique_ptr<engine::Window> window = [] {
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Headless;
    options.width = ChosenSize().width;
    options.height = ChosenSize().height;
    options.samples = ChosenSize().samples;
    return std::make_unique<engine::Window>(options);
  }();
  // Runs on every call, not only the one that creates the window.
  window->MakeCurrent();
  return *window;
}

}  // namespace renderbench
