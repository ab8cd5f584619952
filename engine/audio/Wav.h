#pragma once
// Reading and writing small WAV files: 16-bit PCM, any channel count (read
// back as mono by averaging the channels). The reader checks every size
// against the bytes it was given, so a damaged file is an error, not a crash.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavResult {
  AudioClipPtr clip;   // null on failure
  std::string error;   // why it failed; empty on success
  explicit operator bool() const { return clip != nullptr; }
};

WavResult DecodeWav(std::span<const uint8_t> bytes, std::string name);
// The clip is named after the file name without its folder and extension.
WavResult LoadWav(const std::string& path);

// A mono 16-bit PCM file; samples outside [-1, 1] are clipped.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
