/*
 * Compares simulated time with wall time and returns a text when the share falls below kKeptShare,
 * an empty string otherwise. RunStarted stores both clocks and RunEnded takes the differences, so
 * each run needs its own start. Summary judges the totals it is handed and adds the counts
 * gathered by Drawn.
 */
#include "app/PacingLog.h"

#include <fmt/format.h>

#include <algorithm>

namespace app {

namespace {
// No elapsed wall time counts as full pace, which also avoids a division by zero.
double Percent(double simulated, double wall) { return wall > 0 ? 100.0 * simulated / wall : 100.0; }
bool Kept(double simulated, double wall) { return Percent(simulated, wall) >= 100.0 * PacingLog::kKeptShare; }
}  // namespace

void PacingLog::RunStarted(double simulated, double wall) {
  runSimulated_ = simulated;
  runWall_ = wall;
}

std::string PacingLog::RunEnded(size_t run, double simulated, double wall) {
  if (runSimulated_ < 0) return {};
  const double sim = simulated - runSimulated_, real = wall - runWall_;
  // Cleared before the verdict, so a second end without a new start reports nothing.
  runSimulated_ = -1;
  if (Kept(sim, real)) return {};
  return fmt::format("run {} fell behind real time: {:.2f} simulated s in {:.2f} s ({:.1f} %)", run, sim, real,
                     Percent(sim, real));
}

void PacingLog::Drawn(int frames) {
  ++draws_;
  frames_ += frames;
  mostFramesPerDraw_ = std::max(mostFramesPerDraw_, frames);
}

std::string PacingLog::Summary(double simulated, double wall, double droppedSeconds) const {
  if (Kept(simulated, wall)) return {};
  return fmt::format(
      "pacing: {:.2f} simulated s in {:.2f} s ({:.1f} %), {} frames drawn for {} simulated ({:.2f} a draw, at most "
      "{}), {:.2f} s behind past the cap",
      simulated, wall, Percent(simulated, wall), draws_, frames_,
      draws_ > 0 ? static_cast<double>(frames_) / static_cast<double>(draws_) : 0.0, mostFramesPerDraw_,
      droppedSeconds);
}

}  // namespace app
