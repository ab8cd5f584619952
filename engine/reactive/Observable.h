/*
 * Delivers values from sources to callbacks. A Subject pushes each value to its current
 * subscribers; an Observable is only a stored subscribe function, and an operator returns a new
 * one that, when run, subscribes to its source with a wrapped Observer. Subscribing thus travels
 * up the chain, and values come back down through the wrappers. Counters and flags are made inside
 * the subscribe function and shared by pointer with its callbacks, so each subscription has its
 * own. A source may emit before its Subscription is returned, which several operators allow for.
 */
#pragma once
// A small typed reactive-stream library: observers, observables, subjects and
// the few operators the game uses. Everything runs on the main thread.
#include "engine/reactive/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Unit {
  bool operator==(const Unit&) const = default;
};

struct StreamError {
  std::string message;
  long code = 0;
};

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void(const StreamError&)> onError;
  std::function<void()> onCompleted;

  void Next(const T& v) const {
    if (onNext) onNext(v);
  }
  void Error(const StreamError& e) const {
    if (onError) onError(e);
  }
  void Completed() const {
    if (onCompleted) onCompleted();
  }
};

template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Subscription(Observer<T>)>;

  Observable() = default;
  explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

  Subscription Subscribe(Observer<T> observer) const {
    return subscribe_ ? subscribe_(std::move(observer)) : Subscription{};
  }
  Subscription Subscribe(std::function<void(const T&)> onNext) const {
    return Subscribe(Observer<T>{std::move(onNext), {}, {}});
  }
  // Convenience for streams whose value the receiver ignores.
  Subscription Subscribe(std::function<void()> onNext) const {
    return Subscribe(Observer<T>{[f = std::move(onNext)](const T&) { f(); }, {}, {}});
  }

  Observable<T> Where(std::function<bool(const T&)> predicate) const;
  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<decltype(f(std::declval<const T&>()))>>;
  Observable<Unit> AsUnit() const;
  Observable<T> Take(int count) const;
  Observable<T> Skip(int count) const;
  Observable<T> First() const { return Take(1); }
  // Passes values until `other` emits once, then completes.
  template <class U>
  Observable<T> TakeUntil(const Observable<U>& other) const;
  // Ignores values until `other` has emitted once.
  template <class U>
  Observable<T> SkipUntil(const Observable<U>& other) const;
  // Calls `f` before passing each value on.
  Observable<T> Do(std::function<void(const T&)> f) const;

  // False only for an Observable without a subscribe function. An operator applied to such a one
  // still gives true, since its result holds a function.
  explicit operator bool() const { return static_cast<bool>(subscribe_); }

 private:
  SubscribeFn subscribe_;
};

// A hot stream source: every subscriber receives every later value.
// Subscribers are called in subscription order; one added during an emission
// first hears the next one; one disposed during an emission is skipped.
template <class T>
class Subject {
 public:
  Subject() : core_(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) const {
    Core& c = *core_;
    if (c.finished) return;
    auto keep = core_;  // a receiver may destroy the subject's owner
    // A receiver may emit again from inside Next. The count holds Compact back until the outermost
    // call is done, so the indexes below do not shift.
    ++c.emitting;
    const size_t n = c.entries.size();
    for (size_t i = 0; i < n; ++i) {
      // A copy, not a reference: a receiver that subscribes can make the vector reallocate.
      auto entry = c.entries[i];
      if (entry->active) entry->observer.Next(value);
    }
    --c.emitting;
    c.Compact();
  }
  void OnError(const StreamError& e) const { Finish([&](const Observer<T>& o) { o.Error(e); }); }
  void OnCompleted() const { Finish([](const Observer<T>& o) { o.Completed(); }); }

  Subscription Subscribe(Observer<T> observer) const { return Core::Add(core_, std::move(observer)); }
  Subscription Subscribe(std::function<void(const T&)> onNext) const {
    return Subscribe(Observer<T>{std::move(onNext), {}, {}});
  }
  Subscription Subscribe(std::function<void()> onNext) const {
    return Subscribe(Observer<T>{[f = std::move(onNext)](const T&) { f(); }, {}, {}});
  }

  Observable<T> AsObservable() const {
    // Weak, so handing out the stream does not keep the subject alive; subscribing after it is
    // gone gives an empty Subscription and no completion.
    std::weak_ptr<Core> weak = core_;
    return Observable<T>([weak](Observer<T> o) {
      auto c = weak.lock();
      return c ? Core::Add(c, std::move(o)) : Subscription{};
    });
  }

  bool HasObservers() const {
    for (auto& e : core_->entries)
      if (e->active) return true;
    return false;
  }
  size_t ObserverCount() const {
    size_t n = 0;
    for (auto& e : core_->entries) n += e->active ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    Observer<T> observer;
    bool active = true;
  };
  struct Core {
    std::vector<std::shared_ptr<Entry>> entries;
    int emitting = 0;
    bool dirty = false;
    bool finished = false;

    void Compact() {
      if (emitting > 0 || !dirty) return;
      std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->active; });
      dirty = false;
    }
    static Subscription Add(const std::shared_ptr<Core>& core, Observer<T> o) {
      // Late subscribers are told nothing: no Completed, no Error.
      if (core->finished) {
        return Subscription{};
      }
      auto entry = std::make_shared<Entry>(Entry{std::move(o), true});
      core->entries.push_back(entry);
      // Weak both ways: a kept Subscription holds neither subject nor observer alive, and
      // disposing it after they are gone does nothing.
      std::weak_ptr<Core> weakCore = core;
      std::weak_ptr<Entry> weakEntry = entry;
      return Subscription([weakCore, weakEntry] {
        auto e = weakEntry.lock();
        if (!e || !e->active) return;
        e->active = false;  // the observer may be running right now: keep it until compaction
        if (auto c = weakCore.lock()) {
          c->dirty = true;
          c->Compact();
        }
      });
    }
  };

  template <class F>
  void Finish(F&& deliver) const {
    Core& c = *core_;
    if (c.finished) return;
    auto keep = core_;
    // Set before delivery, so a receiver that calls OnCompleted, OnError or Subscribe meets a
    // finished subject.
    c.finished = true;
    // Moved out so that a Dispose from a callback cannot change the list being walked; the entry
    // it marks inactive is still skipped. The list's hold on the observers ends with this local.
    auto entries = std::move(c.entries);
    c.entries.clear();
    for (auto& e : entries)
      if (e->active) deliver(e->observer);
  }

  std::shared_ptr<Core> core_;
};

// ---- operators -------------------------------------------------------------

namespace detail {
// Shared state of a composed subscription: the upstream handles and a done flag.
struct LinkState {
  std::vector<Subscription> upstream;
  bool done = false;
  void DisposeAll() {
    // Set first, so that a value arriving while the sources are being disposed is dropped by the
    // operators that check `done`.
    done = true;
    for (auto& s : upstream) s.Dispose();
    upstream.clear();
  }
};
}  // namespace detail

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
  auto src = *this;
  return Observable<T>([src, predicate](Observer<T> o) {
    return src.Subscribe(Observer<T>{[o, predicate](const T& v) {
                                       if (predicate(v)) o.Next(v);
                                     },
                                     o.onError, o.onCompleted});
  });
}

template <class T>
template <class F>
auto Observable<T>::Select(F f) const -> Observable<std::decay_t<decltype(f(std::declval<const T&>()))>> {
  using U = std::decay_t<decltype(f(std::declval<const T&>()))>;
  auto src = *this;
  return Observable<U>([src, f](Observer<U> o) {
    return src.Subscribe(Observer<T>{[o, f](const T& v) { o.Next(f(v)); }, o.onError, o.onCompleted});
  });
}

template <class T>
Observable<Unit> Observable<T>::AsUnit() const {
  return Select([](const T&) { return Unit{}; });
}

// With count 2 the first value leaves `left` at 1 and goes through; the second brings it to 0,
// detaches the source, is delivered and is followed by Completed. A source that completes sooner
// ends the result with fewer values.
template <class T>
Observable<T> Observable<T>::Take(int count) const {
  auto src = *this;
  return Observable<T>([src, count](Observer<T> o) {
    auto state = std::make_shared<detail::LinkState>();
    auto left = std::make_shared<int>(count);
    if (count <= 0) {
      o.Completed();
      return Subscription{};
    }
    auto sub = src.Subscribe(Observer<T>{[o, state, left](const T& v) {
                                           if (state->done) return;
                                           --*left;
                                           // Done before Next, so that a further value set off by
                                           // the receiver of the last one is dropped.
                                           if (*left <= 0) state->DisposeAll();
                                           o.Next(v);
                                           if (*left <= 0) o.Completed();
                                         },
                                         o.onError, o.onCompleted});
    // A source that emits inside Subscribe can use up the count before `sub` exists; DisposeAll
    // could not reach it then, so it is disposed here.
    if (state->done) {
      sub.Dispose();
    } else {
      state->upstream.push_back(sub);
    }
    return Subscription([state] { state->DisposeAll(); });
  });
}

// With count 2 the first two values only lower `left`, to 1 and then 0, and the third goes
// through; a count of 0 or less skips nothing.
template <class T>
Observable<T> Observable<T>::Skip(int count) const {
  auto src = *this;
  return Observable<T>([src, count](Observer<T> o) {
    auto left = std::make_shared<int>(count);
    return src.Subscribe(Observer<T>{[o, left](const T& v) {
                                       if (*left > 0) {
                                         --*left;
                                         return;
                                       }
                                       o.Next(v);
                                     },
                                     o.onError, o.onCompleted});
  });
}

// `other` is subscribed first, so a stop that comes at once completes the result before the source
// is touched. Its error and completion callbacks are empty: if it ends without a value, the source
// runs on.
template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(const Observable<U>& other) const {
  auto src = *this;
  return Observable<T>([src, other](Observer<T> o) {
    auto state = std::make_shared<detail::LinkState>();
    auto stop = other.Subscribe(Observer<U>{[o, state](const U&) {
                                              if (state->done) return;
                                              state->DisposeAll();
                                              o.Completed();
                                            },
                                            {}, {}});
    // `other` emitted within its own Subscribe, before `stop` was there to be disposed.
    if (state->done) {
      stop.Dispose();
      return Subscription{};
    }
    state->upstream.push_back(stop);
    auto sub = src.Subscribe(Observer<T>{[o, state](const T& v) {
                                           if (!state->done) o.Next(v);
                                         },
                                         o.onError, [o, state] {
                                           // Either side can end the stream; the flag lets only
                                           // the first send Completed.
                                           if (state->done) return;
                                           state->DisposeAll();
                                           o.Completed();
                                         }});
    if (state->done) {
      sub.Dispose();
    } else {
      state->upstream.push_back(sub);
    }
    return Subscription([state] { state->DisposeAll(); });
  });
}

// Errors and completion pass even while the gate is shut, and if `other` ends without a value it
// stays shut for good.
template <class T>
template <class U>
Observable<T> Observable<T>::SkipUntil(const Observable<U>& other) const {
  auto src = *this;
  return Observable<T>([src, other](Observer<T> o) {
    auto state = std::make_shared<detail::LinkState>();
    auto open = std::make_shared<bool>(false);
    // Shared, because the callback has to dispose a Subscription that exists only once Subscribe
    // has returned.
    auto gate = std::make_shared<Subscription>();
    *gate = other.Subscribe(Observer<U>{[open, gate](const U&) {
                                          *open = true;
                                          gate->Dispose();
                                        },
                                        {}, {}});
    // If `other` emitted during Subscribe, the callback disposed a handle that was still empty;
    // the real one is disposed here.
    if (*open) gate->Dispose();
    state->upstream.push_back(*gate);
    state->upstream.push_back(src.Subscribe(Observer<T>{[o, open](const T& v) {
                                                          if (*open) o.Next(v);
                                                        },
                                                        o.onError, o.onCompleted}));
    return Subscription([state] { state->DisposeAll(); });
  });
}

// `f` runs once per subscription: two subscribers to the result call it twice for one value of a
// shared source.
template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> f) const {
  auto src = *this;
  return Observable<T>([src, f](Observer<T> o) {
    return src.Subscribe(Observer<T>{[o, f](const T& v) {
                                       f(v);
                                       o.Next(v);
                                     },
                                     o.onError, o.onCompleted});
  });
}

// Values of every source, as they come; completes when all sources have.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Observable<T>([sources](Observer<T> o) {
    auto state = std::make_shared<detail::LinkState>();
    // Three sources count 3, 2, 1, 0, and only the last to complete sends Completed. An error is
    // passed on at once, does not lower the count and leaves the others subscribed.
    auto remaining = std::make_shared<size_t>(sources.size());
    for (const auto& s : sources) {
      state->upstream.push_back(s.Subscribe(Observer<T>{[o, state](const T& v) {
                                                          if (!state->done) o.Next(v);
                                                        },
                                                        o.onError, [o, remaining] {
                                                          if (--*remaining == 0) o.Completed();
                                                        }}));
    }
    return Subscription([state] { state->DisposeAll(); });
  });
}

template <class T, class... Rest>
Observable<T> Merge(const Observable<T>& first, const Rest&... rest) {
  return Merge(std::vector<Observable<T>>{first, rest...});
}

}  // namespace engine
