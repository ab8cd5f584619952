// Walks the shipped game through every screen between runs, offscreen, and
// writes one PNG per screen, for looking at them:
//   screen_tour [output folder] [language] [WIDTHxHEIGHT] [cohort]
// (by default /tmp/voltchain-tour, English, 540x960, DefaultPromo). The
// last picture shows the save-error card over the shop.
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include "support/FakeWallClock.h"
#include "support/ScreenWalk.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("/tmp/voltchain-tour");
  const std::string language = argc > 2 ? argv[2] : "English";
  int width = 540, height = 960;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
    std::cerr << "size " << argv[3] << " is not WIDTHxHEIGHT\n";
    return 2;
  }
  const std::string cohort = argc > 4 ? argv[4] : "DefaultPromo";
  fs::create_directories(out);

  engine::WindowOptions wo;
  wo.mode = engine::WindowMode::Headless;
  wo.width = width;
  wo.height = height;
  engine::Window window(wo);
  engine::Renderer renderer;

  bool full = false;
  game_test::FakeWallClock clock;
  game_test::WiredSession::Options o;
  o.autoplay = false;
  o.cohort = cohort;
  o.language = language;
  o.wallClock = &clock;
  o.storeOpened = [&clock](engine::PreferenceStore&) { game_test::PrepareWalkSave(clock); };
  o.sdk.availability = game::AdAvailability::Always;
  o.faults.beforeCommit = [&full](int) { return full ? std::string("database or disk is full") : std::string(); };

  int written = 0;
  engine::Runtime* rt = nullptr;
  auto shoot = [&](const std::string& name) {
    renderer.Render(&rt->Find<engine::UiRenderer>()->DrawList());
    const std::string path = (out / (std::to_string(100 + written).substr(1) + "-" + name + ".png")).string();
    if (window.SaveScreenshot(path)) ++written;
  };
  try {
    {
      game_test::WiredSession game(o);
      rt = game.rt.get();
      game.Start();
      game_test::ScreenWalk(game, shoot).Run();
    }
    {
      game_test::WiredSession game(o);
      rt = game.rt.get();
      game.Start();
      game_test::ScreenWalk(game, shoot).RunSaveError([&full](bool fail) { full = fail; });
    }
  } catch (const std::exception& e) {
    std::cerr << "the walk stopped: " << e.what() << "\n";
    return 1;
  }
  std::cout << written << " screens in " << out.string() << "\n";
  return 0;
}
