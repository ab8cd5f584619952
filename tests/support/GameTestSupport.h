#pragma once
// A runtime with a fresh preference store in a temporary directory, the way
// the game runs, for tests of game components and data assets.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "framework/events/GameEvent.h"
#include "framework/events/TypedGameEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voltchain-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class StoreFixture {
 public:
  StoreFixture() { Open(); }
  // A store whose writes can be made to fail, as a full disk would.
  explicit StoreFixture(engine::PreferenceStoreFaults faults) : faults_(std::move(faults)) { Open(); }
  // The store in `dir` (save data put there before, say), failing or dying
  // where `faults` say.
  StoreFixture(std::filesystem::path dir, engine::PreferenceStoreFaults faults)
      : at_(std::move(dir)), faults_(std::move(faults)) {
    Open();
  }
  engine::PreferenceStore& Store() { return *store_; }
  // Closes and reopens the store, as an application restart would.
  void Reopen() {
    store_.reset();
    Open();
  }

 private:
  void Open() {
    auto result = engine::PreferenceStore::Open({at_.value_or(dir_.Path()), "preferences.db", faults_});
    if (!result) throw std::runtime_error(result.error);
    store_ = std::move(result.store);
    engine::Preferences::Install(store_.get());
  }
  TempDir dir_;
  std::optional<std::filesystem::path> at_;
  engine::PreferenceStoreFaults faults_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

// Store first, runtime second: the runtime's assets deactivate before the store closes.
class GameTest : public ::testing::Test {
 protected:
  StoreFixture prefs;
  engine::Runtime rt;
  engine::Scene& scene = rt.Scenes().CreateScene("Game");

  template <class T = EventArchitecture::GameEvent>
  T* Channel(const std::string& name) {
    return &rt.Assets().Create<T>(name);
  }
};

}  // namespace game_test
