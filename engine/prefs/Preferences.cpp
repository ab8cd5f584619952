/*
 * Forwards the static preference calls to the one store held in g_store, which this code points at
 * but does not own. Every key read, write or delete goes through Store, which logs and throws when
 * nothing is installed, so Install has to come first. Transaction is the exception: it looks at
 * g_store itself and stays empty when there is none.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>

namespace engine {
namespace {

PreferenceStore* g_store = nullptr;

PreferenceStore& Store(const char* operation, const std::string& key) {
  if (g_store) return *g_store;
  const std::string message =
      fmt::format("Preferences::{}(\"{}\") called with no preference store installed", operation, key);
  Log::Error("{}", message);
  throw PreferencesNotInstalled(message);
}

}  // namespace

// Handing back the old pointer lets a caller restore it with a second Install.
PreferenceStore* Preferences::Install(PreferenceStore* store) {
  PreferenceStore* previous = g_store;
  g_store = store;
  return previous;
}

PreferenceStore* Preferences::Installed() { return g_store; }

int Preferences::GetInt(const std::string& key, int def) { return Store("GetInt", key).GetInt(key, def); }
float Preferences::GetFloat(const std::string& key, float def) { return Store("GetFloat", key).GetFloat(key, def); }
std::string Preferences::GetString(const std::string& key, std::string def) {
  return Store("GetString", key).GetString(key, std::move(def));
}
bool Preferences::HasKey(const std::string& key) { return Store("HasKey", key).HasKey(key); }

bool Preferences::SetInt(const std::string& key, int value) { return Store("SetInt", key).SetInt(key, value); }
bool Preferences::SetFloat(const std::string& key, float value) { return Store("SetFloat", key).SetFloat(key, value); }
bool Preferences::SetString(const std::string& key, const std::string& value) {
  return Store("SetString", key).SetString(key, value);
}
bool Preferences::DeleteKey(const std::string& key) { return Store("DeleteKey", key).DeleteKey(key); }
bool Preferences::DeleteAll() { return Store("DeleteAll", "").DeleteAll(); }

struct Preferences::Transaction::Held {
  explicit Held(PreferenceStore& store) : transaction(store) {}
  PreferenceStore::Transaction transaction;
};

Preferences::Transaction::Transaction() {
  // Binds to the store installed now; a later Install does not move this transaction to another
  // store.
  if (g_store) held_ = std::make_unique<Held>(*g_store);
}

// Defaulted here, where Held is complete: unique_ptr cannot delete an incomplete type, which is
// all the header has.
Preferences::Transaction::~Transaction() = default;

bool Preferences::Transaction::Commit() { return !held_ || held_->transaction.Commit(); }

}  // namespace engine
