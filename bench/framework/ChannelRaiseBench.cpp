// Cost of one raise by receiver kind and count. Receivers only count, so the
// figures are the channel's own dispatch cost.
#include "framework/events/GameEvent.h"
#include "framework/events/TypedGameEvents.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace EventArchitecture;

namespace {

// Implements both listener interfaces, so one type serves either kind of channel. The counter
// belongs to the benchmark and must outlive the raises. The typed overload adds the payload, which
// the benchmark raises as 1, so both overloads add one per call.
struct CountingListener : IGameEventListener, ITypedGameEventListener<int32_t> {
  int64_t* hits;
  explicit CountingListener(int64_t* h) : hits(h) {}
  void OnEventRaised() override { ++*hits; }
  void OnEventRaised(const int32_t& v) override { *hits += v; }
};

enum Kind { kListeners, kCallables, kStream };

// Payload-less receivers on a GameEvent, typed ones on an IntGameEvent.
template <class Channel>
void Attach(Channel& channel, Kind kind, int count, int64_t* hits, std::vector<std::unique_ptr<CountingListener>>& keep,
            std::vector<engine::Subscription>& subs) {
  // Every channel type other than GameEvent is treated as carrying an int32_t, so another payload
  // type would need its own branches here.
  constexpr bool typed = !std::is_same_v<Channel, GameEvent>;
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case kListeners:
        keep.push_back(std::make_unique<CountingListener>(hits));
        if constexpr (typed) {
          // The cast picks which of the two listener bases is registered. The channel gets a raw
          // pointer, while `keep` owns the object.
          channel.AddListener(static_cast<ITypedGameEventListener<int32_t>*>(keep.back().get()));
        } else {
          channel.AddListener(static_cast<IGameEventListener*>(keep.back().get()));
        }
        break;
      case kCallables:
        if constexpr (typed) {
          channel.AddListener(IntGameEvent::TypedCallable([hits](int32_t v) { *hits += v; }));
        } else {
          channel.AddListener(Action<>([hits] { ++*hits; }));
        }
        break;
      case kStream:
        if constexpr (typed) {
          // The returned subscription is stored so that it lives through the timed loop instead of
          // ending with this statement.
          subs.push_back(channel.Subscribe([hits](const int32_t& v) { *hits += v; }));
        } else {
          subs.push_back(channel.Subscribe([hits] { ++*hits; }));
        }
        break;
    }
  }
}

template <class Channel, Kind kind>
void BM_Raise(benchmark::State& state) {
  Channel channel("bench");
  int64_t hits = 0;
  std::vector<std::unique_ptr<CountingListener>> keep;
  // Declared after the channel, so these are destroyed before it and the subscriptions go while
  // the channel still exists.
  std::vector<engine::Subscription> subs;
  // Attaching happens before the loop, so registration and its allocations stay out of the
  // measured time.
  Attach(channel, kind, static_cast<int>(state.range(0)), &hits, keep, subs);
  for (auto _ : state) {
    if constexpr (std::is_same_v<Channel, GameEvent>) {
      channel.Raise();
    } else {
      channel.Raise(1);
    }
    benchmark::DoNotOptimize(hits);
  }
  // Items are receiver calls, not raises: 1,000 raises to 100 receivers count as 100,000 items,
  // which makes rates comparable across receiver counts.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Raise, GameEvent, kListeners)->Name("GameEvent/listeners")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_Raise, GameEvent, kCallables)->Name("GameEvent/callables")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_Raise, GameEvent, kStream)->Name("GameEvent/stream")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_Raise, IntGameEvent, kListeners)->Name("IntGameEvent/listeners")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_Raise, IntGameEvent, kCallables)->Name("IntGameEvent/callables")->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_Raise, IntGameEvent, kStream)->Name("IntGameEvent/stream")->Arg(1)->Arg(10)->Arg(100);
