#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
  int exitCode;
  std::string output;  // standard output and standard error together
};

Result RunVoltchain(const std::string& args) {
  const std::string command = std::string(VOLTCHAIN_EXE) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLineTest, BadOptionsExitWithTwoAndSayWhy) {
  for (const char* args : {"--bogus", "--levels 0", "--levels x", "--screenshot-at -1", "--language Klingon"}) {
    SCOPED_TRACE(args);
    const Result r = RunVoltchain(std::string(args) + " --headless --data-dir /nonexistent-unused");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("voltchain:"), std::string::npos) << r.output;
  }
}

TEST(CommandLineTest, HelpListsTheOptions) {
  const Result r = RunVoltchain("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--headless", "--autoplay", "--levels", "--seed", "--data-dir", "--content",
                             "--screenshot", "--screenshot-at", "--summary", "--record", "--replay", "--language",
                             "--check-content"}) {
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, CheckContentPassesShippedAndListsEveryMistake) {
  const Result good = RunVoltchain("--check-content");
  EXPECT_EQ(good.exitCode, 0) << good.output;

  const fs::path dir = fs::temp_directory_path() / ("vc-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(VOLTCHAIN_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
  std::ofstream(dir / "config" / "game-configs.json") << R"({"fowardSpeed": 3, "minSpeed": "slow"})";
  const Result bad = RunVoltchain("--check-content --content " + dir.string());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("game-configs.json: fowardSpeed: unknown key"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("game-configs.json: minSpeed: expected a number"), std::string::npos) << bad.output;
  fs::remove_all(dir);
}

}  // namespace
