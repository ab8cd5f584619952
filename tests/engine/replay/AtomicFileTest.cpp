// A write that fails at any point leaves the old file as it was and no
// temporary file behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "engine/prefs/PrefsTestSupport.h"
#include "engine/replay/AtomicFile.h"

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

}  // namespace
