/*
 * Drives coroutines from the frame loop. Start wraps one in a shared Entry and resumes it at once;
 * its awaiter leaves the wait in the promise, and Resume copies that into the Entry for OnUpdate
 * or OnFrameEnd to test. A stop can come from the owner's subscription, a handle or the routine
 * itself, and Compact drops finished entries after a pass.
 */
#include "engine/routine/RoutineSystem.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"

#include <stdexcept>

namespace engine {

struct RoutineSystem::Entry {
  Routine::Handle handle;
  Weak<Component> owner;
  Subscription lifetime;  // ends with the owner (or its active period)
  RoutineWait wait = RoutineWait::None;
  double remaining = 0;
  int64_t waitFrame = 0;  // frame in which the current wait began
  bool running = false;   // inside resume: freed once it suspends
  bool stopped = false;

  bool Done() const { return stopped || !handle || handle.done(); }
  void Free() {
    if (handle) handle.destroy();
    handle = {};
  }
  // Destroying a coroutine while it executes is undefined behaviour, so a routine stopped from
  // inside its own resume is only flagged here, and Resume frees it once control returns.
  void Stop() {
    stopped = true;
    if (!running) Free();
  }
};

RoutineSystem::RoutineSystem() : clock_(&Runtime::Current().GetClock()) {}

RoutineSystem::~RoutineSystem() {
  for (auto& e : entries_) e->Free();
}

RoutineSystem& RoutineSystem::Current() {
  if (auto* s = Runtime::Current().Find<RoutineSystem>()) return *s;
  throw std::logic_error("no engine::RoutineSystem: call runtime.AddSubsystem<engine::RoutineSystem>() first");
}

RoutineHandle RoutineSystem::Start(Component& owner, Routine routine, RoutineLifetime lifetime) {
  const bool untilDeactivated = lifetime == RoutineLifetime::UntilDeactivated;
  // Returning before Release leaves the coroutine with `routine`, whose destructor frees it unrun.
  if (untilDeactivated && !owner.IsActiveAndEnabled()) return {};
  auto e = std::make_shared<Entry>();
  e->handle = routine.Release();
  e->owner = Weak<Component>(owner);
  // The Entry owns the subscription, so a shared pointer in its callback would be a cycle that
  // keeps the Entry alive.
  std::weak_ptr<Entry> weak = e;
  e->lifetime = Subscription([weak] {
    if (auto p = weak.lock()) p->Stop();
  });
  untilDeactivated ? e->lifetime.AddToActivePeriod(owner) : e->lifetime.AddTo(owner);
  entries_.push_back(e);
  Resume(e);
  return RoutineHandle{weak};
}

size_t RoutineSystem::RunningCount() const {
  size_t n = 0;
  for (const auto& e : entries_) n += e->Done() ? 0 : 1;
  return n;
}

void RoutineSystem::Resume(const std::shared_ptr<Entry>& e) {
  if (e->Done()) return;
  if (!e->owner) {
    e->Stop();
    return;
  }
  auto& promise = e->handle.promise();
  promise.wait = RoutineWait::None;
  e->running = true;
  e->handle.resume();
  e->running = false;
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      Log::Error("routine of {} failed: {}", e->owner ? e->owner->ToString() : std::string("a destroyed component"),
                 ex.what());
    } catch (...) {
      Log::Error("routine failed with an unknown exception");
    }
    e->Stop();
  }
  if (e->stopped) {
    e->Free();
    return;
  }
  if (e->handle.done()) {
    e->lifetime.Dispose();
    e->Free();
    return;
  }
  e->wait = promise.wait;
  e->remaining = promise.seconds;
  // A wait asked for at the end of a frame counts from the next frame.
  e->waitFrame = clock_->FrameCount() + (inFrameEnd_ && e->wait == RoutineWait::EndOfFrame ? 1 : 0);
}

void RoutineSystem::OnUpdate() {
  const int64_t frame = clock_->FrameCount();
  const double dt = clock_->ScaledDelta();
  // Routines started during the pass have already run up to their first wait.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, not a reference: the resumed routine may start others, and push_back can reallocate
    // entries_.
    const auto e = entries_[i];
    if (e->Done() || e->waitFrame >= frame) continue;
    if (e->wait == RoutineWait::NextFrame) {
      Resume(e);
    } else if (e->wait == RoutineWait::Seconds) {
      e->remaining -= dt;
      // The tolerance absorbs rounding. WaitSeconds(0.1) begun in frame 10 with a scaled delta of
      // 1/60 is first reduced in frame 11 and ends at the sixth reduction, in frame 16.
      if (e->remaining <= 1e-9) Resume(e);
    }
  }
  Compact();
}

void RoutineSystem::OnFrameEnd() {
  const int64_t frame = clock_->FrameCount();
  inFrameEnd_ = true;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    const auto e = entries_[i];
    // A wait begun in frame 10's update ends here in frame 10; one begun during this pass carries
    // 11 and is left for the next frame.
    if (!e->Done() && e->wait == RoutineWait::EndOfFrame && e->waitFrame <= frame) Resume(e);
  }
  inFrameEnd_ = false;
  Compact();
}

void RoutineSystem::OnQuit() {
  // A routine may be the one quitting: it is freed once it suspends.
  for (auto& e : entries_) e->Stop();
  entries_.clear();
}

void RoutineSystem::Compact() {
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
    if (!e->Done()) return false;
    e->Free();
    return true;
  });
}

// The handle doesn't keep the Entry alive, so a dropped Entry reads as not running.
bool RoutineHandle::IsRunning() const {
  auto e = entry_.lock();
  return e && !e->Done();
}

void RoutineHandle::Stop() {
  if (auto e = entry_.lock()) e->Stop();
}

RoutineHandle StartRoutine(Component& owner, Routine routine, RoutineLifetime lifetime) {
  return RoutineSystem::Current().Start(owner, std::move(routine), lifetime);
}

}  // namespace engine
