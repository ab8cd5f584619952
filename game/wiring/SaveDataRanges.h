#pragma once
// What each value the game stores may be, from the content's limits and
// tuning where they give one. The app holds the save data to it at start: a
// value outside is reported and starts again from its default, the file as
// found kept aside.
#include "engine/prefs/StoredRanges.h"

namespace game {

struct ContentSet;

engine::StoredRanges SaveDataRanges(const ContentSet& content);

}  // namespace game
