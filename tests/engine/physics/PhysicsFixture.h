/*
 * Each test gets its own Runtime, and the helpers put objects with colliders and bodies into its
 * one scene. In a step the Movers place their objects, the world finds the pairs, and the
 * Recorders append what they are told to the log the fixture owns. Mover and Recorder read the
 * same fixed step counter, so a position set in step n and the events it causes carry the same
 * number.
 */
#pragma once
// A runtime with a physics world and an empty scene, plus helpers that build
// the few bodies the physics tests need.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

struct Event {
  int64_t step;
  std::string receiver;
  std::string what;  // "trigger-enter", "contact-stay", ...
  std::string other;
  // Compares the step as well, so an expected list fixes when each event happens and not just the
  // order.
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << e.step << ":" << e.receiver << ":" << e.what << ":" << e.other;
}

// Writes every notification its object receives into a shared log; `onEvent`
// lets a test act inside the delivery.
class Recorder : public Component {
 public:
  Recorder(std::vector<Event>& log, std::string name) : log_(&log), name_(std::move(name)) {}
  std::function<void(Recorder&, const std::string& what, Collider& other)> onEvent;
  std::vector<Contact> contacts;

  void OnTriggerEnter(Collider& o) override { Note("trigger-enter", o); }
  void OnTriggerStay(Collider& o) override { Note("trigger-stay", o); }
  void OnTriggerExit(Collider& o) override { Note("trigger-exit", o); }
  void OnContactEnter(const Contact& c) override { NoteContact("contact-enter", c); }
  void OnContactStay(const Contact& c) override { NoteContact("contact-stay", c); }
  void OnContactExit(const Contact& c) override { NoteContact("contact-exit", c); }

 private:
  void NoteContact(const std::string& what, const Contact& c) {
    // Stored before Note runs, so a callback already finds this contact at the back. Trigger
    // events add nothing here.
    contacts.push_back(c);
    Note(what, *c.Other());
  }
  void Note(const std::string& what, Collider& other) {
    // Logged before the callback, which may destroy either object: the other's name has to be read
    // while it still exists.
    log_->push_back({Runtime::Current().GetClock().FixedStepCount(), name_, what, other.Owner().Name()});
    if (onEvent) onEvent(*this, what, other);
  }
  std::vector<Event>* log_;
  std::string name_;
};

// Sets its object's position every physics step, before the world steps.
class Mover : public Component {
 public:
  std::function<Vec3(int64_t step)> path;
  void OnFixedStep() override { GetTransform().SetPosition(path(Runtime::Current().GetClock().FixedStepCount())); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // One frame holding exactly one physics step.
  void StepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) rt.Step(Clock::kFixedDelta);
  }

  SceneObject& Object(const std::string& name, const Vec3& position, int layer = 0) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  SceneObject& StaticBox(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    SceneObject& o = Object(name, position, layer);
    // With no Rigidbody on the object the collider is static; the same goes for Trigger below.
    o.AddComponent<BoxCollider>(size);
    return o;
  }
  SceneObject& Trigger(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    SceneObject& o = Object(name, position, layer);
    o.AddComponent<BoxCollider>(size).SetTrigger(true);
    return o;
  }
  Rigidbody& Ball(const std::string& name, const Vec3& position, float radius = 0.5f, int layer = 0) {
    SceneObject& o = Object(name, position, layer);
    o.AddComponent<SphereCollider>(radius);
    return o.AddComponent<Rigidbody>();
  }
  // The name is read once, here. A second call on the same object adds another Recorder, so each
  // event it hears is then logged twice.
  Recorder& Record(SceneObject& o) { return o.AddComponent<Recorder>(log, o.Name()); }

  // Returns copies in the order of delivery. The result may be empty, and front() or back() needs
  // at least one match.
  std::vector<Event> EventsOf(const std::string& receiver) const {
    std::vector<Event> out;
    for (const Event& e : log)
      if (e.receiver == receiver) out.push_back(e);
    return out;
  }

  // The runtime comes first because members are initialised in this order, and both the world and
  // the scene are made from it.
  Runtime rt;
  PhysicsWorld& world = rt.AddSubsystem<PhysicsWorld>();
  Scene& scene = rt.Scenes().CreateScene("Physics");
  std::vector<Event> log;
};

}  // namespace physics_test
