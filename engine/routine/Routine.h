#pragma once
// A sequenced routine: a coroutine that runs a few steps now and waits
// between them, driven by the RoutineSystem.
//
//   Routine LightImages() {
//     for (auto* image : images) {
//       image->SetActive(true);
//       co_await WaitSeconds(0.1);
//     }
//   }
//   StartRoutine(*this, LightImages());
//
// A routine runs up to its first wait inside StartRoutine. Write routines as
// member or free functions: their parameters are copied into the routine, but
// a capturing lambda's captures die with the lambda. A member routine belongs
// on its own component, which keeps `this` valid: the routine stops when its
// owner is destroyed.
#include <coroutine>
#include <exception>

namespace engine {

enum class RoutineWait {
  None,
  Seconds,     // scaled seconds: no time passes while the time scale is 0
  NextFrame,   // the next frame's update
  EndOfFrame,  // the end of this frame (of the next one when asked at the end of a frame)
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine never started is freed unrun.
  ~Routine();

  // Hands the coroutine over to whoever runs it.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaitables. Only routines can await them.
struct RoutineAwaiter {
  RoutineWait wait;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = wait;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time, counted from the next frame (0: the next frame).
inline RoutineAwaiter WaitSeconds(double seconds) { return {RoutineWait::Seconds, seconds > 0 ? seconds : 0.0}; }
inline RoutineAwaiter WaitNextFrame() { return {RoutineWait::NextFrame}; }
inline RoutineAwaiter WaitEndOfFrame() { return {RoutineWait::EndOfFrame}; }

}  // namespace engine
