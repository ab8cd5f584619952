#include "app/FrameDump.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {
// Frame moments are sums of 1/60 s: close enough is on time.
constexpr double kTolerance = 1e-9;
}  // namespace

std::string FrameDump::Open() const {
  std::error_code ec;
  std::filesystem::create_directories(options_.dir, ec);
  return ec ? ec.message() : std::string();
}

bool FrameDump::Due(double t) const { return t + kTolerance >= next_ && !Over(t); }

bool FrameDump::Over(double t) const { return options_.until && t > *options_.until + kTolerance; }

std::filesystem::path FrameDump::Take(double t) {
  ++written_;
  if (options_.every > 0) {
    // Counted from the first moment, so that rounding does not add up.
    const double passed = std::floor((t + kTolerance - options_.from) / options_.every) + 1;
    next_ = options_.from + passed * options_.every;
  } else {
    next_ = t + 2 * kTolerance;  // every frame: the next one is due
  }
  char name[64];
  std::snprintf(name, sizeof name, "frame-%06d-%.3fs.png", written_, t);
  return options_.dir / name;
}

}  // namespace app
