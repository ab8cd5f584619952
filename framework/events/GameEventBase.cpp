/*
 * Delivers a payload-less raise to a channel's receivers and drops raises that run away. Raise
 * holds a RaiseScope for its whole length; the scope asks Admit, which checks a per-frame count
 * and the nesting depth, and only an admitted raise reaches the receivers. The lists are walked
 * live, so a receiver may add or remove entries during a raise.
 */
#include "framework/events/GameEventBase.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "framework/events/Registry.h"

namespace EventArchitecture {

void GameEventBase::Raise() {
  const RaiseScope scope(*this);
  if (!scope.Admitted()) return;
  NotifyListeners();
  NotifyActions();
  subject_.OnNext(engine::Unit{});
}

GameEventBase::RaiseScope::RaiseScope(GameEventBase& channel) : channel_(channel), admitted_(channel.Admit()) {
  if (admitted_) ++channel_.depth_;
}

GameEventBase::RaiseScope::~RaiseScope() {
  // A refused raise never added to the depth, so taking one off here would let the count fall
  // below the real nesting.
  if (admitted_) --channel_.depth_;
}

bool GameEventBase::Admit() {
  // Frames only exist in a running game; a channel raised outside one (a
  // tool, a benchmark) is bounded by its depth alone.
  if (engine::Runtime::HasCurrent()) {
    const int64_t frame = engine::Runtime::Current().GetClock().FrameCount();
    if (frame != frame_) {
      frame_ = frame;
      raisesThisFrame_ = 0;
    }
    ++raisesThisFrame_;
  }
  const bool tooMany = raisesThisFrame_ > kMaxRaisesPerFrame;
  // The outermost raise sees depth 0 and the 64th level sees 63, so both pass; a 65th sees 64 and
  // is dropped.
  if (!tooMany && depth_ < kMaxNestedRaises) return true;
  if (!dropped_) {
    dropped_ = true;
    engine::Log::Alert(
        "the channel '{}' ({}) was raised {}: its wiring raises it again and again (a raiser that raises its own "
        "channel, or a ring of raisers), so raises beyond that are dropped",
        Name(), ToString(),
        tooMany ? fmt::format("{} times in one frame", kMaxRaisesPerFrame)
                : fmt::format("{} deep inside itself", kMaxNestedRaises));
  }
  return false;
}

void GameEventBase::NotifyListeners() {
  detail::WalkNewestFirst(listeners_, [](IGameEventListener* l) { l->OnEventRaised(); });
}

void GameEventBase::NotifyActions() {
  detail::WalkNewestFirst(actions_, [](const Callable& a) {
    const Callable keep = a;  // the callable may remove itself, freeing its list entry
    keep();
  });
}

void GameEventBase::AddListener(IGameEventListener* listener) {
  if (listener) detail::AddUnique(listeners_, listener);
}

void GameEventBase::RemoveListener(IGameEventListener* listener) { detail::RemoveFirst(listeners_, listener); }

void GameEventBase::AddListener(const Callable& action) {
  if (action) detail::AddUnique(actions_, action);
}

void GameEventBase::RemoveListener(const Callable& action) { detail::RemoveFirst(actions_, action); }

void GameEventBase::RemoveAll() {
  // When a receiver calls this mid-raise, the walk's remaining indexes fail its size check, so the
  // emptied lists call nobody further.
  listeners_.clear();
  actions_.clear();
}

}  // namespace EventArchitecture
