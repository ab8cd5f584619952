#pragma once
// Small components that turn a scene moment (a physics contact, a lifecycle
// step, a tap, a delay, a channel raise) into the invocation of a callback
// list configured on their scene object. Level content wires them; no code of
// the game refers to them.
//
// A raiser's list is shared with the timers it starts: a delayed invocation
// still happens after the raiser was disabled, deactivated or destroyed.
#include "engine/runtime/Runtime.h"
#include "framework/events/ArchitectureBaseComponent.h"
#include "framework/events/CallbackList.h"

#include <memory>

namespace EventArchitecture {

class EventRaiser : public ArchitectureBaseComponent {};

// Runs `list` after `seconds` of scaled game time (0: on the next frame); never cancelled.
template <class List, class... Args>
void InvokeAfter(double seconds, const std::shared_ptr<List>& list, Args... args) {
  engine::Runtime::Current().GetScheduler().After(seconds, [list, args...] { list->Invoke(args...); });
}

}  // namespace EventArchitecture
