#pragma once
// The callback lists a designer configures on scene objects (a button's
// click list, a listener's response). Scene wiring fills them in code; each
// entry can be switched off and on again without being removed.
//
// Code may also add listeners at run time (AddListener / RemoveListener, by
// the Action's identity). They are not configured entries: Count and the
// switches see only the configured ones, and listeners run after them.
#include "framework/events/Action.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace EventArchitecture {

// What tools and the random proxy need without knowing the argument types.
class CallbackListBase {
 public:
  virtual ~CallbackListBase() = default;
  virtual size_t Count() const = 0;
  virtual bool IsEnabled(size_t index) const = 0;
  virtual void SetEnabled(size_t index, bool enabled) = 0;
};

template <class... Args>
class CallbackList final : public CallbackListBase {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns the entry's index.
  size_t Add(Callback callback) {
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(callback), true}));
    return entries_.size() - 1;
  }
  void Clear() { entries_.clear(); }

  // Added once; a repeated add is ignored.
  void AddListener(const Action<Args...>& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
  }
  void RemoveListener(const Action<Args...>& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  }
  size_t ListenerCount() const { return listeners_.size(); }

  // Enabled entries, in the order they were added, then the listeners. Entries
  // added by a callback wait for the next call; an entry switched off by an
  // earlier one is skipped.
  void Invoke(Args... args) const {
    if (entries_.empty() && listeners_.empty()) return;
    const auto snapshot = entries_;  // a callback may clear or extend the list
    const auto listeners = listeners_;
    for (const auto& e : snapshot)
      if (e->enabled && e->callback) e->callback(args...);
    for (const auto& l : listeners)
      if (l) l(args...);
  }

  size_t Count() const override { return entries_.size(); }
  bool IsEnabled(size_t index) const override { return entries_.at(index)->enabled; }
  void SetEnabled(size_t index, bool enabled) override { entries_.at(index)->enabled = enabled; }

 private:
  struct Entry {
    Callback callback;
    bool enabled;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<Action<Args...>> listeners_;
};

}  // namespace EventArchitecture
