#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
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
           // A recording brings its own options.
           {"--replay /dev/null --levels 2", "--levels"},
           {"--replay /dev/null --seed 2", "--seed"},
           {"--replay /dev/null --language French", "--language"},
           {"--replay /dev/null --cohort SmallPromo", "--cohort"},
           // Output files that cannot be written are refused before the first run, not after the last.
           {"--autoplay --levels 1 --summary /dev/null/s.json", "--summary"},
           {"--autoplay --levels 1 --record /nonexistent-folder/r.replay", "--record"},
           {"--autoplay --levels 1 --screenshot /tmp", "--screenshot"},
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
                             "--screenshot", "--screenshot-at", "--summary", "--record", "--replay", "--language",
                             "--check-content"}) {
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
  }
}

// Copies the shipped content into a fresh folder and edits one file's text.
class ContentCopy {
 public:
  ContentCopy() : dir_(fs::temp_directory_path() / ("vc-check-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::copy(fs::path(VOLTCHAIN_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(dir_); }
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir_ / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir_ / file) << text;
  }
  std::string Dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

TEST(CommandLineTest, CheckContentPassesShippedAndListsEveryMistakeInOnePass) {
  const Result good = RunVoltchain("--check-content");
  EXPECT_EQ(good.exitCode, 0) << good.output;

  ContentCopy tuning;
  std::ofstream(tuning.Dir() + "/config/game-configs.json") << R"({"fowardSpeed": 3, "minSpeed": "slow"})";
  const Result bad = RunVoltchain("--check-content --content " + tuning.Dir());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("game-configs.json: fowardSpeed: unknown key"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("game-configs.json: minSpeed: expected a number"), std::string::npos) << bad.output;
}

// A mistake does not hide the others: a level raising a channel it never declares still has its
// sign's term checked, against a terms file that has a mistake of its own, and the launcher
// warnings of the sound levels are still given.
TEST(CommandLineTest, CheckContentListsMistakesInThreePlacesAndTheWarningsTogether) {
  ContentCopy content;
  content.Replace("levels/first-sparks.json", R"("term": "Sign.Ready")", R"("term": "Sign.Nowhere")");
  content.Replace("levels/first-sparks.json", R"({"do": "raise", "channel": "signPassed"})",
                  R"({"do": "raise", "channel": "signLost"})");
  content.Replace("localization/terms.json", R"("terms": {)", R"("terms": {"Broken.Term": 7,)");
  content.Replace("levels/gate-run.json", R"("pieces": [)", R"("pieces": [{"kind": "jump-button", "at": 525},)");
  const Result r = RunVoltchain("--check-content --content " + content.Dir());
  EXPECT_EQ(r.exitCode, 1);
  for (const char* said : {"first-sparks.json: pieces[3].term: term 'Sign.Nowhere' is not in localization/terms.json",
                           "signLost", "terms.json: terms.Broken.Term: expected an object",
                           "levels/gate-run.json: pieces[0]: its jump lands"}) {
    EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
  }
}

}  // namespace
