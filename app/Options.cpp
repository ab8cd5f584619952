/*
 * Turns the command line into an Options value, or into an exit code when the program should stop
 * at once. The small parsers give an empty optional for text they refuse, and the path checks give
 * an empty string when all is well, else a phrase that follows the path in a message. ParseOptions
 * uses the same parsers twice, first to validate an option's text and then to convert it. After
 * parsing it checks how options combine and then the file system, so a wrong path is reported
 * before a session starts, not after it has been played.
 */
#include "app/Options.h"

#include "engine/core/AtomicFile.h"
#include "engine/prefs/DataDirectory.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <iostream>

namespace app {

namespace fs = std::filesystem;

namespace {

// Succeeds only when the whole text is one number in the range of T. "12x" is refused because
// reading stops at the x, before `end`. Signed types do accept a leading minus, so callers that
// want positive numbers must check the range themselves.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars takes no sign or spaces for unsigned types: "-1" is refused, not wrapped.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed: for a number too large for T, from_chars still runs to the end of the
  // digits and only `ec` tells of the overflow.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Simulated seconds as the screenshot and frame options take them.
CLI::Validator Seconds() {
  // A CLI11 validator returns an empty string to accept the text and the error message to refuse
  // it; the last argument is the placeholder shown in the help.
  return CLI::Validator(
      [](std::string& v) {
        double d = 0;
        try {
          // Throws both for text that starts with no number and for one too large for a double;
          // either way the option is refused with a message.
          d = std::stod(v);
        } catch (const std::exception&) {
          return "not a number: " + v;
        }
        // Both ends of the range pass. The message spells out the limit, so it has to change
        // together with kMaxScreenshotAt.
        return std::isfinite(d) && d >= 0 && d <= kMaxScreenshotAt ? std::string()
                                                                   : "not a number of seconds from 0 to 3600: " + v;
      },
      "SECONDS");
}

}  // namespace

// Splits at the first 'x': "540x960" gives 540 and 960. In "540x960x2" the second half is "960x2",
// which WholeNumber refuses, as it does an empty half.
std::optional<WindowSize> ParseSize(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = WholeNumber<int>(text.substr(0, x)), h = WholeNumber<int>(text.substr(x + 1));
  // The limits are inclusive, and the lower one also stops negative numbers, which parse as int.
  const auto fits = [](std::optional<int> n) { return n && *n >= 16 && *n <= 8192; };
  if (!fits(w) || !fits(h)) return std::nullopt;
  return WindowSize{*w, *h};
}

// Also applied by GameApp::Start to the --levels stored in a replay, so both sources keep to the
// same range.
std::optional<int> ParseLevels(std::string_view text) {
  const auto n = WholeNumber<int>(text);
  if (!n || *n < 1 || *n > kMaxLevels) return std::nullopt;
  return n;
}

std::string OutputPathProblem(const fs::path& path) {
  if (path.empty()) return "the file name is empty";
  // Only a regular file or a new name is written; a link to a regular file
  // replaces that file, beside which it is written first.
  std::string problem;
  const fs::path file = engine::ReplaceableFile(path, problem);
  if (file.empty()) return problem;
  std::error_code ec;
  // A bare name such as "run.json" has no parent path; it lands in the current folder, so that is
  // the one to check.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist or is no folder";
  // The file is written next to itself first and then renamed into place.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "its folder " + folder.string() + " is not writable";
  // A rename needs rights on the folder only and would replace even a read-only file, so the
  // file's own permission is asked for separately.
  if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return "is not writable";
  return {};
}

std::string DataDirProblem(const fs::path& dir) {
  // The folder may be made, with its missing parents; what already stands on
  // the way must be a folder.
  std::error_code ec;
  // Climbs from `dir` to the nearest path that exists. For /a/b/c with only /a present, c and b
  // are not found and /a decides. A relative path whose parts are all missing ends as an empty
  // path, which counts as no problem.
  for (fs::path at = dir; !at.empty(); at = at.parent_path()) {
    const fs::file_status status = fs::status(at, ec);
    if (status.type() == fs::file_type::not_found) {
      // The root is its own parent, so without this stop the loop would never end.
      if (at == at.parent_path()) break;
      continue;
    }
    if (fs::is_directory(status)) return {};
    return at == dir ? "is not a folder" : "is inside " + at.string() + ", which is not a folder";
  }
  return {};
}

// Stricter than DataDirProblem: only the last folder may be missing, its parent must already
// exist. The folder itself is made later, by FrameDump::Open.
std::string FramesFolderProblem(const fs::path& dir) {
  if (dir.empty()) return "the folder name is empty";
  std::error_code ec;
  if (fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) return "is no folder";
    // Frames never overwrite anything: not even an earlier sequence.
    if (!fs::is_empty(dir, ec)) return "is not empty; name a new or empty folder";
    // Adding a file to a folder takes both write and search permission on it.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "is not writable";
    return {};
  }
  const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
  if (!fs::is_directory(parent, ec)) return "its folder " + parent.string() + " does not exist or is no folder";
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return "its folder " + parent.string() + " is not writable";
  return {};
}

// An outcome without options tells the caller to exit with the given code: 0 after the help or
// version text, 2 after a mistake.
ParseOutcome ParseOptions(int argc, char** argv) {
  Options o;
  CLI::App cli{"Voltchain: steer a chain of batteries along the road, collect more, power the finish."};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  cli.set_version_flag("--version", std::string("voltchain ") + VOLTCHAIN_VERSION, "Show the version and exit");
  cli.add_flag("--headless", o.headless, "Run without a window, as fast as the CPU allows (automatic without a display)");
  cli.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  // CLI11 keeps references to these variables and fills them during parse, so they must live until
  // then. The text is moved into the optionals of `o` only for options that were given, which
  // keeps "not given" apart from any value.
  std::string levels, seed;
  auto* levelsOpt = cli.add_option("--levels", levels, "Play N runs (1 to 1000000), then quit")
                        ->check(CLI::Validator(
                            [](std::string& v) {
                              return ParseLevels(v) ? std::string() : "not a whole number from 1 to 1000000: " + v;
                            },
                            "N"));
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source, an unsigned number (default 1)")
                      ->check(CLI::Validator(
                          [](std::string& v) {
                            return WholeNumber<uint64_t>(v) ? std::string()
                                                            : "not an unsigned 64-bit number: " + v;
                          },
                          "S"));
  std::string dataDir, contentDir, screenshot, summary, record, replay, language;
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Where the save data lives")
                      ->check(CLI::Validator(
                          [](std::string& v) { return v.empty() ? "the folder name is empty" : std::string(); },
                          "DIR"));
  auto* contentOpt = cli.add_option("--content", contentDir, "Play (or check) another content folder")
                         ->check(CLI::ExistingDirectory);
  auto* shotOpt = cli.add_option("--screenshot", screenshot, "Write one frame as PNG to FILE");
  cli.add_option("--screenshot-at", o.screenshotAt, "Simulated seconds after start of that frame (default 3, at most 3600)")
      ->check(Seconds());
  std::string framesDir, size;
  // Zero is a valid value for each of these, so whether one was given is asked of its option, not
  // read from the number.
  double framesEvery = 0, framesFrom = 0, framesUntil = 0;
  auto* everyOpt = cli.add_option("--frames-every", framesEvery,
                                  "Write a frame as PNG every SECONDS of simulated time (0: every frame) into --frames-dir")
                       ->check(Seconds());
  auto* framesDirOpt =
      cli.add_option("--frames-dir", framesDir, "A new or empty folder for the frames of --frames-every");
  auto* fromOpt = cli.add_option("--frames-from", framesFrom, "Simulated seconds after start of the first frame (default 0)")
      ->check(Seconds());
  auto* untilOpt = cli.add_option("--frames-until", framesUntil, "Simulated seconds after start of the last frame")
                       ->check(Seconds());
  auto* sizeOpt = cli.add_option("--size", size, "Size of the window, or headless of the frames (default 540x960)")
                      ->check(CLI::Validator(
                          [](std::string& v) {
                            return ParseSize(v) ? std::string() : "not WIDTHxHEIGHT from 16 to 8192 pixels: " + v;
                          },
                          "WxH"));
  auto* summaryOpt = cli.add_option("--summary", summary, "Write a JSON summary of the runs to FILE");
  auto* recordOpt = cli.add_option("--record", record, "Record the session (seed, options, input) to FILE");
  auto* replayOpt = cli.add_option("--replay", replay, "Play back a recorded session from FILE")
                        ->check(CLI::ExistingFile);
  auto* langOpt = cli.add_option("--language", language, "Language of the texts (e.g. English, Japanese)");
  // The accepted names are listed by hand here, while GameApp::Start checks a replay's cohort
  // against game::KnownCohorts(); a name missing from this list is refused on the command line
  // even if it is known there.
  auto* cohortOpt =
      cli.add_option_function<std::string>("--cohort", [&o](const std::string& v) { o.cohort = v; },
                                           "Play in this A/B cohort instead of the stored one (tests, screenshots)")
          ->check(CLI::IsMember({"DefaultPromo", "SmallPromo", "Level3Promo"}));
  cli.add_flag("--check-content", o.checkContent, "Check the content files and exit (0: sound, 1: mistakes listed)");
  cli.footer(
      "Without a display the game runs headless and needs --autoplay or --replay to play.\n"
      "Save data: --data-dir, else VOLTCHAIN_DATA_DIR, else $XDG_DATA_HOME/voltchain (~/.local/share/voltchain).\n"
      "Content: --content, else VOLTCHAIN_CONTENT_DIR, else the installed folder.\n"
      "Language: --language, else LANGUAGE, LC_ALL, LC_MESSAGES or LANG.\n"
      "Exit codes: 0 all done, 1 something failed, 2 a mistake on the command line. See also: man voltchain.");
  // In CLI11 an exclusion holds in both directions, so declaring it on one of the two options is
  // enough.
  recordOpt->excludes(replayOpt);
  // A recording brings its own seed and options; others would silently give way to them.
  for (CLI::Option* own : {levelsOpt, seedOpt, langOpt, cohortOpt}) replayOpt->excludes(own);

  const auto usage = [](const std::string& message) {
    std::cerr << "voltchain: " << message << "\nRun 'voltchain --help' for the options.\n";
    return ParseOutcome{std::nullopt, 2};
  };
  // The help and version exceptions derive from CLI::ParseError, so they have to be caught before
  // it; otherwise --help would end as a usage mistake with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    return usage(e.what());
  }
  // An option converts to true when it was given, whatever its value.
  if (*levelsOpt) o.levels = ParseLevels(levels);
  // Dereferenced without a test because the validator has already parsed the same text with the
  // same function.
  if (*seedOpt) o.seed = *WholeNumber<uint64_t>(seed);
  if (*dataOpt) o.dataDir = dataDir;
  if (*contentOpt) o.contentDir = contentDir;
  if (*shotOpt) o.screenshot = screenshot;
  if (*summaryOpt) o.summary = summary;
  if (*recordOpt) o.record = record;
  if (*replayOpt) o.replay = replay;
  if (*langOpt) o.language = language;
  if (o.autoplay && o.replay) return usage("--autoplay and --replay exclude each other: a recording holds its own input");
  if (*sizeOpt) o.size = ParseSize(size);
  // True when exactly one of the two was given.
  if ((everyOpt->count() > 0) != (framesDirOpt->count() > 0)) return usage("--frames-every and --frames-dir go together");
  if (*everyOpt) {
    o.frames = FrameDumpOptions{framesDir, framesEvery, framesFrom, std::nullopt};
    if (*untilOpt) {
      // Equal moments are allowed: from 2 until 2 leaves just the frame at 2 s.
      if (framesUntil < framesFrom) return usage("--frames-until comes before --frames-from");
      o.frames->until = framesUntil;
    }
  } else if (*untilOpt || *fromOpt) {
    // These two are read only along with --frames-every; without this message they would be
    // dropped silently.
    return usage("--frames-from and --frames-until need --frames-every and --frames-dir");
  }

  // A content check exits without playing, so the save folder and the output files do not matter
  // to it.
  if (!o.checkContent) {
    const fs::path data = engine::DataDirectory::Resolve(o.dataDir);
    if (auto problem = DataDirProblem(data); !problem.empty()) {
      const char* env = std::getenv("VOLTCHAIN_DATA_DIR");
      // Names where the folder came from, so the user knows which setting to correct. A variable
      // set to an empty text counts as not set.
      const std::string named = o.dataDir ? "--data-dir" : env && *env ? "VOLTCHAIN_DATA_DIR" : "the data folder";
      return usage(named + " " + data.string() + ": " + problem);
    }
    for (const auto& [name, path] : {std::pair{"--screenshot", &o.screenshot}, std::pair{"--summary", &o.summary},
                                     std::pair{"--record", &o.record}}) {
      // Tests the optional that `path` points to, not the pointer: an output that was not asked
      // for is skipped.
      if (!*path) continue;
      if (auto problem = OutputPathProblem(**path); !problem.empty())
        return usage(std::string(name) + " " + (*path)->string() + ": " + problem);
    }
    if (o.frames)
      if (auto problem = FramesFolderProblem(o.frames->dir); !problem.empty())
        return usage("--frames-dir " + o.frames->dir.string() + ": " + problem);
  }
  return {o, 0};
}

}  // namespace app
