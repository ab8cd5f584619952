/*
 * Decides whether a level name can stand as a plain file name in levels/, returning the first
 * problem found or an empty string.
 */
#include "game/content/ContentLimits.h"

#include <fmt/format.h>

namespace game::content_limits {

std::string LevelNameProblem(std::string_view name) {
  if (name.empty()) return "a level name cannot be empty";
  if (name.size() > kMaxLevelNameBytes) return fmt::format("a level name is at most {} bytes", kMaxLevelNameBytes);
  // The length 3 is given because a view built from the literal alone would stop before its zero
  // byte.
  if (name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return fmt::format("'{}' is not a file name in levels/ (no folders, no '/')", name);
  if (name == "chapters") return "'chapters' is the chapter table, not a level";
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "a level name cannot hold control characters";
  return {};
}

}  // namespace game::content_limits
