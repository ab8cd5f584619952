// The game's own frame: the "Game" scene and the first level as the app
// builds them, seen through the run camera, with a crowd of the game's
// battery prefab standing in rows over the road ahead of it, every one in
// view (a chain trailing behind the camera would be mostly culled, so this
// is the harder case). Only the world is drawn, not the screens over it.
//
//   taskset -c 0,1 build/release/bench/bench_render --size 540x960 --batteries 70,1000
//       --benchmark_filter=Game
//
// --size WxH           frame size (default 540x960)
// --batteries N[,N...] crowd sizes, one benchmark each (default 10,70,1000)
// --skin I             skin index the batteries wear (default 0)
// --shot PREFIX        also write each crowd's frame to PREFIX-WxH-N.png
// --frames N           exactly N frames each, for a profiler's counts
// --flat               without the sun's shadows and the sky's gradient, to
//                      see what they cost
// --pixel-light        every surface lit per pixel, also those the game lights
//                      at their vertices, to see what that saves
// --hard-shadows       one shadow lookup a pixel instead of four, to see what
//                      the soft edges cost
// --no-rim             without the rim light on the materials that have one
// --aa MODE            how edges are smoothed: edge-filter (the game's),
//                      multisample, direct, or window-multisample (direct into
//                      a 4-sample window), to compare what each costs
// Any other argument goes to Google Benchmark.
#include "bench/render/BenchWindow.h"
#include "bench/support/BenchGame.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryPrefab.h"
#include "game/battery/BatterySkin.h"
#include "game/battery/ActiveConfigs.h"
#include "game/content/ContentSet.h"
#include "game/flow/RoadPath.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

struct Options {
  renderbench::FrameSize size;
  std::vector<int> batteries{10, 70, 1000};
  int skin = 0;
  std::string shot;
  int frames = 0;  // 0: as many as Google Benchmark wants
  bool flat = false;
  bool pixelLight = false;
  bool hardShadows = false;
  bool noRim = false;
  engine::AntiAliasing antiAliasing = engine::AntiAliasing::EdgeFilter;
};

// Rows across the road, as wide as the lane the chain steers in, from the
// chain's start forward.
constexpr int kPerRow = 5;
constexpr float kAcross = 1.1f;
constexpr float kRowSpacing = 0.6f;

// The chain's own first battery and `count - 1` more from the prefab, in rows
// along the road. No physics runs, so they stay where they are put.
void PlaceCrowd(const game::RoadPath& road, int count, int skin) {
  std::vector<game::Battery*> batteries = engine::FindObjectsOfType<game::Battery>();
  while (static_cast<int>(batteries.size()) < count)
    batteries.push_back(engine::Instantiate(game::MakeBatteryPrefab()).GetComponent<game::Battery>());
  for (int i = 0; i < static_cast<int>(batteries.size()); ++i) {
    game::Battery& b = *batteries[static_cast<size_t>(i)];
    b.Owner().SetActive(i < count);
    const int row = i / kPerRow, lane = i % kPerRow;
    const engine::SplineSample s = road.At(static_cast<float>(row) * kRowSpacing);
    const Vec3 right = s.Rotation() * Vec3{1, 0, 0};
    const float x = (static_cast<float>(lane) - 0.5f * (kPerRow - 1)) * kAcross;
    b.GetTransform().SetPositionAndRotation(s.position + right * x, s.Rotation());
    game::ApplyBatterySkin(b.meshFilter.Get(), b.meshRenderer.Get(), game::ActiveConfigs(), skin);
  }
}

// How many of the crowd's batteries have their centre inside the frame, in
// front of the camera.
int BatteriesInFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return 0;
  int inside = 0;
  for (const game::Battery* b : engine::FindObjectsOfType<game::Battery>()) {
    if (!b->Owner().ActiveInHierarchy()) continue;
    const Vec3 p = camera->WorldToScreenPoint(b->GetTransform().Position());
    if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::Width()) &&
        p.y < static_cast<float>(engine::Screen::Height()))
      ++inside;
  }
  return inside;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_GameFrame(benchmark::State& state, const game::ContentSet* content, const Options* options) {
  engine::Window& window = renderbench::BenchWindow();
  benchgame::GameWorld world(*content);
  const int count = static_cast<int>(state.range(0));
  const game::RoadPath road(*content->LevelsInOrder().front());
  PlaceCrowd(road, count, options->skin);
  if (options->flat) {
    engine::RenderSettings::Current().shadows = false;
    engine::RenderSettings::Current().skyGradient = false;
  }
  if (options->hardShadows) engine::RenderSettings::Current().softShadows = false;
  if (options->pixelLight || options->noRim)
    for (engine::MeshRenderer* r : engine::MeshRenderer::Active())
      for (const engine::MaterialPtr& m : r->SharedMaterials()) {
        if (!m) continue;
        if (options->pixelLight) m->SetLightPerVertex(false);
        if (options->noRim) m->SetRim(engine::Color::Black());
      }
  // A crowd partly out of the frame would time a lighter scene than it names.
  if (const int inside = BatteriesInFrame(); inside != count) {
    state.SkipWithError(fmt::format("{} of {} batteries in the frame", inside, count).c_str());
    return;
  }
  engine::Renderer renderer(options->antiAliasing);
  renderer.Render();  // uploads
  engine::WaitForGpu();
  if (!options->shot.empty()) {
    const std::string file = fmt::format("{}-{}x{}-{}.png", options->shot, window.Width(), window.Height(), count);
    if (!window.SaveScreenshot(file)) state.SkipWithError(("cannot write " + file).c_str());
  }
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    renderer.Render();
    engine::WaitForGpu();
  }
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  const engine::RenderStats& stats = renderer.LastStats();
  // Every thread's CPU time per frame, the rasteriser's included: the work
  // itself, which other programs on the same cores do not inflate.
  state.counters["cpu_ms"] = 1000.0 * cpu / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["draws"] = stats.drawCalls;
  state.counters["drawn"] = stats.instances;
  state.counters["culled"] = stats.culled;
  state.counters["lighter"] = stats.lighter;
  state.counters["triangles"] = stats.triangles;
  state.counters["shadow_tris"] = stats.shadowTriangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(fmt::format("{}x{}", window.Width(), window.Height()));
}

std::vector<int> ParseCounts(const char* text) {
  std::vector<int> out;
  for (const char* p = text; *p;) {
    char* end = nullptr;
    const long n = std::strtol(p, &end, 10);
    if (end == p || n < 1 || n > 100000) return {};
    out.push_back(static_cast<int>(n));
    p = *end == ',' ? end + 1 : end;
    if (*end && *end != ',') return {};
  }
  return out;
}

// Takes this program's own options out of argv; the rest stays for Google Benchmark.
std::optional<Options> TakeOptions(int& argc, char** argv) {
  Options o;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--size") {
      if (std::sscanf(value(), "%dx%d", &o.size.width, &o.size.height) != 2 || o.size.width < 16 ||
          o.size.height < 16)
        return std::nullopt;
    } else if (arg == "--batteries") {
      o.batteries = ParseCounts(value());
      if (o.batteries.empty()) return std::nullopt;
    } else if (arg == "--skin") {
      o.skin = std::atoi(value());
    } else if (arg == "--shot") {
      o.shot = value();
    } else if (arg == "--flat") {
      o.flat = true;
    } else if (arg == "--pixel-light") {
      o.pixelLight = true;
    } else if (arg == "--hard-shadows") {
      o.hardShadows = true;
    } else if (arg == "--no-rim") {
      o.noRim = true;
    } else if (arg == "--aa") {
      const std::string mode = value();
      if (mode == "window-multisample") {
        o.antiAliasing = engine::AntiAliasing::Direct;
        o.size.samples = 4;
      } else if (!engine::ParseAntiAliasing(mode, o.antiAliasing)) {
        return std::nullopt;
      }
    } else if (arg == "--frames") {
      o.frames = std::atoi(value());
      if (o.frames < 1) return std::nullopt;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = TakeOptions(argc, argv);
  if (!options) {
    std::cerr << "bench_render: --size WxH, --batteries N[,N...], --skin I, --shot PREFIX, --frames N, --flat, --pixel-light, --hard-shadows, --no-rim, --aa edge-filter|multisample|direct|window-multisample\n";
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  renderbench::SetFrameSize(options->size);
  engine::Log::SetEnabled(false);

  game::ContentErrors errors;
  const std::optional<game::ContentSet> content = game::LoadContent(game::DefaultContentDir(), errors);
  if (!content) {
    std::cerr << errors.Format();
    return 1;
  }
  for (int n : options->batteries) {
    auto* b = benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame, &*content, &*options)
                  ->Arg(n)
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime();
    if (options->frames > 0) b->Iterations(options->frames);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
