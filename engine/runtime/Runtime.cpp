#include "engine/runtime/Runtime.h"

#include <cassert>
#include <stdexcept>

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(options), previous_(g_current) {
  g_current = this;
  Random::Global().Seed(options_.seed);
  lastFrame_ = std::chrono::steady_clock::now();
}

Runtime::~Runtime() {
  Quit();
  subsystems_.clear();
  g_current = previous_;
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("no engine::Runtime exists");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::Start() {
  if (started_) return;
  started_ = true;
  assets_.ActivateAll();
  if (scenes_.BuildListCount() > 0) scenes_.LoadScene(0, LoadSceneMode::Single);
}

void Runtime::Step() {
  if (options_.simulatedClock) {
    Step(options_.simulatedFrameDelta);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  const double measured = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  Step(measured);
}

// The order of one frame. Everything in the game relies on it.
void Runtime::Step(double frameDelta) {
  if (quit_) return;
  clock_.BeginFrame(frameDelta);
  const int64_t frame = clock_.FrameCount();
  scheduler_.SetFrame(frame);
  StepMotion& motion = scenes_.Motion();
  motion.BeginFrame();

  // 1. Scene loads asked for on an earlier frame complete now.
  scenes_.ProcessPending();
  // 2. Input: fingers, per-frame deltas, finger-down / finger-up notifications.
  for (auto& s : subsystems_) s->OnFrameBegin();
  // 3. Components activated since the last frame get their first-frame step.
  lifecycle_.RunFirstFrames();
  // 4. Physics steps due this frame (none while the time scale is 0): component
  //    hooks, per-step streams, then subsystems (fixed-step tweens, the physics
  //    world with its trigger and contact notifications).
  //    What each step moves is noted for drawing between the steps.
  while (clock_.NextFixedStep()) {
    motion.BeginStep();
    lifecycle_.RunFixedStep();
    frames_.fixedStep.OnNext(frame);
    for (auto& s : subsystems_) s->OnFixedStep();
    motion.EndStep();
  }
  clock_.EndFixedSteps();
  lifecycle_.RunFirstFrames();
  // 5. Frame update: components, one-shot timers, per-frame streams and value
  //    watchers, then subsystems (tweens, routines, sound).
  lifecycle_.RunUpdate();
  scheduler_.Update(clock_.ScaledDelta(), clock_.UnscaledDelta(), frame);
  frames_.update.OnNext(frame);
  for (auto& s : subsystems_) s->OnUpdate();
  // 6. Late update: components, then subsystems (follow constraints, camera rig).
  lifecycle_.RunLateUpdate();
  frames_.lateUpdate.OnNext(frame);
  for (auto& s : subsystems_) s->OnLateUpdate();
  // 7. End of frame: routines waiting for it, then destroyed objects are freed.
  frames_.endOfFrame.OnNext(frame);
  for (auto& s : subsystems_) s->OnFrameEnd();
  lifecycle_.FlushDestroyed();
}

void Runtime::StepFrames(int count) {
  for (int i = 0; i < count && !quit_; ++i) Step();
}

void Runtime::RunFor(double seconds) {
  const double end = clock_.UnscaledTime() + seconds - 1e-9;
  while (!quit_ && clock_.UnscaledTime() < end) Step();
}

void Runtime::Quit() {
  if (quit_) return;
  quit_ = true;
  quitting_.OnNext(Unit{});
  for (auto& s : subsystems_) s->OnQuit();
  scenes_.UnloadAll();
  lifecycle_.FlushDestroyed();
  assets_.DeactivateAll();
}

SceneObject& CreateObject(std::string name, Transform* parent) {
  return Runtime::Current().Scenes().SceneForNewObjects().CreateObject(std::move(name), parent);
}

}  // namespace engine
