#pragma once
// The floor the chain's step is measured against: a bare Bullet world doing
// the least the chain needs of it. Kinematic spheres moved every step (1,000
// unless told) and static box triggers (200); each step moves the spheres,
// steps the world and reads which sphere overlaps which trigger from the
// contact manifolds.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace bench_floor {

inline constexpr int kSpheres = 1000;
inline constexpr int kTriggers = 200;

struct Point {
  float x, y, z;
};

// Spheres on a 40 x 25 grid, 2 apart, swaying along x; triggers 2 wide on a
// 20 x 10 grid, 4 apart, over the same ground: about a fifth of the spheres
// are inside a trigger at any time and many enter or leave each step.
inline Point SphereAt(int i, int step) {
  const float sway = 1.5f * std::sin(0.05f * static_cast<float>(step) + 0.37f * static_cast<float>(i));
  return {2.0f * static_cast<float>(i % 40) + sway, 0, 2.0f * static_cast<float>(i / 40)};
}
inline Point TriggerAt(int i) { return {4.0f * static_cast<float>(i % 20), 0, 4.0f * static_cast<float>(i / 20)}; }

class SpherePose : public btMotionState {
 public:
  void getWorldTransform(btTransform& t) const override { t = pose; }
  void setWorldTransform(const btTransform& t) override { pose = t; }
  btTransform pose = btTransform::getIdentity();
};

inline void BareBulletStep(benchmark::State& state, int sphereCount = kSpheres, int triggerCount = kTriggers) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setForceUpdateAllAabbs(false);
  // Spheres meet triggers only: the groups do what our pair filter does.
  constexpr int kSphereGroup = 32, kTriggerGroup = 64;

  btBoxShape box(btVector3(1, 1, 1));
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  for (int i = 0; i < triggerCount; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&box);
    const Point p = TriggerAt(i);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), kTriggerGroup, kSphereGroup);
    triggers.push_back(std::move(o));
  }
  btSphereShape sphere(0.5f);
  std::vector<std::unique_ptr<SpherePose>> poses;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < sphereCount; ++i) {
    auto pose = std::make_unique<SpherePose>();
    const Point p = SphereAt(i, 0);
    pose->pose.setOrigin(btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, pose.get(), &sphere));
    body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get(), kSphereGroup, kTriggerGroup);
    poses.push_back(std::move(pose));
    bodies.push_back(std::move(body));
  }
  int step = 0;
  int overlapping = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < sphereCount; ++i) {
      const Point p = SphereAt(i, step);
      poses[static_cast<size_t>(i)]->pose.setOrigin(btVector3(p.x, p.y, p.z));
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    world.stepSimulation(0.02f, 0);
    overlapping = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j)
        if (m->getContactPoint(j).getDistance() < 0) {
          ++overlapping;
          break;
        }
    }
    benchmark::DoNotOptimize(overlapping);
  }
  state.counters["pairs"] = overlapping;
  if (triggerCount > 0 && sphereCount > 0 && overlapping == 0) state.SkipWithError("no sphere overlapped a trigger");
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& o : triggers) world.removeCollisionObject(o.get());
}

}  // namespace bench_floor
