/*
 * Turns the parsed JSON of the localization terms into a table of texts. The language list is read
 * first, because the texts of each term are checked against it. Accepted texts gather in a map and
 * reach the table only at the end. A mistake is recorded and the reading goes on, so one pass can
 * report several; only a root that is no object yields nothing.
 */
#include "game/content/LocalizationTerms.h"

#include "engine/localization/DeviceLanguage.h"
#include "game/content/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace game {

using nlohmann::json;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The language list, without repeats and names the game cannot select.
std::vector<std::string> ReadLanguages(JsonReader& r) {
  std::vector<std::string> languages;
  if (!r.Has("languages")) {
    r.Error("languages", "missing: list the languages, English first");
    // Returning here keeps a missing list to one message: the check for English below would
    // otherwise add a second.
    return languages;
  }
  const auto& supported = engine::DeviceLanguage::Supported();
  const auto listed = r.StringArray("languages");
  for (size_t i = 0; i < listed.size(); ++i) {
    const std::string entry = fmt::format("languages[{}]", i);
    // Only accepted names are in `languages`, so an unsupported name listed twice is reported as
    // unsupported both times, not as a repeat.
    if (Contains(languages, listed[i])) {
      r.Error(entry, fmt::format("'{}' is listed twice", listed[i]));
    } else if (!Contains(supported, listed[i])) {
      // A misspelt name would never be chosen: its players would read English.
      r.Error(entry, fmt::format("'{}' is not a language the game can select ({})", listed[i],
                                 fmt::join(supported, ", ")));
    } else {
      languages.push_back(listed[i]);
    }
  }
  if (!Contains(languages, engine::LocalizationTable::kEnglish))
    r.Error("languages", "must include English, the language texts fall back to");
  return languages;
}

}  // namespace

std::optional<engine::LocalizationTable> ParseLocalization(const json& root, const std::string& file,
                                                           ContentErrors& errors) {
  JsonReader r(root, file, "", errors);
  if (!r.IsObject()) return std::nullopt;

  // An empty list does not stop the reading: each text below is then reported as being in an
  // unknown language, and the table still gets English.
  const std::vector<std::string> languages = ReadLanguages(r);
  std::map<std::string, std::map<std::string, std::string>> texts;  // term -> language -> text

  const json* terms = r.Raw("terms");
  if (!terms) {
    r.Error("terms", "missing: an object of terms, each with a text per language");
  } else if (!terms->is_object()) {
    r.Error("terms", "expected an object");
  } else {
    for (auto term = terms->begin(); term != terms->end(); ++term) {
      const std::string entry = r.EntryOf("terms") + "." + term.key();
      if (term.key().empty()) {
        errors.Add(file, entry, "a term needs a name");
        continue;
      }
      if (!term->is_object()) {
        errors.Add(file, entry, "expected an object of texts, one per language");
        continue;
      }
      // A term whose texts are all rejected keeps an empty inner map here, and the last loop then
      // hands nothing of it to the table.
      auto& byLanguage = texts[term.key()];
      for (auto text = term->begin(); text != term->end(); ++text) {
        const std::string textEntry = entry + "." + text.key();
        if (!Contains(languages, text.key())) {
          errors.Add(file, textEntry, "unknown language (not in languages)");
        } else if (!text->is_string()) {
          errors.Add(file, textEntry, "expected a string");
        } else if (text->get_ref<const std::string&>().empty()) {
          errors.Add(file, textEntry, "empty translation");
        } else {
          byLanguage[text.key()] = text->get<std::string>();
        }
      }
      // This looks for the key, not for an accepted text, so an empty or mistyped text gets its
      // own message above and is not also called missing.
      for (const auto& language : languages)
        if (!term->contains(language)) errors.Add(file, entry + "." + language, "missing translation");
    }
  }
  r.Finish();

  // English was required above; the table needs it all the same to check other files' terms.
  std::vector<std::string> tableLanguages = languages;
  if (!Contains(tableLanguages, engine::LocalizationTable::kEnglish))
    tableLanguages.insert(tableLanguages.begin(), engine::LocalizationTable::kEnglish);
  engine::LocalizationTable table(std::move(tableLanguages));
  for (const auto& [term, byLanguage] : texts)
    for (const auto& [language, text] : byLanguage) table.SetTranslation(term, language, text);
  return table;
}

}  // namespace game
