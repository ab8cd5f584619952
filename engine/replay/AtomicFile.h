#pragma once
// Replacing a file so that a crash or a full disk mid-write leaves the old
// file or none, never a half-written one: the bytes go to a temporary file
// beside the target (same directory, so the rename cannot cross file
// systems), are flushed to disk, and the temporary file is renamed over the
// target. On failure the temporary file is removed.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, otherwise a message naming the path.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine
