// The save file as the game opens it. Two kinds of input:
//
// - bytes that begin as an SQLite file are the whole preferences.db: opening
//   gives a store or a reason (moving a damaged file aside), and every read
//   through the store's public calls returns a value;
// - anything else is a list of edits to a store of known values that a kill
//   left with its journal (6 bytes each: what to do, where, with which byte).
//   Whatever the edits, each known key reads back a value it was once given
//   or nothing, when the store does not read back as written the open says
//   so, and the next open finds nothing more to say.
#include "FuzzTarget.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, float, std::string>;

struct Key {
  std::string name;
  std::vector<Value> history;  // every value it was given, the last one current
};

struct Pristine {
  fs::path dir;
  std::string db, wal, commits;
  std::vector<Key> keys;
  std::string fingerprint;
};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Set(engine::PreferenceStore& store, Key& key, Value value) {
  if (const int* i = std::get_if<int>(&value)) store.SetInt(key.name, *i);
  if (const float* f = std::get_if<float>(&value)) store.SetFloat(key.name, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key.name, *s);
  key.history.push_back(std::move(value));
}

// Enough keys for a tree of several pages and a text longer than a page;
// some values written before the last checkpoint, the rest only in the journal.
const Pristine& Setup() {
  static const Pristine pristine = [] {
    engine::Log::SetEnabled(false);
    engine::Log::SetSink([](engine::LogLevel, const std::string&, const engine::SceneObject*) {});
    Pristine p;
    p.dir = fs::temp_directory_path() / ("vc-fuzz-store-" + std::to_string(::getpid()));
    const fs::path build = p.dir / "build";
    fs::create_directories(build);
    for (int i = 0; i < 120; ++i) p.keys.push_back({"key-" + std::to_string(i), {}});
    {
      auto opened = engine::PreferenceStore::Open({build});
      for (size_t i = 0; i < p.keys.size(); ++i) {
        Key& key = p.keys[i];
        if (i % 3 == 0) Set(*opened.store, key, static_cast<int>(i * 1000 + 7));
        if (i % 3 == 1) Set(*opened.store, key, static_cast<float>(i) / 8);
        if (i % 3 == 2) Set(*opened.store, key, std::string(i == 2 ? 5000 : i % 40, static_cast<char>('a' + i % 26)));
      }
    }
    auto opened = engine::PreferenceStore::Open({build});
    for (size_t i = 0; i < p.keys.size(); i += 4) {
      Key& key = p.keys[i];
      Value next = key.history.back();
      std::visit([](auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) v += "!";
        else v = v * 2 + 1;
      }, next);
      Set(*opened.store, key, std::move(next));
    }
    p.fingerprint = opened.store->Fingerprint();
    // What a kill leaves: the files as they are while the store is open.
    p.db = Read(build / "preferences.db");
    p.wal = Read(build / "preferences.db-wal");
    p.commits = Read(build / "preferences.db.commits");
    return p;
  }();
  return pristine;
}

void Clear(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != "build") fs::remove_all(entry.path());
}

void Edit(std::string& db, std::string& wal, std::string_view edits) {
  for (size_t at = 0; at + 6 <= edits.size(); at += 6) {
    const auto op = static_cast<uint8_t>(edits[at]);
    std::string& file = op & 1 ? wal : db;
    uint32_t offset;
    std::memcpy(&offset, edits.data() + at + 1, 4);
    const auto byte = static_cast<uint8_t>(edits[at + 5]);
    if (file.empty()) continue;
    offset %= file.size();
    switch ((op >> 1) % 3) {
      case 0:
        file[offset] = static_cast<char>(file[offset] ^ (byte ? byte : 1));
        break;
      case 1:
        file.resize(offset);
        break;
      default:
        std::fill_n(file.begin() + offset, std::min<size_t>(file.size() - offset, byte * 16u), '\0');
    }
  }
}

bool Same(const Value& a, const Value& b) {
  const float* f = std::get_if<float>(&a);
  const float* g = std::get_if<float>(&b);
  if (f && g) return *f == *g || (std::isnan(*f) && std::isnan(*g));
  return a == b;
}

void CheckKnownValues(const Pristine& p, const engine::PreferenceStoreOpenResult& opened) {
  const engine::PreferenceStore& store = *opened.store;
  for (const Key& key : p.keys) {
    if (!store.HasKey(key.name)) continue;
    const Value& any = key.history.front();
    Value read;
    if (std::holds_alternative<int>(any)) read = store.GetInt(key.name, -1);
    if (std::holds_alternative<float>(any)) read = store.GetFloat(key.name, -1);
    if (std::holds_alternative<std::string>(any)) read = store.GetString(key.name, "<another type>");
    bool given = false;
    for (const Value& v : key.history) given = given || Same(v, read);
    if (!given) std::abort();  // a value nobody wrote
  }
  if (store.Fingerprint() != p.fingerprint && opened.recoveryNotice.empty()) std::abort();  // changed without a word
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Pristine& p = Setup();
  Clear(p.dir);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool wholeFile = input.substr(0, 15) == "SQLite format 3";
  if (wholeFile) {
    Write(p.dir / "preferences.db", input);
  } else {
    std::string db = p.db, wal = p.wal;
    Edit(db, wal, input);
    Write(p.dir / "preferences.db", db);
    Write(p.dir / "preferences.db-wal", wal);
    Write(p.dir / "preferences.db.commits", p.commits);
  }
  auto opened = engine::PreferenceStore::Open({p.dir, "preferences.db"});
  if (!opened) {
    if (opened.error.empty()) std::abort();
    return 0;
  }
  if (!wholeFile) {
    CheckKnownValues(p, opened);
    // Once said and mended, the damage is gone: the next start finds a sound store.
    opened.store.reset();
    if (!engine::PreferenceStore::Open({p.dir, "preferences.db"}).recoveryNotice.empty()) std::abort();
    return 0;
  }
  engine::PreferenceStore& store = *opened.store;
  for (const char* key : {"Currency", "Level", "LastLogin", "", "Sound", "x"}) {
    (void)store.HasKey(key);
    (void)store.GetInt(key, 7);
    (void)store.GetFloat(key, 0.5f);
    (void)store.GetString(key, "default");
  }
  (void)store.Fingerprint();
  return 0;
}
