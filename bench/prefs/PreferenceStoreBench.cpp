// Costs of the save path the data assets hit on every change (a coin arriving
// writes "currency"). Sets are durable commits, so they measure the disk.
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>

namespace {

// Holds a store in its own temporary directory, with 100 integer keys already written, so the
// timed calls run against a store that is not empty.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voltchain-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so the pattern has to be a
    // modifiable string.
    dir_ = mkdtemp(pattern.data());
    store_ = std::move(engine::PreferenceStore::Open({dir_}).store);
    for (int i = 0; i < 100; ++i) store_->SetInt("station-" + std::to_string(i), i);
  }
  ~BenchStore() {
    // Members are destroyed only after this body has run, so the store is dropped by hand before
    // its directory goes.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  engine::PreferenceStore& operator*() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

void BM_SetInt(benchmark::State& state) {
  BenchStore store;
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize((*store).SetInt("currency", ++coins));
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
  BenchStore store;
  std::string record(120, 'u');
  int level = 0;
  for (auto _ : state) {
    // Overwrites 8 of the 120 characters, the first pass writing 00000001, so the value changes
    // each time while its length does not.
    record.replace(0, 8, fmt::format("{:08}", ++level));
    benchmark::DoNotOptimize((*store).SetString("upgradeStartUnitKey", record));
  }
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  (*store).SetInt("currency", 250);
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("currency"));
}
BENCHMARK(BM_GetInt);

void BM_GetStringMissing(benchmark::State& state) {
  BenchStore store;
  // The constructor does not write this key, so the lookup misses and the fallback is used.
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetString("LastLogin", "never"));
}
BENCHMARK(BM_GetStringMissing);

}  // namespace
