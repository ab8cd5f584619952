#pragma once
// The replay file: JSON lines, UTF-8, one header line and then one line per
// pointer event in the order the events were read.
//
//   {"format":"voltchain-replay","version":"0.1.0","seed":7,"frames":240,"options":{"--levels":"1"},
//    "saveData":"3f2a...","events":3}      (one line; "saveData" may be left out)
//   {"frame":10,"id":0,"phase":"down","x":270.0,"y":300.0}
//   {"frame":11,"id":0,"phase":"move","x":273.3333435058594,"y":300.0}
//   {"frame":12,"id":0,"phase":"up","x":273.3333435058594,"y":300.0}
//
// Positions are written with enough digits to read back the exact float.
// The header's event count makes a file cut short at a line boundary an
// error rather than a shorter session. A replay plays back only in the
// version that made it: another version may simulate differently.
//
// Reading treats the file as untrusted: files over kMaxReplayBytes are
// refused before they are read, lines have length limits (which bounds what
// the JSON parser can be made to allocate), and every field is checked.
// Nothing here throws; failures come back as messages.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/replay/ReplayData.h"

namespace engine {

inline constexpr std::string_view kReplayFormat = "voltchain-replay";
inline constexpr uint64_t kMaxReplayBytes = 64ull << 20;

struct ReplayLoad {
  std::optional<ReplayData> data;  // empty on failure
  std::string error;               // why it failed; empty on success
  explicit operator bool() const { return data.has_value(); }
};

// Why `replay` would not read back (events out of frame order or outside
// 1..frames, non-finite positions, ...); empty when it would.
std::string CheckReplay(const ReplayData& replay);
// The file's bytes. A replay that CheckReplay refuses encodes to a file that will not load.
std::string EncodeReplay(const ReplayData& replay);
// Checks, then writes atomically (see engine/core/AtomicFile.h). Returns an empty string on success.
std::string SaveReplay(const ReplayData& replay, const std::filesystem::path& path);

// `expectedVersion` is the running program's; a replay of any other is refused.
ReplayLoad DecodeReplay(std::string_view text, std::string_view expectedVersion);
// Messages start with the path.
ReplayLoad LoadReplay(const std::filesystem::path& path, std::string_view expectedVersion);

}  // namespace engine
