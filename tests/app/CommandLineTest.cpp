#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

TEST(CommandLineTest, BadOptionsExitWithTwoAndNameTheOptionBeforeAnyRun) {
  struct Case {
    const char* args;
    const char* named;  // the option the message names
  };
  const fs::path folder = fs::temp_directory_path();
  for (const Case& c : std::initializer_list<Case>{
           {"--bogus", "--bogus"},
           {"--levels 0", "--levels"},
           {"--levels x", "--levels"},
           {"--levels 2147483648", "--levels"},
           {"--seed -1", "--seed"},
           {"--seed 18446744073709551616", "--seed"},
           {"--screenshot-at -1", "--screenshot-at"},
           {"--screenshot-at nan", "--screenshot-at"},
           {"--screenshot-at inf", "--screenshot-at"},
           {"--language Klingon", "Klingon"},
           {"--data-dir ''", "--data-dir"},
           {"--autoplay --replay /dev/null", "--replay"},
           // Output files that cannot be written are refused before the first run, not after the last.
           {"--autoplay --levels 1 --summary /dev/null/s.json", "--summary"},
           {"--autoplay --levels 1 --record /nonexistent-folder/r.replay", "--record"},
           {"--autoplay --levels 1 --screenshot /tmp", "--screenshot"},
           {"--frames-every 0.5", "--frames-dir"},
           {"--frames-dir /tmp/vc-frames-unused", "--frames-every"},
           {"--frames-every 0.5 --frames-dir /tmp", "--frames-dir"},  // not empty: frames overwrite nothing
           {"--frames-every 0.5 --frames-dir /tmp/vc-frames-unused --frames-from 2 --frames-until 1", "--frames-until"},
           {"--frames-every 0.5 --frames-dir /tmp/vc-frames-unused", "--frames-until"},  // would never end
           {"--size 10x10", "--size"},
           {"--size 540", "--size"},
           // Headless with nobody to play would never end.
           {"--levels 1", "--autoplay or --replay"},
       }) {
    SCOPED_TRACE(c.args);
    const Result r = RunVoltchain(std::string(c.args) + " --headless --data-dir " + (folder / "vc-unused").string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("voltchain:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
  }
  EXPECT_FALSE(fs::exists(folder / "vc-unused"));
  EXPECT_FALSE(fs::exists("/tmp/vc-frames-unused"));
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {word(16), word(20)};
}

TEST(CommandLineTest, FramesEverySoManySecondsGoIntoTheirFolderAtTheSizeAsked) {
  const fs::path base = fs::temp_directory_path() / ("vc-frames-" + std::to_string(::getpid()));
  fs::remove_all(base);
  const fs::path frames = base / "frames";  // made by the game
  fs::create_directories(base);
  const Result r = RunVoltchain("--headless --size 320x180 --frames-every 0.5 --frames-until 1.2 --frames-dir " +
                                frames.string() + " --data-dir " + (base / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames)) {
    names.push_back(entry.path().filename().string());
    EXPECT_EQ(PngSize(entry.path()), std::make_pair(320, 180)) << names.back();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000001-0.017s.png", "frame-000002-0.500s.png",
                                             "frame-000003-1.000s.png"}));
  fs::remove_all(base);
}

TEST(CommandLineTest, SaveDataThatCannotBeOpenedFailsWithOneMessage) {
  const fs::path file = fs::temp_directory_path() / ("vc-not-a-dir-" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  const Result r = RunVoltchain("--headless --autoplay --levels 1 --data-dir " + file.string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  ASSERT_NE(r.output.find(file.string()), std::string::npos) << r.output;
  const std::string firstLine = r.output.substr(0, r.output.find('\n'));
  EXPECT_EQ(r.output.find(firstLine, firstLine.size()), std::string::npos) << "said twice:\n" << r.output;
  fs::remove(file);
}

TEST(CommandLineTest, HelpListsTheOptions) {
  const Result r = RunVoltchain("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option : {"--headless", "--autoplay", "--levels", "--seed", "--data-dir", "--content",
                             "--screenshot", "--screenshot-at", "--frames-every", "--frames-dir", "--size", "--summary", "--record", "--replay", "--language",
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
