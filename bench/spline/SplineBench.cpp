// Cost of the road path: evaluating it (every follower, every frame) and
// rebuilding it (once per level load; every frame for a path whose end moves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/spline/SplineCurve.h"

using namespace engine;

namespace {

// A winding road of marker points about 10 units apart.
std::vector<SplinePoint> Road(int count) {
  Random random(7);
  std::vector<SplinePoint> points;
  Vec3 p{0, 0, 0};
  float heading = 0.0f;
  for (int i = 0; i < count; ++i) {
    SplinePoint s;
    s.position = p;
    points.push_back(s);
    heading += random.Range(-0.4f, 0.4f);
    p += Vec3{std::sin(heading), 0, std::cos(heading)} * random.Range(6.0f, 14.0f);
  }
  return points;
}

void BM_SampleAtDistance(benchmark::State& state) {
  SplineCurve curve;
  curve.Build(Road(static_cast<int>(state.range(0))));
  Random random(3);
  std::vector<float> distances(1024);
  for (float& d : distances) d = random.Range(0.0f, curve.Length());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.AtDistance(distances[i++ & 1023]));
  }
  state.counters["samples"] = static_cast<double>(curve.SampleCount());
}
BENCHMARK(BM_SampleAtDistance)->Arg(20)->Arg(200)->Arg(2000);

void BM_Build(benchmark::State& state) {
  const auto points = Road(static_cast<int>(state.range(0)));
  SplineCurve curve;
  for (auto _ : state) {
    curve.Build(points);
    benchmark::DoNotOptimize(curve.Length());
  }
}
BENCHMARK(BM_Build)->Arg(4)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
