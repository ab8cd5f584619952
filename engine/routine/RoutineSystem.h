#pragma once
// Runs the sequenced routines of the runtime. Add it once:
//   runtime.AddSubsystem<engine::RoutineSystem>();
// A wait for seconds or for the next frame ends in the frame update (after
// the components' OnUpdate and the timers); a wait for the end of the frame
// ends at the frame's end, before destroyed objects are freed. Seconds count
// from the frame after the wait began, like one-shot timers.
#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Subsystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Clock;
class Component;

enum class RoutineLifetime {
  UntilDestroyed,    // stops when the owner component is destroyed
  UntilDeactivated,  // stops when the owner is next deactivated (or destroyed)
};

class RoutineHandle;

class RoutineSystem : public Subsystem {
 public:
  RoutineSystem();
  ~RoutineSystem() override;
  RoutineSystem(const RoutineSystem&) = delete;
  RoutineSystem& operator=(const RoutineSystem&) = delete;

  // The current runtime's; throws std::logic_error when none was added.
  static RoutineSystem& Current();

  // Runs `routine` up to its first wait, then on from the frame loop. Not
  // started (empty handle) when UntilDeactivated is asked of an owner that
  // is not active and enabled.
  RoutineHandle Start(Component& owner, Routine routine, RoutineLifetime lifetime);
  size_t RunningCount() const;

  void OnUpdate() override;
  void OnFrameEnd() override;
  void OnQuit() override;

  struct Entry;

 private:
  void Resume(const std::shared_ptr<Entry>& e);
  void Compact();

  Clock* clock_;
  bool inFrameEnd_ = false;
  std::vector<std::shared_ptr<Entry>> entries_;
};

// Stops a routine; stopping one that has ended does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineSystem::Entry> e) : entry_(std::move(e)) {}
  bool IsRunning() const;
  void Stop();

 private:
  std::weak_ptr<RoutineSystem::Entry> entry_;
};

RoutineHandle StartRoutine(Component& owner, Routine routine,
                           RoutineLifetime lifetime = RoutineLifetime::UntilDestroyed);

}  // namespace engine
