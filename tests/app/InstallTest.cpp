// The game as `cmake --install` lays it out: started from another folder, it
// finds its content beside its own executable, and says its version.
#include "support/GameProcessTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using InstallTest = GameProcessTest;

TEST_F(InstallTest, TheInstalledGameFindsItsContentFromAnyFolderAndSaysItsVersion) {
  const std::string prefix = Path("prefix");
  // Installing copies what is already built and does not build it, so the build tree must be
  // complete before this test runs.
  const std::string install = std::string(VOLTCHAIN_CMAKE_COMMAND) + " --install " + VOLTCHAIN_BINARY_DIR +
                              " --prefix " + prefix + " > " + Path("install.txt") + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0);
  const auto installed = [&](const std::string& args) {
    // Started from the root folder with the variable unset, the game can get its content neither
    // from the working directory nor from the caller's environment; paths in `args` must therefore
    // be absolute.
    const std::string command = "cd / && env -u VOLTCHAIN_CONTENT_DIR " + prefix + "/bin/voltchain " + args + " > " +
                                Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: an exit with 1 arrives as 256 on Linux.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(installed("--check-content"), 0) << Output();
  EXPECT_NE(Output().find("content in " + prefix + "/share/voltchain/content is sound"), std::string::npos)
      << Output();
  ASSERT_EQ(installed("--headless --autoplay --levels 1 --data-dir " + Path("data")), 0) << Output();
  // Searching back from position 0 matches only a prefix, so any earlier line, stderr included,
  // fails this.
  EXPECT_EQ(Output().rfind("run 1: level 1 won", 0), 0u) << Output();
  ASSERT_EQ(installed("--version"), 0);
  EXPECT_EQ(Output(), std::string("voltchain ") + VOLTCHAIN_VERSION + "\n");
}

}  // namespace
