/*
 * Checks how DataDirectory chooses the save directory and how it creates one. The resolve cases
 * run under a guard that snapshots three environment variables; each case then sets or clears all
 * three before resolving, so no case sees what the one before it left. The creation test works on
 * a real temporary directory and reads permissions back with stat, covering new directories, an
 * existing parent and a path blocked by a plain file.
 */
#include "engine/prefs/DataDirectory.h"
#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

using engine::DataDirectory;

namespace {

// Sets the variables a case needs and puts the machine's values back after.
class EnvironmentGuard {
 public:
  EnvironmentGuard() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied into a string because a later setenv may invalidate the pointer getenv
      // returns. nullopt marks a variable that was not set, so the destructor unsets it again.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~EnvironmentGuard() {
    for (const auto& [name, value] : saved_) Set(name, value);
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

  // An empty string is set as an empty value and only nullopt unsets; the case with empty values
  // needs that difference to reach Resolve.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  static constexpr const char* kNames[] = {"VOLTCHAIN_DATA_DIR", "XDG_DATA_HOME", "HOME"};

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct ResolveCase {
  const char* name;
  std::optional<std::string> explicitDir, dataDirEnv, xdgDataHome, home;
  std::string expected;
};

TEST(DataDirectoryTest, ResolvePrefersExplicitThenEnvironmentThenXdgThenHome) {
  const ResolveCase cases[] = {
      {"explicit wins", "/games/save", "/env", "/xdg", "/home/p", "/games/save"},
      {"environment over XDG", std::nullopt, "/env", "/xdg", "/home/p", "/env"},
      {"XDG over home", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/voltchain"},
      {"home fallback", std::nullopt, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/voltchain"},
      {"empty values are unset", "", "", "", "/home/p", "/home/p/.local/share/voltchain"},
      {"relative XDG is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/p", "/home/p/.local/share/voltchain"},
  };
  EnvironmentGuard guard;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvironmentGuard::Set("VOLTCHAIN_DATA_DIR", c.dataDirEnv);
    EnvironmentGuard::Set("XDG_DATA_HOME", c.xdgDataHome);
    EnvironmentGuard::Set("HOME", c.home);
    const auto explicitDir = c.explicitDir ? std::optional<std::filesystem::path>(*c.explicitDir) : std::nullopt;
    EXPECT_EQ(DataDirectory::Resolve(explicitDir), std::filesystem::path(c.expected));
  }
}

TEST(DataDirectoryTest, CreateMakesMissingDirectoriesPrivateAndLeavesExistingOnesAlone) {
  prefs_test::TempDirectory tmp;
  ::chmod(tmp.Path().c_str(), 0755);
  const auto dir = tmp.Path() / "a" / "b";
  EXPECT_EQ(DataDirectory::Create(dir), "");
  EXPECT_EQ(DataDirectory::Create(dir), "") << "already there";
  for (const auto& p : {tmp.Path() / "a", dir}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
  // The parent was given 0755 above, so still finding that mode shows Create did not tighten a
  // directory it had not made.
  struct stat st {};
  ASSERT_EQ(::stat(tmp.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  // The path runs through a plain file, and the error must name that file, not the sub below it.
  prefs_test::WriteBytes(tmp.Path() / "file", "x");
  EXPECT_THAT(DataDirectory::Create(tmp.Path() / "file" / "sub"),
              ::testing::HasSubstr((tmp.Path() / "file").string() + " exists but is not a directory"));
}

}  // namespace
