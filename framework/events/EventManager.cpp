#include "framework/events/EventManager.h"

namespace EventArchitecture {

// No duplicate check: the last hub created wins.
void EventManager::OnCreate() { instance_ = this; }

}  // namespace EventArchitecture
