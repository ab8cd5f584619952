/*
 * Turns a physics notification into a delayed call of the raiser's list. Both Raise forms feed one
 * shared test, which differs only in how it keeps the payload until the timer fires.
 */
#include "framework/events/PhysicsEventRaisers.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace EventArchitecture {

template <class Payload>
void PhysicsEventRaiser<Payload>::RaiseIfTagMatches(const engine::SceneObject* other, Payload payload,
                                                    const char* family) {
  if (!isEnable) return;
  if (!other || !other->CompareTag(tag)) return;
  engine::Log::Write(engine::LogLevel::Info, fmt::format("[{}]: {}", family, TypeName()), &Owner());
  if constexpr (std::is_pointer_v<Payload>) {
    // The collider may be gone when the delay has passed: hand on what is left of it.
    engine::Weak<std::remove_pointer_t<Payload>> weak(payload);
    // The timer shares ownership of the list, so the call does not depend on this component still
    // existing.
    auto list = onHappened_;
    engine::Runtime::Current().GetScheduler().After(startDuration, [list, weak] { list->Invoke(weak.Get()); });
  } else {
    // Contact arrives by reference; decay_t makes a Contact value of it, since the delayed call
    // outlasts this notification.
    InvokeAfter(startDuration, onHappened_, std::decay_t<Payload>(payload));
  }
}

// The template body is only in this source file, so a further payload type needs its own line here
// to link.
template class PhysicsEventRaiser<engine::Collider*>;
template class PhysicsEventRaiser<const engine::Contact&>;

void TriggerEventRaiser::Raise(engine::Collider& other) {
  RaiseIfTagMatches(&other.Owner(), &other, "TriggerEventRaiser");
}

void CollisionEventRaiser::Raise(const engine::Contact& contact) {
  RaiseIfTagMatches(contact.OtherObject(), contact, "CollisionEventRaiser");
}

}  // namespace EventArchitecture
