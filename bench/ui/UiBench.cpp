// Cost of the UI per frame: building the draw list for a busy screen, hit
// tests, text layout and glyph baking.
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VerticalLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A HUD (caption, coin counter, progress bar, buttons) over a 50-row
// leaderboard in a scroll view: about what the busiest screen holds.
struct BusyScreen {
  // Has to stay the first member: the two references below are initialised by calling into it, and
  // members are initialised in declaration order.
  Runtime rt;
  UiEventSystem& events = rt.AddSubsystem<UiEventSystem>();
  UiRenderer& renderer = rt.AddSubsystem<UiRenderer>();
  Label* counter = nullptr;

  BusyScreen() {
    // Fixes the screen at 540x960 whatever benchmark ran before, and gives the space that the
    // points in BM_Raycast refer to.
    Screen::SetSize(540, 960);
    rt.Scenes().CreateScene("Bench");
    Canvas& canvas = CreateCanvas("Canvas");
    RectTransform& root = canvas.GetRectTransform();
    for (int i = 0; i < 10; ++i) {
      RectTransform& b = CreateUiElement("button" + std::to_string(i), root);
      // Ten buttons at x from -200 to 160 in steps of 40, which leaves a gap of 4 between squares
      // 36 wide.
      b.SetAnchoredPosition({-200.0f + 40.0f * static_cast<float>(i), -400});
      b.SetSizeDelta({36, 36});
      b.Owner().AddComponent<Image>(Color(0.2f, 0.5f, 1));
      b.Owner().AddComponent<Button>();
      auto& l = CreateUiElement("text", b).Owner().AddComponent<Label>(std::to_string(100 * i));
      l.SetFontSize(20);
    }
    RectTransform& caption = CreateUiElement("caption", root);
    caption.SetAnchoredPosition({0, 420});
    caption.SetSizeDelta({400, 60});
    caption.Owner().AddComponent<Label>("Level 12").SetOutline(Color::Black(), 2);
    RectTransform& coins = CreateUiElement("coins", root);
    coins.SetAnchoredPosition({180, 420});
    coins.SetSizeDelta({140, 50});
    // Kept so that BM_BuildWithCounterChanging can rewrite this one label; its count starts from
    // the same 257.
    counter = &coins.Owner().AddComponent<Label>("257");

    RectTransform& viewport = CreateUiElement("viewport", root);
    viewport.SetSizeDelta({500, 600});
    viewport.Owner().AddComponent<Image>(Color(0, 0, 0, 0.5f));
    auto& scroll = viewport.Owner().AddComponent<ScrollView>();
    RectTransform& content = CreateUiElement("content", viewport);
    // Anchored to both top corners, so a width delta of 0 means the full width of the viewport.
    // The pivot on the top edge keeps that edge in place when the height changes.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.Owner().AddComponent<VerticalLayout>();
    scroll.SetContent(&content);
    for (int i = 0; i < 50; ++i) {
      RectTransform& row = CreateUiElement("row", content);
      // Fifty rows of 60 come to 3000 units in a viewport 600 high, so about four fifths of the
      // list is out of view at a time.
      row.SetSizeDelta({0, 60});
      row.Owner().AddComponent<Image>(Color(1, 1, 1, 0.9f));
      RectTransform& rank = CreateUiElement("rank", row);
      rank.SetAnchor({0, 0.5f});
      rank.SetSizeDelta({80, 50});
      rank.SetAnchoredPosition({50, 0});
      rank.Owner().AddComponent<Label>("#" + std::to_string(1456 + i));
      RectTransform& name = CreateUiElement("name", row);
      name.SetSizeDelta({200, 50});
      name.Owner().AddComponent<Label>("Rival " + std::to_string(i));
      RectTransform& total = CreateUiElement("total", row);
      total.SetAnchor({1, 0.5f});
      total.SetSizeDelta({100, 50});
      total.SetAnchoredPosition({-60, 0});
      // Totals fall by 9 a row, from 12000 down to 11559, so the rows do not share one text.
      total.Owner().AddComponent<Label>(std::to_string(12000 - 9 * i));
    }
    // Starts halfway down the list, so there are rows out of view both above and below the
    // viewport.
    scroll.SetVerticalNormalizedPosition(0.5f);
    renderer.Build();  // glyphs baked once, before timing
  }
};

void BM_BuildBusyScreen(benchmark::State& state) {
  BusyScreen s;
  for (auto _ : state) {
    s.renderer.Build();
    benchmark::DoNotOptimize(s.renderer.DrawList().vertices.data());
  }
  // Read once after timing: nothing on the screen changes between builds, so the last build stands
  // for the others.
  state.counters["quads"] = static_cast<double>(s.renderer.QuadCount());
  state.counters["commands"] = static_cast<double>(s.renderer.DrawList().commands.size());
}
BENCHMARK(BM_BuildBusyScreen);

// The coin counter changes every frame (coins arriving): relayout of one label.
void BM_BuildWithCounterChanging(benchmark::State& state) {
  BusyScreen s;
  int coins = 257;
  for (auto _ : state) {
    // Incremented before use, so the first timed frame already differs from the 257 set up by
    // BusyScreen, and no two frames in a row show the same text.
    s.counter->SetText(std::to_string(++coins));
    s.renderer.Build();
  }
}
BENCHMARK(BM_BuildWithCounterChanging);

void BM_Raycast(benchmark::State& state) {
  BusyScreen s;
  float y = 200;
  for (auto _ : state) {
    // Walks a point along the middle of the 540-wide screen in steps of 7: 207, 214 and so on to
    // 802, then back to 200. The hits so fall on different rows, not on one repeated spot.
    y = y > 800 ? 200 : y + 7;
    benchmark::DoNotOptimize(s.events.Raycast({270, y}).object);
  }
}
BENCHMARK(BM_Raycast);

// Thirty gate labels in the level while the camera runs past them.
void BM_BuildWorldLabels(benchmark::State& state) {
  Runtime rt;
  Screen::SetSize(540, 960);
  rt.Scenes().CreateScene("Bench");
  auto& renderer = rt.AddSubsystem<UiRenderer>();
  SceneObject& cam = CreateObject("camera");
  cam.SetTag(kMainCameraTag);
  cam.AddComponent<Camera>();
  for (int i = 0; i < 30; ++i) {
    Canvas& c = CreateCanvas("gate", CanvasMode::WorldSpace);
    // Gates stand in three columns at x -1, 0 and 1, one every 3 units of depth from z 5 to z 92.
    c.GetTransform().SetPosition({static_cast<float>(i % 3) - 1.0f, 1, 5.0f + 3.0f * static_cast<float>(i)});
    // At this scale the 150x80 canvas covers 1.5 by 0.8 world units.
    c.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    c.GetRectTransform().SetSizeDelta({150, 80});
    c.Owner().AddComponent<Image>(Color(0, 0.6f, 1, 0.6f));
    CreateUiElement("value", c.GetRectTransform()).Owner().AddComponent<Label>(i % 2 ? "+5" : "x2").SetFontSize(60);
  }
  float z = 0;
  for (auto _ : state) {
    // A pass takes about 300 frames. Near z 60 the camera has gone by the first 19 gates, the last
    // of them at z 59, and 11 are still ahead, so the work varies along the way.
    z = z > 60 ? 0 : z + 0.2f;
    cam.GetTransform().SetPosition({0, 2, z});
    renderer.Build();
  }
  // Where the loop leaves the camera depends on the iteration count, which would make the quad
  // count differ between runs.
  cam.GetTransform().SetPosition({0, 2, 0});  // the counter at one fixed place
  renderer.Build();
  state.counters["quads"] = static_cast<double>(renderer.QuadCount());
}
BENCHMARK(BM_BuildWorldLabels);

void BM_MeasureText(benchmark::State& state) {
  const FontPtr font = FontLibrary::Default();
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Measure(*font, "Collect 257 coins to open the chest", 32));
}
BENCHMARK(BM_MeasureText);

// Same call and size as BM_MeasureText, but on text that is outside ASCII except for its digits
// and spaces.
void BM_MeasureCjkText(benchmark::State& state) {
  const FontPtr font = FontLibrary::Default();
  for (auto _ : state)
    benchmark::DoNotOptimize(TextLayout::Measure(*font, "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB 12 \xE3\x82\xAF\xE3\x83\xAA\xE3\x82\xA2", 32));
}
BENCHMARK(BM_MeasureCjkText);

// First use of the printable ASCII range at one size in a fresh face.
void BM_BakeAsciiCold(benchmark::State& state) {
  for (auto _ : state) {
    // Loading the face is kept off the clock. It is loaded again each iteration because a face
    // used before would no longer be cold.
    state.PauseTiming();
    FontPtr font = Font::Load(FontLibrary::kDefaultPath);
    state.ResumeTiming();
    // Codes 32 to 126 make 95 glyphs, and the reported time is for all of them together.
    for (char32_t c = 32; c < 127; ++c) benchmark::DoNotOptimize(font->Bake(font->GlyphIndex(c), 32).width);
  }
}
BENCHMARK(BM_BakeAsciiCold)->Unit(benchmark::kMicrosecond);

}  // namespace
