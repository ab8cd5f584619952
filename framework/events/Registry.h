#pragma once
// The ordered receiver lists of a channel and the walk a raise makes over them.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace EventArchitecture::detail {

// Registration order is kept; a repeated registration is ignored.
template <class T>
bool AddUnique(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

template <class T>
void RemoveFirst(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Newest first. The count is taken once, so an entry added by a receiver
// waits for the next raise; each step reads the list as it is at that moment,
// so a receiver that removes itself does not make the walk skip the next one.
template <class T, class F>
void WalkNewestFirst(const std::vector<T>& list, F&& call) {
  for (size_t i = list.size(); i-- > 0;)
    if (i < list.size()) call(list[i]);
}

}  // namespace EventArchitecture::detail
