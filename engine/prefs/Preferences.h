#pragma once
// The game's way to the save data. The app opens a PreferenceStore and
// installs it before the data assets activate; tests install one in a
// temporary directory. Used with no store installed, every call throws
// PreferencesNotInstalled (and logs), so a write can never vanish silently.
// Writes return what the store's writes return: false when the value is held
// in memory but not yet on disk (the store retries), true once durable or,
// inside a Transaction, once accepted.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class PreferenceStore;

class PreferencesNotInstalled : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Preferences {
 public:
  // Returns the store that was installed before; null uninstalls. A store
  // uninstalls itself when destroyed.
  static PreferenceStore* Install(PreferenceStore* store);
  static PreferenceStore* Installed();

  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, std::string def = "");
  static bool HasKey(const std::string& key);

  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();

  // The installed store's transaction (PreferenceStore::Transaction): the
  // writes made while it lives commit together. With no store installed it
  // does nothing; the writes inside then throw as usual.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // True when the grouped writes are durable (or there is nothing to group).
    bool Commit();

   private:
    struct Held;
    std::unique_ptr<Held> held_;
  };
};

}  // namespace engine
