/*
 * Sets up quit handling and logging, parses the command line, then either checks the content
 * folder or plays the game, with that path's result as the exit code.
 */
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/QuitSignals.h"
#include "app/TerminalLog.h"
#include "game/content/ContentSet.h"

#include <cstdio>
#include <iostream>

namespace {

int CheckContent(const app::Options& options) {
  const auto dir = options.contentDir.value_or(game::DefaultContentDir());
  game::ContentErrors errors;
  auto set = game::LoadContent(dir, errors);
  // Warnings are printed even when loading succeeds and leave the exit code alone; only an empty
  // set returns 1.
  for (const auto& warning : errors.Warnings()) std::cout << "warning: " << warning.ToString() << "\n";
  if (!set) {
    std::cerr << errors.Format();
    std::cerr << errors.Count() << (errors.Count() == 1 ? " mistake" : " mistakes") << " in " << dir.string() << "\n";
    return 1;
  }
  std::cout << "content in " << dir.string() << " is sound: " << set->LevelsInOrder().size() << " levels\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a quit sent while the game starts is taken by its
  // first frame, not lost with nothing saved.
  app::QuitSignals quitSignals;
  app::RouteLogToTerminal();
  auto parsed = app::ParseOptions(argc, argv);
  // Without options there is nothing to run, so the parser's own exit code ends the program.
  if (!parsed.options) return parsed.exitCode;
  const app::Options& options = *parsed.options;
  if (options.checkContent) return CheckContent(options);
  // The temporary GameApp is destroyed before the quitSignals it was given.
  return app::GameApp(options, quitSignals).Run();
}
