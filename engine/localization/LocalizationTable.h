#pragma once
// Translations of the game's texts: a fixed, ordered list of languages and,
// per term, one text per language. Lookups never fail: a text missing in the
// current language falls back to the default language's text, and a term the
// table does not know comes back as its own key, so a gap shows on screen as
// "Result.Continue" instead of an empty label or a crash.
//
// One table is installed for the whole process (the app installs the one read
// from the content folder); game code reaches it through Current().
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalizationTable {
 public:
  static constexpr const char* kEnglish = "English";

  // English only, no terms: every lookup returns the key.
  LocalizationTable();
  // `languages` must be non-empty, without repeats, and hold
  // `defaultLanguage`; otherwise throws std::invalid_argument.
  explicit LocalizationTable(std::vector<std::string> languages, std::string defaultLanguage = kEnglish);
  ~LocalizationTable();

  LocalizationTable(const LocalizationTable&) = default;
  LocalizationTable& operator=(const LocalizationTable&) = default;
  // Moving does not move the installation: install the table where it ends up.
  LocalizationTable(LocalizationTable&&) = default;
  LocalizationTable& operator=(LocalizationTable&&) = default;

  const std::vector<std::string>& Languages() const { return languages_; }
  bool HasLanguage(const std::string& name) const;
  const std::string& DefaultLanguage() const { return languages_[defaultIndex_]; }
  const std::string& CurrentLanguage() const { return languages_[currentIndex_]; }
  // Unknown names are refused: returns false and the language stays.
  bool SetCurrentLanguage(const std::string& name);

  // Adds or replaces one text; false (and nothing stored) for a language the
  // table does not have.
  bool SetTranslation(const std::string& term, const std::string& language, std::string text);
  bool HasTerm(const std::string& term) const;
  size_t TermCount() const { return terms_.size(); }

  // The text in the current language, else in the default language, else the
  // key itself.
  std::string GetTranslation(const std::string& term) const;
  // The same lookup for another language; an unknown `language` is treated
  // as one with no texts (so it gives the default language's text).
  std::string GetTranslation(const std::string& term, const std::string& language) const;

  // Returns the table that was installed before; null uninstalls. A table
  // uninstalls itself when destroyed.
  static LocalizationTable* Install(LocalizationTable* table);
  static LocalizationTable* Installed();
  // The installed table; with none installed, an empty English table (and a
  // warning in the log, once), so texts show their keys rather than crash.
  static LocalizationTable& Current();

 private:
  std::optional<size_t> IndexOf(const std::string& name) const;
  std::string Lookup(const std::string& term, std::optional<size_t> language) const;

  std::vector<std::string> languages_;
  size_t defaultIndex_ = 0;
  size_t currentIndex_ = 0;
  // Per term, one slot per language (in the order of languages_).
  std::map<std::string, std::vector<std::optional<std::string>>, std::less<>> terms_;
};

// The current table's text for `term` with "{0}", "{1}", ... replaced by
// `values` in order; `fallback` (same placeholders) when the table has no
// such term. A placeholder without a value stays as it is.
std::string FormatTranslation(const std::string& term, std::string_view fallback,
                              std::initializer_list<std::string_view> values);

}  // namespace engine
