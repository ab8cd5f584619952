#pragma once
// The command line of the voltchain program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool autoplay = false;
  std::optional<int> levels;  // play this many runs, then quit
  uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::optional<std::filesystem::path> screenshot;
  double screenshotAt = 3.0;
  std::optional<std::filesystem::path> summary;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<std::string> language;
  std::optional<std::string> cohort;  // A/B cohort forced for this session
  bool checkContent = false;
};

struct ParseOutcome {
  std::optional<Options> options;  // empty: exit with `exitCode`
  int exitCode = 0;
};

ParseOutcome ParseOptions(int argc, char** argv);

}  // namespace app
