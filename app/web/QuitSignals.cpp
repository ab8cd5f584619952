// The browser build's QuitSignals: a page gets no SIGINT or SIGTERM (and has
// no threads to watch for them), so no quit ever arrives this way; the page
// is saved when it is hidden instead.
#include "app/QuitSignals.h"

namespace app {

QuitSignals::QuitSignals(double takeWithinSeconds) : takeWithin_(takeWithinSeconds) {}

QuitSignals::~QuitSignals() = default;

int QuitSignals::Take() { return 0; }

}  // namespace app
