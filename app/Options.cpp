#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

ParseOutcome ParseOptions(int argc, char** argv) {
  Options o;
  CLI::App cli{"Voltchain: steer a chain of batteries along the road, collect more, power the finish."};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  cli.add_flag("--headless", o.headless, "Run without a window, as fast as the CPU allows (automatic without a display)");
  cli.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  int levels = 0;
  auto* levelsOpt = cli.add_option("--levels", levels, "Play N runs, then quit")->check(CLI::Range(1, 1000000));
  cli.add_option("--seed", o.seed, "Seed of the random source (default 1)");
  std::string dataDir, contentDir, screenshot, summary, record, replay, language;
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Where the save data lives");
  auto* contentOpt = cli.add_option("--content", contentDir, "Play (or check) another content folder")
                         ->check(CLI::ExistingDirectory);
  auto* shotOpt = cli.add_option("--screenshot", screenshot, "Write one frame as PNG to FILE");
  cli.add_option("--screenshot-at", o.screenshotAt, "Simulated seconds after start of that frame (default 3)")
      ->check(CLI::Range(0.0, 1e6));
  auto* summaryOpt = cli.add_option("--summary", summary, "Write a JSON summary of the runs to FILE");
  auto* recordOpt = cli.add_option("--record", record, "Record the session (seed, options, input) to FILE");
  auto* replayOpt = cli.add_option("--replay", replay, "Play back a recorded session from FILE")
                        ->check(CLI::ExistingFile);
  auto* langOpt = cli.add_option("--language", language, "Language of the texts (e.g. English, Japanese)");
  cli.add_option_function<std::string>("--cohort", [&o](const std::string& v) { o.cohort = v; },
                                       "Play in this A/B cohort instead of the stored one (tests, screenshots)")
      ->check(CLI::IsMember({"DefaultPromo", "SmallPromo", "Level3Promo"}));
  cli.add_flag("--check-content", o.checkContent, "Check the content files and exit (0: sound, 1: mistakes listed)");
  recordOpt->excludes(replayOpt);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "voltchain: " << e.what() << "\nRun 'voltchain --help' for the options.\n";
    return {std::nullopt, 2};
  }
  if (*levelsOpt) o.levels = levels;
  if (*dataOpt) o.dataDir = dataDir;
  if (*contentOpt) o.contentDir = contentDir;
  if (*shotOpt) o.screenshot = screenshot;
  if (*summaryOpt) o.summary = summary;
  if (*recordOpt) o.record = record;
  if (*replayOpt) o.replay = replay;
  if (*langOpt) o.language = language;
  return {o, 0};
}

}  // namespace app
