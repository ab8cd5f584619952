/*
 * Stores translated texts as one row per term, with a slot for each language, and finds them by
 * language index. Names are turned into indices on the way in, and both public lookups share one
 * fallback chain: requested language, default language, then the key. A single process-wide
 * pointer, not owned here, names the installed table. The formatting function at the end reads
 * through that pointer and fills numbered placeholders.
 */
#include "engine/localization/LocalizationTable.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

LocalizationTable* g_table = nullptr;

}  // namespace

LocalizationTable::LocalizationTable() : languages_{kEnglish} {}

LocalizationTable::LocalizationTable(std::vector<std::string> languages, std::string defaultLanguage)
    : languages_(std::move(languages)) {
  if (languages_.empty()) throw std::invalid_argument("a localization table needs at least one language");
  for (size_t i = 0; i < languages_.size(); ++i) {
    // Searches only the entries before i, so the first name has nothing to clash with and a repeat
    // is caught at its second position.
    if (std::find(languages_.begin(), languages_.begin() + static_cast<std::ptrdiff_t>(i), languages_[i]) !=
        languages_.begin() + static_cast<std::ptrdiff_t>(i))
      throw std::invalid_argument(fmt::format("language '{}' is listed twice", languages_[i]));
  }
  auto index = IndexOf(defaultLanguage);
  if (!index)
    throw std::invalid_argument(fmt::format("default language '{}' is not among the languages", defaultLanguage));
  defaultIndex_ = currentIndex_ = *index;
}

LocalizationTable::~LocalizationTable() {
  // Destroying a copy that is not installed leaves the installation alone. A table that Install
  // replaced earlier is not put back.
  if (g_table == this) g_table = nullptr;
}

std::optional<size_t> LocalizationTable::IndexOf(const std::string& name) const {
  auto it = std::find(languages_.begin(), languages_.end(), name);
  if (it == languages_.end()) return std::nullopt;
  return static_cast<size_t>(it - languages_.begin());
}

bool LocalizationTable::HasLanguage(const std::string& name) const { return IndexOf(name).has_value(); }

bool LocalizationTable::SetCurrentLanguage(const std::string& name) {
  auto index = IndexOf(name);
  if (!index) return false;
  currentIndex_ = *index;
  return true;
}

bool LocalizationTable::SetTranslation(const std::string& term, const std::string& language, std::string text) {
  auto index = IndexOf(language);
  if (!index) return false;
  // Creates the row if the term is new, so the language check must come first: a refused language
  // must not make HasTerm true.
  auto& slots = terms_[term];
  // Lookup indexes rows without a bounds check, so each row needs a slot for every language.
  slots.resize(languages_.size());
  slots[*index] = std::move(text);
  return true;
}

bool LocalizationTable::HasTerm(const std::string& term) const { return terms_.find(term) != terms_.end(); }

std::string LocalizationTable::Lookup(const std::string& term, std::optional<size_t> language) const {
  auto it = terms_.find(term);
  if (it == terms_.end()) return term;
  const auto& slots = it->second;
  // An empty string that was stored counts as a text and is returned; only a slot never set falls
  // through.
  if (language && slots[*language]) return *slots[*language];
  if (slots[defaultIndex_]) return *slots[defaultIndex_];
  return term;
}

std::string LocalizationTable::GetTranslation(const std::string& term) const { return Lookup(term, currentIndex_); }

std::string LocalizationTable::GetTranslation(const std::string& term, const std::string& language) const {
  return Lookup(term, IndexOf(language));
}

LocalizationTable* LocalizationTable::Install(LocalizationTable* table) {
  LocalizationTable* previous = g_table;
  g_table = table;
  return previous;
}

LocalizationTable* LocalizationTable::Installed() { return g_table; }

LocalizationTable& LocalizationTable::Current() {
  if (g_table) return *g_table;
  static LocalizationTable empty;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("LocalizationTable::Current() used with no table installed; texts show their term keys");
  }
  return empty;
}

std::string FormatTranslation(const std::string& term, std::string_view fallback,
                              std::initializer_list<std::string_view> values) {
  const LocalizationTable& table = LocalizationTable::Current();
  // GetTranslation returns the key for an unknown term, which would hide the fallback, hence the
  // HasTerm test first.
  const std::string text = table.HasTerm(term) ? table.GetTranslation(term) : std::string(fallback);
  // One pass over the text, so a value is never read again for marks of its own.
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    out.append(text, at, open - at);
    const std::string_view digits(text.data() + open + 1, close - open - 1);
    size_t index = 0;
    // At most three digits keeps the index within 999, so stoul cannot overflow.
    const bool number = !digits.empty() && digits.size() < 4 &&
                        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) index = std::stoul(std::string(digits));
    if (number && index < values.size()) {
      out.append(values.begin()[index]);
      at = close + 1;
    } else {
      out += '{';
      // Steps past the brace alone, so a placeholder inside is still found: "{{0}" with the value
      // "x" gives "{x".
      at = open + 1;
    }
  }
  // Copies what follows the last placeholder, including an unclosed brace.
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace engine
