#pragma once
// What makes a SQLite file a Voltchain preference store. Bump the version when
// the table changes; older or newer files are then moved aside, not misread.
#include <cstdint>

namespace engine::preference_schema {

inline constexpr int32_t kApplicationId = 0x566F6C74;  // "Volt"
inline constexpr int32_t kVersion = 1;

// `type` tells which getter may read the row: 0 int, 1 float, 2 string.
inline constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1, 2)), "
    "value) WITHOUT ROWID";

}  // namespace engine::preference_schema
