/*
 * Runs the built program as a child process and checks what a caller sees: exit code, printed
 * messages and files left behind. The tests expect exit code 2 for command-line mistakes, 1 for
 * content mistakes and 0 for success. RunVoltchain starts the program and collects its output,
 * while Scratch and ContentCopy supply folders that are removed when the test ends. Folder names
 * carry the process id, so test processes running side by side don't share them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An exit code of -1 means that the pipe could not be opened or that the command did not end by a
// normal exit, so it matches none of the codes the tests expect.
struct Result {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// The text goes through a shell: quotes in `args` work, so '' passes an empty argument, and
// `environment` is a NAME=value prefix that applies to this one command. Paths are inserted
// without quotes and must not contain spaces.
Result RunVoltchain(const std::string& args, const std::string& environment = "") {
  const std::string command = environment + " " + std::string(VOLTCHAIN_EXE) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // The output is read to its end first; a program still writing into a full pipe would otherwise
  // never exit. pclose then waits for it and gives its status.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Each case runs with --headless and an unused data folder added at the end, and must exit with 2
// and name the option at fault. The folders are checked after the loop to show that nothing was
// created on the way.
TEST(CommandLineTest, BadOptionsExitWithTwoAndNameTheOptionBeforeAnyRun) {
  struct Case {
    const char* args;
    const char* named;  // the option the message names
  };
  const fs::path folder = fs::temp_directory_path();
  // The large numbers sit just past a limit: 2147483648 is one more than a 32-bit int holds, and
  // 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit seed could hold.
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
    // Since --headless is added here, the case "--levels 1" becomes a headless run with no player.
    const Result r = RunVoltchain(std::string(c.args) + " --headless --data-dir " + (folder / "vc-unused").string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("voltchain:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
  }
  // Both names are fixed, so a folder left there by something else would fail these checks too.
  EXPECT_FALSE(fs::exists(folder / "vc-unused"));
  EXPECT_FALSE(fs::exists("/tmp/vc-frames-unused"));
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const fs::path& file) {
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type at 4 bytes each,
  // so the width is at byte 16 and the height at byte 20.
  std::ifstream in(file, std::ios::binary);
  // Zeroed first, so a missing or cut-off file gives zeros, which don't match the expected size.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers are big-endian: bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320.
  const auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {word(16), word(20)};
}

// Runs without --autoplay: here --frames-until is what ends the headless run.
TEST(CommandLineTest, FramesEverySoManySecondsGoIntoTheirFolderAtTheSizeAsked) {
  const fs::path base = fs::temp_directory_path() / ("vc-frames-" + std::to_string(::getpid()));
  fs::remove_all(base);
  const fs::path frames = base / "frames";  // made by the game
  fs::create_directories(base);
  const Result r = RunVoltchain("--headless --size 320x180 --frames-every 0.5 --frames-until 1.2 --frames-dir " +
                                frames.string() + " --data-dir " + (base / "data").string());
  // An ASSERT, because after a failed run the frames folder may be missing and iterating over it
  // would throw.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames)) {
    names.push_back(entry.path().filename().string());
    EXPECT_EQ(PngSize(entry.path()), std::make_pair(320, 180)) << names.back();
  }
  // directory_iterator gives no fixed order. The zero-padded numbers make the order by name the
  // order in which the frames were taken.
  std::sort(names.begin(), names.end());
  // The first picture comes right at the start, the others at multiples of 0.5 s. The next would
  // be due at 1.5 s, past the limit of 1.2, so there are three.
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000001-0.017s.png", "frame-000002-0.500s.png",
                                             "frame-000003-1.000s.png"}));
  fs::remove_all(base);
}

// A scratch folder of the test's own, removed with it.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : path_(fs::temp_directory_path() / ("vc-" + name + "-" + std::to_string(::getpid()))) {
    // Clears what a stopped run with the same process id may have left.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Also runs when an ASSERT leaves the test early, so the folder is removed on failure too.
  ~Scratch() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Save data that cannot live where it is asked to is a command-line mistake,
// named once, before anything is made or played.
TEST(CommandLineTest, ADataFolderOnOrUnderSomethingElseExitsWithTwo) {
  Scratch scratch("data-dir");
  const fs::path file = scratch.Path() / "file";
  std::ofstream(file) << "x";
  const fs::path fifo = scratch.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // `args` is a std::string here because the paths are put together at run time.
  struct Case {
    std::string args;
    const char* named;
  };
  // Four ways to ask for an impossible folder: a regular file, a path below that file, a fifo, and
  // the file again through the environment variable.
  for (const Case& c : {Case{"--data-dir " + file.string(), "--data-dir"},
                        Case{"--data-dir " + (file / "voltchain").string(), "--data-dir"},
                        Case{"--data-dir " + fifo.string(), "--data-dir"},
                        Case{"VOLTCHAIN_DATA_DIR=" + file.string(), "VOLTCHAIN_DATA_DIR"}}) {
    SCOPED_TRACE(c.args);
    // rfind with position 0 can match only at the start, so this asks whether the case begins with
    // the variable's name. Such a case goes in front of the command, not among its options.
    const bool env = c.args.rfind("VOLTCHAIN", 0) == 0;
    const Result r = env ? RunVoltchain("--headless --autoplay --levels 1", c.args)
                         : RunVoltchain("--headless --autoplay --levels 1 " + c.args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Stricter than the table test above: the name must follow the "voltchain: " prefix directly.
    EXPECT_NE(r.output.find(std::string("voltchain: ") + c.named), std::string::npos) << r.output;
    // Takes the first line and searches for it again in the rest of the output. If the same
    // message were printed twice, the second would be found.
    const std::string firstLine = r.output.substr(0, r.output.find('\n'));
    EXPECT_EQ(r.output.find(firstLine, firstLine.size()), std::string::npos) << "said twice:\n" << r.output;
  }
  // The file and the fifo created above are the two entries; a third would be something the
  // program made.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), {}), 2) << "nothing was made";
}

// An output is written only to a regular file or a new name, and a link to a
// regular file replaces that file; anything else stands as it was.
TEST(CommandLineTest, OutputsAimedAtDeviceLikeNodesAreRefusedAndLeftAsTheyAre) {
  // Tries three output options on each node: nine runs, or twelve as root. The second half then
  // checks the permitted case, a link to a regular file.
  Scratch scratch("outputs");
  const fs::path dir = scratch.Path();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  // Creating a device node needs root's rights, so that case is left out for other users.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // like /dev/null
  }
  std::vector<std::string> nodes{"fifo", "link-to-fifo", "dangling"};
  if (root) nodes.push_back("null");
  for (const char* option : {"--summary", "--record", "--screenshot"}) {
    for (const std::string& node : nodes) {
      SCOPED_TRACE(std::string(option) + " " + node);
      // symlink_status looks at the node itself and doesn't follow links. A link replaced by a
      // regular file would therefore show up as a changed type.
      const fs::file_type before = fs::symlink_status(dir / node).type();
      // Nothing reads from the fifo, so an ordinary blocking open for writing would hang here. The
      // run can end only if the program refuses the path without such an open.
      const Result r = RunVoltchain(std::string("--headless --autoplay --levels 1 --data-dir ") +
                                    (dir / "data").string() + " " + option + " " + (dir / node).string());
      EXPECT_EQ(r.exitCode, 2) << r.output;
      EXPECT_NE(r.output.find(option), std::string::npos) << r.output;
      EXPECT_EQ(fs::symlink_status(dir / node).type(), before) << "the node was replaced";
    }
  }
  // One data folder serves all the runs above, so this single check covers every combination.
  EXPECT_FALSE(fs::exists(dir / "data")) << "refused before anything was played";

  // The old text doesn't contain "runs", so finding that word later proves that the file was
  // rewritten.
  std::ofstream(dir / "summary.json") << "old";
  // The target is relative and is resolved from the link's own folder, not from the directory the
  // test runs in.
  fs::create_symlink("summary.json", dir / "link-to-summary");
  const Result r = RunVoltchain("--headless --autoplay --levels 1 --data-dir " + (dir / "data").string() +
                                " --summary " + (dir / "link-to-summary").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Writing must go through to the target: the link is still a link afterwards, and the file it
  // names holds the new summary.
  EXPECT_TRUE(fs::is_symlink(dir / "link-to-summary"));
  std::ifstream summary(dir / "summary.json");
  const std::string text((std::istreambuf_iterator<char>(summary)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"runs\""), std::string::npos) << "the linked file holds the summary";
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

// Copies the shipped content into a fresh folder and edits one file's text.
class ContentCopy {
 public:
  // The name holds the process id and nothing else, so a test process may have one copy alive at a
  // time; a second would wipe the first.
  ContentCopy() : dir_(fs::temp_directory_path() / ("vc-check-" + std::to_string(::getpid()))) {
    // fs::copy reports an error when a file already exists, so leftovers have to go first.
    fs::remove_all(dir_);
    fs::copy(fs::path(VOLTCHAIN_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(dir_); }
  // Changes the first match and leaves later ones alone, so `from` must pick out the intended
  // place.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir_ / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    // Shipped content that no longer holds the text fails here, with the file and the text named.
    // ASSERT returns from Replace but not from the calling test, which carries on.
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of this statement, so the full text is on disk
    // before the program starts.
    std::ofstream(dir_ / file) << text;
  }
  std::string Dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Wrong content exits with 1, which sets it apart from a wrong command line, which exits with 2.
TEST(CommandLineTest, CheckContentPassesShippedAndListsEveryMistakeInOnePass) {
  const Result good = RunVoltchain("--check-content");
  EXPECT_EQ(good.exitCode, 0) << good.output;

  ContentCopy tuning;
  // Replaces the whole file with two separate mistakes: a key misspelt on purpose and a string
  // where a number belongs. Both must be reported, so the check can't stop at the first;
  // correcting the spelling would defeat the test.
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
  // Only the term's name changes, so the sign keeps its place in the list, and the message
  // expected below names it as pieces[3]. Adding or removing a piece before it in the shipped
  // level changes that index.
  content.Replace("levels/first-sparks.json", R"("term": "Sign.Ready")", R"("term": "Sign.Nowhere")");
  content.Replace("levels/first-sparks.json", R"({"do": "raise", "channel": "signPassed"})",
                  R"({"do": "raise", "channel": "signLost"})");
  // Puts a number where an object is expected, at the front of the terms, and leaves the terms
  // after it as they were.
  content.Replace("localization/terms.json", R"("terms": {)", R"("terms": {"Broken.Term": 7,)");
  // Inserted at the front of the list, which is why the message about the jump names pieces[0].
  content.Replace("levels/gate-run.json", R"("pieces": [)", R"("pieces": [{"kind": "jump-button", "at": 525},)");
  const Result r = RunVoltchain("--check-content --content " + content.Dir());
  EXPECT_EQ(r.exitCode, 1);
  // The expected texts are fragments, searched for separately, so the order in which the program
  // lists them doesn't matter.
  for (const char* said : {"first-sparks.json: pieces[3].term: term 'Sign.Nowhere' is not in localization/terms.json",
                           "signLost", "terms.json: terms.Broken.Term: expected an object",
                           "levels/gate-run.json: pieces[0]: its jump lands"}) {
    EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
  }
}

}  // namespace
