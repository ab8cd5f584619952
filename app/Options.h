#pragma once
// The command line of the voltchain program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

inline constexpr int kMaxLevels = 1000000;
// A screenshot later than this would keep a headless run going for hours.
inline constexpr double kMaxScreenshotAt = 3600.0;

// A sequence of frames written as PNG files while the game runs, for
// looking at motion frame by frame.
struct FrameDumpOptions {
  std::filesystem::path dir;  // a new or empty folder
  double every = 0;           // simulated seconds between frames; 0: every frame
  double from = 0;            // the first frame's moment
  std::optional<double> until;
};

struct WindowSize {
  int width = 540;
  int height = 960;
};

struct Options {
  bool headless = false;
  bool autoplay = false;
  std::optional<int> levels;  // play this many runs, then quit
  uint64_t seed = 1;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> contentDir;
  std::optional<std::filesystem::path> screenshot;
  double screenshotAt = 3.0;
  std::optional<FrameDumpOptions> frames;
  std::optional<WindowSize> size;  // of the window, or headless of the frames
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

// Parse errors print their reason, naming the option, and exit with 2. Output
// files are checked here too, so that a run is not played for nothing.
ParseOutcome ParseOptions(int argc, char** argv);

// "--levels" as the command line and replay files give it; empty unless a
// whole number from 1 to kMaxLevels.
std::optional<int> ParseLevels(std::string_view text);

// Why the file `path` could not be written where the user named it; empty
// when it can: a regular file, a link to one, or a new name, in a folder that
// exists and is writable. A folder, FIFO, device or socket is refused.
std::string OutputPathProblem(const std::filesystem::path& path);
// Why frames could not go into the folder `dir`; empty when it is an empty
// writable folder or one that can be made.
std::string FramesFolderProblem(const std::filesystem::path& dir);
// "WIDTHxHEIGHT", each 16 to 8192 pixels.
std::optional<WindowSize> ParseSize(std::string_view text);

// Why the save data cannot live in `dir`; empty when it can: a folder, or a
// name that can be made one (no file on the way).
std::string DataDirProblem(const std::filesystem::path& dir);

}  // namespace app
