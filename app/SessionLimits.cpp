#include "app/SessionLimits.h"

namespace app {

void SessionLimits::RunStarted(double now) {
  runStart_ = now;
  overdueReported_ = false;
  lastProgress_ = now;
}

void SessionLimits::RunEnded(double now) {
  runStart_.reset();
  lastProgress_ = now;
}

void SessionLimits::Progress(double now) { lastProgress_ = now; }

bool SessionLimits::RunOverdue(double now) {
  if (!runStart_ || overdueReported_ || now - *runStart_ <= kMaxRunSeconds) return false;
  overdueReported_ = true;
  return true;
}

bool SessionLimits::Idle(double now) const {
  // A lost overdue run that never reports its end still counts as idle afterwards.
  if (runStart_ && !overdueReported_) return false;
  const double since = runStart_ ? *runStart_ + kMaxRunSeconds : lastProgress_;
  return now - since > kMaxIdleSeconds;
}

}  // namespace app
