/*
 * Keeps the options as a plain list searched from the front, so their order survives and a name
 * appears once.
 */
#include "engine/replay/ReplayData.h"

#include <algorithm>

namespace engine {

ReplayOptions& ReplayOptions::Set(std::string name, std::string value) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
  if (it != entries_.end())
    it->second = std::move(value);
  else
    entries_.emplace_back(std::move(name), std::move(value));
  return *this;
}

// The result points into entries_ and holds only until a Set adds an option.
const std::string* ReplayOptions::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.first == name) return &e.second;
  return nullptr;
}

std::vector<std::string> ReplayOptions::ToArguments() const {
  std::vector<std::string> words;
  for (const auto& [name, value] : entries_) {
    words.push_back(name);
    if (!value.empty()) words.push_back(value);
  }
  return words;
}

}  // namespace engine
