/*
 * Collects mistakes and warnings in two separate lists and turns the mistakes into text.
 */
#include "game/content/ContentErrors.h"

namespace game {

std::string ContentError::ToString() const {
  std::string s = file;
  if (!entry.empty()) s += ": " + entry;
  return s + ": " + message;
}

void ContentErrors::Add(std::string file, std::string entry, std::string message) {
  errors_.push_back({std::move(file), std::move(entry), std::move(message)});
}

void ContentErrors::Warn(std::string file, std::string entry, std::string message) {
  warnings_.push_back({std::move(file), std::move(entry), std::move(message)});
}

// Prints mistakes only; warnings have to be shown separately. Without mistakes the result is
// empty, otherwise it ends in a line feed.
std::string ContentErrors::Format() const {
  std::string out;
  for (const auto& e : errors_) out += e.ToString() + "\n";
  return out;
}

}  // namespace game
