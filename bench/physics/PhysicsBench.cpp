// One physics step with 1,000 kinematic spheres moved every step and 200
// static triggers: through our layer, and in a bare Bullet world doing the same
// work (move, step, read the trigger overlaps) as the floor our layer adds to.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"

#include "bench/physics/BareBulletFloor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

using bench_floor::kSpheres;
using bench_floor::kTriggers;

Vec3 SphereAt(int i, int step) {
  const bench_floor::Point p = bench_floor::SphereAt(i, step);
  return {p.x, p.y, p.z};
}
Vec3 TriggerAt(int i) {
  const bench_floor::Point p = bench_floor::TriggerAt(i);
  return {p.x, p.y, p.z};
}

// Kinematic spheres as bodies of the broadphase, or as sensors (the chain's
// trailing batteries), which find the triggers they overlap outside it.
void BM_StepThroughOurLayer(benchmark::State& state) {
  const bool sensors = state.range(0) != 0;
  Runtime rt;
  auto& world = rt.AddSubsystem<PhysicsWorld>();
  Scene& scene = rt.Scenes().CreateScene("Bench");
  for (int i = 0; i < kTriggers; ++i) {
    SceneObject& o = scene.CreateObject("trigger");
    o.GetTransform().SetPosition(TriggerAt(i));
    o.AddComponent<BoxCollider>(Vec3{2, 2, 2}).SetTrigger(true);
  }
  std::vector<Transform*> spheres;
  for (int i = 0; i < kSpheres; ++i) {
    SceneObject& o = scene.CreateObject("sphere");
    o.GetTransform().SetPosition(SphereAt(i, 0));
    o.AddComponent<SphereCollider>(0.5f);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetSensor(sensors);
    spheres.push_back(&o.GetTransform());
  }
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < kSpheres; ++i) spheres[static_cast<size_t>(i)]->SetPosition(SphereAt(i, step));
    world.OnFixedStep();
  }
  state.counters["pairs"] = static_cast<double>(world.PairCount());
}
BENCHMARK(BM_StepThroughOurLayer)->ArgName("sensors")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StepBareBullet(benchmark::State& state) { bench_floor::BareBulletStep(state); }
BENCHMARK(BM_StepBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
