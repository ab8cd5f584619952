// The save file as the game opens it: whatever bytes preferences.db holds,
// opening gives a store or a reason (moving a damaged file aside), and every
// read through the store's public calls returns a value.
#include "FuzzTarget.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreFingerprint.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path folder = [] {
    engine::Log::SetEnabled(false);
    const fs::path f = fs::temp_directory_path() / ("vc-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = Folder();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  {
    std::ofstream out(dir / "preferences.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto opened = engine::PreferenceStore::Open({dir, "preferences.db"});
  if (!opened) {
    if (opened.error.empty()) std::abort();
    return 0;
  }
  engine::PreferenceStore& store = *opened.store;
  for (const char* key : {"Currency", "Level", "LastLogin", "", "Sound", "x"}) {
    (void)store.HasKey(key);
    (void)store.GetInt(key, 7);
    (void)store.GetFloat(key, 0.5f);
    (void)store.GetString(key, "default");
  }
  (void)engine::StoreFingerprint(store.Path());
  return 0;
}
