#pragma once
// The date and time of day, for what counts real time between sessions. Game
// code reads it only through this interface: the app passes the machine's
// clock, tests one they set. Frame time is Clock's business, not this one's.
#include <chrono>
#include <optional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~WallClock() = default;
  virtual TimePoint Now() const = 0;
  // Offset of local time from UTC at `at`, in seconds (east positive).
  virtual int UtcOffsetSeconds(TimePoint at) const = 0;
};

// Local date and time with its offset, to the second: "2026-12-24T21:47:17+01:00".
std::string FormatLocalTime(WallClock::TimePoint at, int utcOffsetSeconds);
// Reads what FormatLocalTime wrote; nothing for any other text.
std::optional<WallClock::TimePoint> ParseLocalTime(const std::string& text);

}  // namespace engine
