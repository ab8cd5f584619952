// One frame of 500 meshes drawn offscreen at the program's frame size.
// WaitForGpu makes the time include the GPU work (llvmpipe: the CPU
// rasterising); nothing is read back.
#include "bench/render/BenchWindow.h"
#include "engine/core/Screen.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "tests/engine/render/RenderWorld.h"

#include <benchmark/benchmark.h>

using namespace engine;
using rendertest::MakeMaterial;
using rendertest::RenderWorld;

namespace {

constexpr int kMeshes = 500;

enum class Mix { Boxes, LevelShapes };

// A road with a grid of 499 things over it: boxes only, or boxes, batteries
// and coins as a level has them. With `sharedMaterials` false every object
// has a material of its own, so nothing can be drawn instanced.
void BuildLevel(RenderWorld& world, Mix mix, bool sharedMaterials) {
  world.camera->backgroundColor = {0.55f, 0.78f, 0.98f};
  world.LookAt({0, 9, -12}, {0, 0, 14});
  world.AddSun({45, -35, 0});
  RenderSettings::Current().fog = true;
  world.Add("Road", MakePlane(30, 80, 4, 16), {MakeMaterial("Road", {0.6f, 0.6f, 0.64f})}, {0, 0, 30});
  const MeshPtr box = MakeBox({0.8f, 0.8f, 0.8f});
  const MeshPtr shapes[] = {box, mix == Mix::Boxes ? box : MakeBattery(), mix == Mix::Boxes ? box : MakeCylinder(0.35f, 0.08f, 24)};
  std::vector<MaterialPtr> palette;
  for (int i = 0; i < 8; ++i)
    palette.push_back(MakeMaterial("M", {0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.5f}));
  for (int i = 0; i < kMeshes - 1; ++i) {
    const int column = i % 20, row = i / 20;
    const Vec3 at{-9.5f + static_cast<float>(column), 0.8f, 1.0f + 1.2f * static_cast<float>(row)};
    const MeshPtr& mesh = shapes[i % 3];
    const MaterialPtr material = sharedMaterials ? palette[i % palette.size()]
                                                 : MakeMaterial("Own", {0.3f, 0.5f, 0.01f * (i % 100)});
    world.Add("Thing", mesh, {material}, at, {0, 7.0f * i, 0});
  }
}

void RenderFrames(benchmark::State& state, Mix mix, bool sharedMaterials) {
  Window& window = renderbench::BenchWindow();
  RenderWorld world;
  BuildLevel(world, mix, sharedMaterials);
  Renderer renderer;
  renderer.Render();  // uploads
  engine::WaitForGpu();
  for (auto _ : state) {
    renderer.Render();
    engine::WaitForGpu();
  }
  state.counters["draws"] = renderer.LastStats().drawCalls;
  state.counters["drawn"] = renderer.LastStats().instances;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(window.Width()) + "x" + std::to_string(window.Height()));
}

void BM_Frame500Boxes(benchmark::State& state) { RenderFrames(state, Mix::Boxes, true); }
void BM_Frame500LevelShapes(benchmark::State& state) { RenderFrames(state, Mix::LevelShapes, true); }
void BM_Frame500LevelShapesOwnMaterials(benchmark::State& state) { RenderFrames(state, Mix::LevelShapes, false); }

// The CPU half alone: gathering, culling, sorting and batching the scene.
void BM_Queue500Meshes(benchmark::State& state) {
  RenderWorld world;
  BuildLevel(world, Mix::LevelShapes, true);
  Screen::SetSize(1280, 720);
  RenderQueue queue;
  const Mat4 vp = world.camera->ProjectionMatrix() * world.camera->ViewMatrix();
  const Vec3 eye = world.camera->GetTransform().Position();
  for (auto _ : state) {
    queue.Build(MeshRenderer::Active(), vp, eye);
    benchmark::DoNotOptimize(queue.Batches().data());
  }
}

// What the software rasteriser cannot go below at this frame size: a clear
// and N layers over the whole screen, each nearer than the last so every
// one is depth-tested and shaded, in one constant colour. A frame of the
// game shades about two layers with far dearer shaders.
void BM_FloorFullScreenLayers(benchmark::State& state) {
  renderbench::BenchWindow();
  const int layers = static_cast<int>(state.range(0));
  ShaderProgram program("floor", R"(#version 330 core
uniform float uDepth;
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(ndc, uDepth, 1.0);
}
)",
                        R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)");
  const GLint depth = program.Uniform("uDepth"), color = program.Uniform("uColor");
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  auto frame = [&] {
    glViewport(0, 0, Screen::Width(), Screen::Height());
    glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program.Use();
    glBindVertexArray(vao);
    for (int i = 0; i < layers; ++i) {
      glUniform1f(depth, 0.9f - 0.1f * static_cast<float>(i));
      glUniform4f(color, 0.1f * static_cast<float>(i), 0.5f, 0.3f, 1.0f);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    engine::WaitForGpu();
  };
  frame();
  for (auto _ : state) frame();
  glDeleteVertexArrays(1, &vao);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()));
}

}  // namespace

BENCHMARK(BM_FloorFullScreenLayers)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame500Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame500LevelShapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame500LevelShapesOwnMaterials)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Queue500Meshes)->Unit(benchmark::kMicrosecond);
