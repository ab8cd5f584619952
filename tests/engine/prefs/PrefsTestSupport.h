#pragma once
// Helpers shared by the preference tests: a fresh directory per test, file
// bytes, and a log sink that keeps what was written.
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace prefs_test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voltchain-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class CapturedLog {
 public:
  CapturedLog() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message, const auto*) {
      if (level == engine::LogLevel::Error) errors.push_back(message);
      if (level == engine::LogLevel::Warning) warnings.push_back(message);
      if (level == engine::LogLevel::Notice) notices.push_back(message);
    });
  }
  ~CapturedLog() { engine::Log::SetSink(std::move(previous_)); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;
  std::vector<std::string> errors;    // what could not be mended
  std::vector<std::string> warnings;  // what was found and mended
  std::vector<std::string> notices;

 private:
  engine::Log::Sink previous_;
};

// Runs `body` where file permissions bind: as is for a normal user, and for
// root in a child process that has become "nobody" (the body must make its
// own files, e.g. with TempDirectory). True when the body passed.
inline bool RunWherePermissionsBind(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return !::testing::Test::HasFailure();
  }
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace prefs_test
