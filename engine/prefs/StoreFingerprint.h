#pragma once
// A short digest of everything a preference store holds, to tell whether two
// sessions began on the same save data (a replay only repeats its recording
// on the save data it was recorded on). Reads the file on a read-only
// connection of its own, so it may be taken while the store is open.
#include <filesystem>
#include <string>

namespace engine {

// 16 hex digits over every key with its type and value, in key order; empty
// when the file cannot be read as a store.
std::string StoreFingerprint(const std::filesystem::path& storeFile);

}  // namespace engine
