// A write that fails at any point leaves the old file as it was and no
// temporary file behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/prefs/PrefsTestSupport.h"
#include "engine/core/AtomicFile.h"

using namespace engine;
using prefs_test::ReadBytes;
using prefs_test::TempDirectory;
using prefs_test::WriteBytes;
using ::testing::HasSubstr;

namespace {

std::set<std::string> Names(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// Files may grow no larger than `bytes` while it lives; writes beyond fail with EFBIG instead of a signal.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(AtomicFile, ReplacesTheFileWhole) {
  TempDirectory dir;
  const auto file = dir.Path() / "run.replay";
  WriteBytes(file, "old contents");
  const std::string fresh(100000, 'n');
  EXPECT_EQ(WriteFileAtomically(file, fresh), "");
  EXPECT_EQ(ReadBytes(file), fresh);
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"run.replay"}));
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFile) {
  TempDirectory dir;
  const auto file = dir.Path() / "run.replay";
  WriteBytes(file, "old contents");
  std::string error;
  {
    FileSizeLimit limit(4096);  // the disk "fills up" partway through
    error = WriteFileAtomically(file, std::string(100000, 'n'));
  }
  EXPECT_THAT(error, HasSubstr("cannot write " + file.string()));
  EXPECT_EQ(ReadBytes(file), "old contents");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"run.replay"}));
}

TEST(AtomicFile, AFailedRenameLeavesNoTemporaryFile) {
  TempDirectory dir;
  const auto target = dir.Path() / "taken";
  std::filesystem::create_directory(target);
  WriteBytes(target / "inside", "x");  // a non-empty folder cannot be renamed over
  EXPECT_THAT(WriteFileAtomically(target, "data"), HasSubstr("cannot write " + target.string()));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"taken"}));
  EXPECT_EQ(Names(target), (std::set<std::string>{"inside"}));

  EXPECT_THAT(WriteFileAtomically(dir.Path() / "no-such-folder" / "f", "data"), HasSubstr("No such file"));
}

// What stands at the target decides: a regular file is replaced, a link to
// one replaces that file and stays a link, anything else is refused and left
// as it is (as root a rename over a device node replaces the node).
TEST(AtomicFile, OnlyRegularFilesAreReplacedAndLinksToThemFollowed) {
  namespace fs = std::filesystem;
  struct Node {
    const char* name;
    std::function<bool(const fs::path& at, const fs::path& dir)> make;  // false: cannot be made here
    const char* problem;  // empty: written
  };
  const Node nodes[] = {
      {"a FIFO", [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0600) == 0; }, "is a FIFO"},
      {"a character device",
       [](const fs::path& at, const fs::path&) {
         return ::geteuid() == 0 && ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // /dev/null's numbers
       },
       "is a device"},
      {"a folder", [](const fs::path& at, const fs::path&) { return fs::create_directory(at); }, "is a folder"},
      {"a link to a FIFO",
       [](const fs::path& at, const fs::path& dir) {
         fs::create_symlink(dir / "fifo", at);
         return ::mkfifo((dir / "fifo").c_str(), 0600) == 0;
       },
       "is a symbolic link to a FIFO"},
      {"a link to nothing",
       [](const fs::path& at, const fs::path& dir) {
         fs::create_symlink(dir / "nowhere", at);
         return true;
       },
       "is a symbolic link to nothing"},
      {"a link to a regular file",
       [](const fs::path& at, const fs::path& dir) {
         WriteBytes(dir / "real.json", "old");
         fs::create_symlink("real.json", at);
         return true;
       },
       ""},
  };
  for (const Node& node : nodes) {
    SCOPED_TRACE(node.name);
    TempDirectory dir;
    const fs::path target = dir.Path() / "out.json";
    if (!node.make(target, dir.Path())) {
      EXPECT_NE(::geteuid(), 0u) << "could not make " << node.name;
      continue;  // device nodes need root
    }
    const fs::file_type before = fs::symlink_status(target).type();
    const std::string error = WriteFileAtomically(target, "new");
    EXPECT_EQ(fs::symlink_status(target).type(), before) << "the node itself stays";
    if (*node.problem == '\0') {
      EXPECT_EQ(error, "");
      EXPECT_EQ(ReadBytes(dir.Path() / "real.json"), "new");
      continue;
    }
    EXPECT_THAT(error, HasSubstr(node.problem));
    std::set<std::string> left = Names(dir.Path());
    for (const std::string& name : left) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

}  // namespace
