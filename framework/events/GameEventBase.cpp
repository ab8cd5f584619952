/*
 * Delivers a payload-less raise to the three kinds of receiver in turn, the first two through the
 * shared walk in Registry.h. Both lists ignore a null or empty entry, a repeated registration and
 * the removal of something never added.
 */
#include "framework/events/GameEventBase.h"

#include "framework/events/Registry.h"

namespace EventArchitecture {

void GameEventBase::Raise() {
  NotifyListeners();
  NotifyActions();
  subject_.OnNext(engine::Unit{});
}

void GameEventBase::NotifyListeners() {
  // With A, B, C registered, C is called at index 2; if it removes itself, B is still at index 1
  // and comes next.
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

// Found by ==, so an equal callable built anew for the removal matches the one stored earlier.
void GameEventBase::RemoveListener(const Callable& action) { detail::RemoveFirst(actions_, action); }

void GameEventBase::RemoveAll() {
  listeners_.clear();
  actions_.clear();
}

}  // namespace EventArchitecture
