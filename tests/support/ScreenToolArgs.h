// The command line shared by the screen picture tools: plain positional
// words, so that a stray option ("--help", "-o") is never taken for the
// folder the pictures go to.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace game_test {

struct ScreenToolArgs {
  std::filesystem::path out;
  std::string language = "English";
  int width = 540;
  int height = 960;
  std::string cohort = "DefaultPromo";
};

// Fills `args` from the command line; returns the exit code to leave with
// when the tool should not go on (0 after the usage, 2 on a wrong argument).
inline std::optional<int> ParseScreenToolArgs(int argc, char** argv, const std::string& about,
                                              ScreenToolArgs& args, bool withCohort) {
  CLI::App cli{about};
  cli.set_help_flag("-h,--help", "Show this help and exit");
  std::string out = args.out.string();
  std::string size;
  cli.add_option("folder", out, "Folder the PNG files are written to")->capture_default_str();
  cli.add_option("language", args.language, "Language of the texts")->capture_default_str();
  cli.add_option("size", size, "Picture size as WIDTHxHEIGHT (default 540x960)");
  if (withCohort) cli.add_option("cohort", args.cohort, "Promotion cohort")->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << e.what() << "\n" << cli.help();
    return 2;
  }
  if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &args.width, &args.height) != 2) {
    std::cerr << "size " << size << " is not WIDTHxHEIGHT\n";
    return 2;
  }
  args.out = out;
  return std::nullopt;
}

}  // namespace game_test
