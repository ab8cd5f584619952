#pragma once
// What makes a SQLite file a Voltchain preference store. Bump the version when
// the table changes and teach the store to migrate the older one; a newer
// file is moved aside, not misread.
#include <cstdint>

namespace engine::preference_schema {

inline constexpr int32_t kApplicationId = 0x566F6C74;  // "Volt"
inline constexpr int32_t kVersion = 2;

// `type` tells which getter may read the row: 0 int, 1 float, 2 string.
// `checksum` is the CRC-32 of the row's key, type and value (StoredValue), so
// a changed byte is found instead of being read as another value.
inline constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1, 2)), "
    "value, "
    "checksum INTEGER NOT NULL) WITHOUT ROWID";

// Version 1 had no checksum; such a file is migrated in place when opened.
inline constexpr int32_t kVersionWithoutChecksums = 1;
inline constexpr const char* kCreateTableWithoutChecksums =
    "CREATE TABLE prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1, 2)), "
    "value) WITHOUT ROWID";

}  // namespace engine::preference_schema
