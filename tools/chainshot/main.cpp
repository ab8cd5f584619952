// Renders the real game with a chain of a chosen length running down the
// first level's road, headless, to a PNG: for judging how the chain reads
// (can its batteries be counted, is its tail on screen) at a given size.
//
//   voltchain-chainshot --batteries 40 --size 540x960 --after 3 --out /tmp/chain-40.png
//
// The run starts by itself and nobody steers; the batteries beyond the first
// are added at the start, as the menu's reward button adds them.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/content/ContentSet.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/ProjectLayers.h"
#include "game/services/LocalPublisherSdk.h"
#include "game/wiring/GameSession.h"

#include "tools/ToolCommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

// Builds the game session in a throwaway save folder, lengthens the chain to the requested count,
// lets time pass and saves one picture. Command-line mistakes exit with 2 before anything is
// built, while later failures give 1. Nested blocks set the teardown order: the session goes
// first, then the SDK and the other installed globals are withdrawn, and the save folder is
// deleted last, once the store is closed.
int main(int argc, char** argv) {
  CLI::App cli{"Renders the game, headless, with a chain of a chosen length running down the first level's road "
               "(or standing on the menu) to a PNG file, and prints the chain's length on screen."};
  int batteries = 10;
  std::string size = "540x960", out = "chainshot.png", contentDir = game::DefaultContentDir().string();
  double after = 3.0;
  bool menu = false;
  cli.add_option("--batteries", batteries, "Batteries in the chain, 1 to 1000 (default 10)")->check(CLI::Range(1, 1000));
  // Taken as text, since it holds two numbers; the range is checked by hand after parsing.
  cli.add_option("--size", size, "WIDTHxHEIGHT of the picture, each 16 to 4096 (default 540x960)");
  cli.add_option("--after", after, "Seconds of the run before the picture, 0 to 60 (default 3)")
      ->check(CLI::Range(0.0, 60.0));
  cli.add_option("--content", contentDir, "Content folder (default: the game's)")->check(CLI::ExistingDirectory);
  cli.add_option("--out", out, "PNG file to write (default chainshot.png)");
  cli.add_flag("--menu", menu, "Stay on the menu instead of starting the run");
  const std::string tool = "voltchain-chainshot";
  if (auto exit = tools::ParseCommandLine(cli, argc, argv, tool)) return *exit;
  int width = 0, height = 0;
  // Both numbers must be read, so "540" alone is refused, as is "8x960", whose width is under 16.
  if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 4096 ||
      height > 4096) {
    std::cerr << tool << ": --size wants WIDTHxHEIGHT, each 16 to 4096: " << size << "\n";
    return 2;
  }
  // Checked before the game is built, so a mistyped folder is reported at once and not after the
  // whole run.
  if (const std::string problem = tools::OutputFolderProblem(out); !problem.empty()) {
    std::cerr << tool << ": --out " << out << ": " << problem << "\n";
    return 2;
  }

  // Fresh save data: the chain starts as a new player's.
  char pattern[] = "/tmp/voltchain-chainshot-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and is
  // the folder's path afterwards.
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path dataDir = pattern;
  // Stays 1 unless the screenshot is saved.
  int exitCode = 1;
  {
    auto opened = engine::PreferenceStore::Open({dataDir, "preferences.db"});
    if (!opened) return 1;
    engine::Preferences::Install(opened.store.get());
    game::ContentErrors errors;
    auto content = game::LoadContent(contentDir, errors);
    if (!content) {
      std::cerr << errors.Format();
      return 1;
    }
    engine::LocalizationTable table = content->localization;
    engine::LocalizationTable::Install(&table);

    engine::Runtime rt;
    game::RegisterProjectLayers(rt.GetLayers());
    auto& input = rt.AddSubsystem<engine::Input>();
    rt.AddSubsystem<engine::UiEventSystem>().Attach(input);
    rt.AddSubsystem<engine::TweenSystem>();
    rt.AddSubsystem<engine::RoutineSystem>();
    rt.AddSubsystem<engine::PhysicsWorld>();
    rt.AddSubsystem<engine::AudioMixer>(std::make_unique<engine::NullAudioOutput>());
    rt.AddSubsystem<engine::CameraRig>();
    rt.AddSubsystem<engine::UiRenderer>();
    engine::WindowOptions wo;
    wo.mode = engine::WindowMode::Headless;
    wo.width = width;
    wo.height = height;
    engine::Window window(wo);
    engine::Renderer renderer;
    game::LocalPublisherSdk sdk({});
    game::PublisherSdk::Install(&sdk);
    {
      game::GameSessionOptions so;
      so.sdkVisuals = &sdk;
      game::GameSession session(rt, *content, so);
      rt.Start();
      sdk.Start();
      const auto& level = session.Assets().levelLoader->CurrentLevelElements();
      // Waits for the level's scene for at most 600 steps. The level pointer may still be null at
      // first, so it is tested before GetScene.
      for (int i = 0; i < 600 && !(level && level->GetScene()); ++i) rt.Step();
      rt.RunFor(2.5);  // past the loading bar of the first start
      // Only the difference is spawned: from a chain of 1, asking for 40 adds 39. This happens
      // before StartGame, so the run begins at full length.
      auto& chain = game::BatteryContainer::Instance();
      while (chain.GetBatteryCount() < batteries) chain.SpawnBattery();
      if (!menu) session.Assets().gameManager->StartGame();
      // Passes on the menu too, so --after also sets how long the chain stands there before the
      // picture.
      rt.RunFor(after);
      renderer.Render(&rt.Find<engine::UiRenderer>()->DrawList());
      exitCode = window.SaveScreenshot(out) ? 0 : 1;
      float length = 0;
      // Adds up the gaps between neighbours, so a bent chain measures longer than the straight
      // line between its ends. 40 batteries have 39 gaps, and a single one gives 0.
      for (int i = 1; i < chain.GetBatteryCount(); ++i)
        length += engine::Distance(chain.GetBatteryByIndex(i - 1)->GetTransform().Position(),
                                   chain.GetBatteryByIndex(i)->GetTransform().Position());
      if (exitCode == 0)
        std::cout << out << ": " << chain.GetBatteryCount() << " batteries after " << after << " s, " << length
                  << " units from the first to the last\n";
      else
        std::cerr << tool << ": cannot write " << out << "\n";
    }
    // The session is gone by now. The globals are reset here because the objects they point to die
    // at the end of this block.
    game::PublisherSdk::Install(nullptr);
    rt.Quit();
    engine::LocalizationTable::Install(nullptr);
    engine::Preferences::Install(nullptr);
  }
  std::error_code ec;
  // With the error code passed in, a folder that can't be removed neither throws nor changes the
  // exit code.
  std::filesystem::remove_all(dataDir, ec);
  return exitCode;
}
