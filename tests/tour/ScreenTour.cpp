// Walks the shipped game through every screen between runs, offscreen, and
// writes one PNG per screen, for looking at them:
//   screen_tour [output folder] [language] [WIDTHxHEIGHT] [cohort]
// (by default /tmp/voltchain-tour, English, 540x960, DefaultPromo). The
// last picture shows the save-error card over the shop.
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include "support/FakeWallClock.h"
#include "support/ScreenToolArgs.h"
#include "support/ScreenWalk.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

// Runs the fully wired game twice with the built-in player off, leaving the route to ScreenWalk
// and supplying only the picture taking. The first session walks the screens and the second shows
// the save error. Both use the same options, callback and counter, so the file numbers carry on
// from one to the next.
int main(int argc, char** argv) {
  game_test::ScreenToolArgs args;
  args.out = "/tmp/voltchain-tour";
  if (auto leave = game_test::ParseScreenToolArgs(
          argc, argv, "Walks the game through every screen between runs and writes one PNG each.", args, true))
    return *leave;
  const fs::path& out = args.out;
  const std::string& language = args.language;
  const int width = args.width, height = args.height;
  const std::string& cohort = args.cohort;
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
  // Set anew for each session, because shoot must draw from the runtime that is alive.
  engine::Runtime* rt = nullptr;
  auto shoot = [&](const std::string& name) {
    renderer.Render(&rt->Find<engine::UiRenderer>()->DrawList());
    // Adding 100 and dropping the first digit pads to two places: 7 becomes 107, then "07". This
    // holds up to 99.
    const std::string path = (out / (std::to_string(100 + written).substr(1) + "-" + name + ".png")).string();
    if (window.SaveScreenshot(path)) ++written;
  };
  try {
    {
      // The session takes its own copy of the options, so they can serve twice. Its block ends it
      // before the next one installs its globals.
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
