#pragma once
// Replacing a file so that a crash or a full disk mid-write leaves the old
// file or none, never a half-written one: the bytes go to a temporary file
// beside the target (same directory, so the rename cannot cross file
// systems), are flushed to disk, and the temporary file is renamed over the
// target. On failure the temporary file is removed and the target is as it
// was. Only regular files are replaced: a rename over a FIFO, a device or a
// socket would put a file where the system expects that node.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The file a write to `target` replaces: `target` itself when it is a regular
// file or names nothing yet, the regular file at the end of its symbolic
// links otherwise. Empty, with `problem` saying what stands there, for
// anything else (a folder, a FIFO, a device, a socket, a link to one of them
// or to nothing).
std::filesystem::path ReplaceableFile(const std::filesystem::path& target, std::string& problem);

// Returns an empty string on success, otherwise a message naming the path.
std::string WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine
