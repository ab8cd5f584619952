// One frame of a run holding exactly one physics step, with the whole chain
// at work: steering the first battery, every follower catching up and rolling,
// the physics world stepping all their bodies, the run speed and the per-frame
// watchers. Headless: no window, no renderer.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "tests/support/ChainScene.h"

namespace {

void BM_ChainStep(benchmark::State& state) {
  const int batteries = static_cast<int>(state.range(0));
  engine::Log::SetEnabled(false);
  engine::Runtime rt;
  engine::Scene& scene = rt.Scenes().CreateScene("Game");
  chain_test::ChainScene chain(rt, scene, 1e5f);
  chain.pool->poolingItems.front().amount = batteries;  // no copies made while measuring
  rt.Step(engine::Clock::kFixedDelta);
  chain.follower->SetDistance(0.6f * static_cast<float>(batteries));  // room on the road behind for the whole chain
  rt.Step(engine::Clock::kFixedDelta);
  for (int i = 1; i < batteries; ++i) chain.container->SpawnBattery();
  chain.StartRun();
  // A finger held and swept from side to side, so steering does its full work every step.
  chain.script.Press(2, {270, 480});
  for (int64_t f = 3; f < 100000; f += 40) chain.script.Drag(f, f + 19, {370, 480}).Drag(f + 20, f + 39, {170, 480});
  for (int i = 0; i < 60; ++i) rt.Step(engine::Clock::kFixedDelta);

  for (auto _ : state) rt.Step(engine::Clock::kFixedDelta);
  state.counters["batteries"] = chain.container->GetBatteryCount();
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChainStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
