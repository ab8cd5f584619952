// Cost of one frame with many live tweens, and the heap allocations it makes
// (the hot loop should make none). Run: build/release/bench/bench_engine
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {
size_t g_allocations = 0;
}

// None of these is inlined, so the compiler does not pair malloc with delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

struct World {
  Runtime rt;
  TweenSystem& system = rt.AddSubsystem<TweenSystem>();
  Scene& scene = rt.Scenes().CreateScene("Bench");
  std::vector<Transform*> objects;

  explicit World(int count) {
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(&scene.CreateObject("o").GetTransform());
  }
};

// Steps frames and reports the time per frame and the allocations per frame.
void RunFrames(benchmark::State& state, World& world) {
  world.rt.StepFrames(2);  // every tween has started
  const size_t before = g_allocations;
  int64_t frames = 0;
  for (auto _ : state) {
    world.rt.Step();
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(frames));
  state.counters["tweens"] = static_cast<double>(world.system.ActiveCount());
}

void BM_FrameWithoutTweens(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  RunFrames(state, world);
}

void BM_LocalMoveTweens(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (Transform* t : world.objects) tweens::LocalMove(*t, {1, 2, 3}, 1).WithLoops(-1, LoopType::Yoyo);
  RunFrames(state, world);
}

void BM_RotationTweens(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (Transform* t : world.objects)
    tweens::LocalRotate(*t, {0, 170, 0}, 3).WithEase(Ease::Linear).WithLoops(-1, LoopType::Incremental);
  RunFrames(state, world);
}

void BM_FloatTweens(benchmark::State& state) {
  World world(0);
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (float& v : values) tweens::Float(0, 1, 1, [&v](float x) { v = x; }).WithLoops(-1, LoopType::Yoyo);
  RunFrames(state, world);
}

// A mixed scene: moves, punches and jumps on objects, half of them in the physics step.
void BM_MixedTweens(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  int i = 0;
  for (Transform* t : world.objects) {
    Tween tween;
    switch (i % 4) {
      case 0: tween = tweens::LocalMoveX(*t, 5, 1); break;
      case 1: tween = tweens::PunchScale(*t, {0.2f, 0.2f, 0.2f}, 1, 10, 1); break;
      case 2: tween = tweens::LocalJump(*t, {0, 0, 4}, 2, 2, 1); break;
      default: tween = tweens::LocalRotateBy(*t, {0, 0, 180}, 1); break;
    }
    tween.WithLoops(-1, LoopType::Yoyo).WithUpdate(i % 2 ? TweenUpdate::PhysicsStep : TweenUpdate::Frame);
    ++i;
  }
  RunFrames(state, world);
}

BENCHMARK(BM_FrameWithoutTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotationTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixedTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
