#pragma once
// A short digest of everything a preference store holds, to tell whether two
// sessions began on the same save data (a replay only repeats its recording
// on the save data it was recorded on).
#include "engine/prefs/StoredValue.h"

#include <map>
#include <string>

namespace engine {

// 16 hex digits over every key with its type and value, in key order, each as
// SQLite renders it as text.
std::string StoreFingerprint(const std::map<std::string, StoredValue>& values);

}  // namespace engine
