#pragma once
// A time of day that a test sets and moves.
#include "engine/time/WallClock.h"

#include <chrono>

namespace game_test {

class FakeWallClock final : public engine::WallClock {
 public:
  // 2026-03-01 12:00 UTC, shown in a zone `utcOffsetSeconds` east of UTC.
  explicit FakeWallClock(int utcOffsetSeconds = 0)
      : now_(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours(12)),
        offset_(utcOffsetSeconds) {}
  TimePoint Now() const override { return now_; }
  int UtcOffsetSeconds(TimePoint) const override { return offset_; }
  void Advance(std::chrono::seconds by) { now_ += by; }

 private:
  TimePoint now_;
  int offset_;
};

}  // namespace game_test
