#pragma once
// What makes a recorded session reproducible: the program version that made
// it, the seed, the options that shaped the run, how many frames it lasted,
// and every pointer event with the frame that read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

struct ReplayEvent {
  int64_t frame = 0;  // the runtime frame count of the frame that read the event
  PointerEvent event;
};

// Named option values in the order they were set, e.g. "--levels" → "3".
// An empty value stands for a flag ("--autoplay").
class ReplayOptions {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Setting a name again replaces its value and keeps its place.
  ReplayOptions& Set(std::string name, std::string value = {});
  const std::string* Find(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

  // As command-line words, to hand back to the parser that chose them:
  // {"--levels", "3", "--autoplay"}. A flag contributes its name only.
  std::vector<std::string> ToArguments() const;

  bool operator==(const ReplayOptions&) const = default;

 private:
  std::vector<Entry> entries_;
};

struct ReplayData {
  std::string version;
  uint64_t seed = 0;
  ReplayOptions options;
  // Frames the session ran; every event's frame is within 1..frames.
  int64_t frames = 0;
  // Digest of the save data the session began on; empty when not recorded.
  std::string saveData;
  std::vector<ReplayEvent> events;  // in the order they were read
};

}  // namespace engine
