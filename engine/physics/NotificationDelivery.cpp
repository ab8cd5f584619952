#include "engine/physics/NotificationDelivery.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine::bullet {
namespace {

using Phase = Notification::Phase;

// Still the same membership of the world the notification was made for.
bool StillInWorld(const Weak<Collider>& c, uint64_t id) {
  const Collider* p = c.Get();
  const ColliderProxy* proxy = p ? ColliderProxy::Of(*p) : nullptr;
  return proxy && proxy->id == id;
}

uint8_t NoticesOf(const Notification& n) {
  if (!n.trigger) return hooks::kContactNotices;
  return n.phase == Phase::Stay ? hooks::kTriggerStayNotices : hooks::kTriggerNotices;
}

// Only the components whose class listens for this kind of notification.
void CollectReceivers(const SceneObject& o, uint8_t notices, std::vector<Weak<Component>>& out) {
  if ((o.ComponentHooks() & notices) == 0) return;
  for (const auto& c : o.Components())
    if (c->HearsNotices(notices)) out.emplace_back(c.get());
}

Contact MakeContact(const Notification& n, bool fromB) {
  Contact c;
  c.thisCollider = fromB ? n.b : n.a;
  c.otherCollider = fromB ? n.a : n.b;
  c.points = n.points;
  if (fromB)
    for (ContactPoint& p : c.points) p.normal = -p.normal;
  c.impulse = fromB ? -n.impulse : n.impulse;
  c.relativeVelocity = fromB ? n.velocityA - n.velocityB : n.velocityB - n.velocityA;
  return c;
}

void Call(Component& r, const Notification& n, Collider& other, const Contact& contact) {
  if (n.trigger) {
    switch (n.phase) {
      case Phase::Enter: r.OnTriggerEnter(other); break;
      case Phase::Stay: r.OnTriggerStay(other); break;
      case Phase::Exit: r.OnTriggerExit(other); break;
    }
    return;
  }
  switch (n.phase) {
    case Phase::Enter: r.OnContactEnter(contact); break;
    case Phase::Stay: r.OnContactStay(contact); break;
    case Phase::Exit: r.OnContactExit(contact); break;
  }
}

// The components of `self`'s object, then those of its rigid body's object
// when that is another one.
void DeliverSide(const Notification& n, bool fromB, std::vector<Weak<Component>>& receivers) {
  const Weak<Collider>& selfRef = fromB ? n.b : n.a;
  const Weak<Collider>& otherRef = fromB ? n.a : n.b;
  Collider* self = selfRef.Get();
  if (!self || !otherRef) return;

  receivers.clear();
  const uint8_t notices = NoticesOf(n);
  CollectReceivers(self->Owner(), notices, receivers);
  // The body it moves with, as the world placed it (checked alive by StillInWorld).
  const ColliderProxy* proxy = ColliderProxy::Of(*self);
  const BodyProxy* body = proxy ? proxy->body : nullptr;
  if (body && &body->rigidbody->Owner() != &self->Owner()) CollectReceivers(body->rigidbody->Owner(), notices, receivers);
  if (receivers.empty()) return;
  const Contact contact = n.trigger ? Contact{} : MakeContact(n, fromB);

  for (const Weak<Component>& w : receivers) {
    Collider* other = otherRef.Get();
    if (!other) return;
    Component* r = w.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    Call(*r, n, *other, contact);
  }
}

}  // namespace

void Deliver(const std::vector<Notification>& notifications) {
  std::vector<Weak<Component>> receivers;  // reused: one side is delivered at a time
  for (const Notification& n : notifications) {
    // A collider that left the world since the step reports nothing more; once
    // a notification has started, both sides hear of it.
    if (!StillInWorld(n.a, n.idA) || !StillInWorld(n.b, n.idB)) continue;
    DeliverSide(n, false, receivers);
    DeliverSide(n, true, receivers);
  }
}

}  // namespace engine::bullet
