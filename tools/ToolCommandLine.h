#pragma once
// The developer tools' command lines read as the game's does: --help prints
// and exits 0, a mistake (an unknown option, a value out of range) is named
// on stderr and exits 2.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace tools {

// Empty to go on; else the exit code.
inline std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv, const std::string& tool) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << tool << ": " << e.what() << "\nRun '" << tool << " --help' for the options.\n";
    return 2;
  }
  return std::nullopt;
}

// Why a file could not be written at `path` (its folder is missing); empty when it can be tried.
inline std::string OutputFolderProblem(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  return {};
}

}  // namespace tools
