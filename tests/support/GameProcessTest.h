#pragma once
// A fixture for tests that run the game's executable headless: a fresh folder
// per test for save data, summaries and the program's output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("vc-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Runs the game and returns its exit code; standard output goes to a file in the test's folder.
  int Play(const std::string& args) {
    const std::string command = std::string(VOLTCHAIN_EXE) + " --headless " + args + " > " +
                                (root_ / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  nlohmann::json Summary(const std::string& name) {
    std::ifstream in(root_ / name);
    return nlohmann::json::parse(in);
  }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  // What the last Play printed, standard output and error together.
  std::string Output() const {
    std::ifstream in(root_ / "out.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path root_;
};
