#pragma once
// The machine's clock and time zone.
#include "engine/time/WallClock.h"

namespace app {

class SystemWallClock final : public engine::WallClock {
 public:
  TimePoint Now() const override;
  int UtcOffsetSeconds(TimePoint at) const override;
};

}  // namespace app
