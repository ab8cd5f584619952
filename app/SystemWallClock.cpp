/*
 * Reads the time from the system clock and the local offset from the C library, with zero when
 * conversion fails.
 */
#include "app/SystemWallClock.h"

#include <ctime>

namespace app {

engine::WallClock::TimePoint SystemWallClock::Now() const { return std::chrono::system_clock::now(); }

int SystemWallClock::UtcOffsetSeconds(TimePoint at) const {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace app
