/*
 * Converts between 16-bit PCM WAV bytes and mono float clips. LoadWav reads a file into memory and
 * passes it to DecodeWav, which walks the chunks, has ParseFormat check the format, and only after
 * the walk turns the data into samples. Bad input comes back as text in WavResult. EncodeWav
 * writes a fixed 44-byte header and then the samples, at the scale the decoder uses.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV fields are little-endian; assembling them byte by byte works on any host byte order and at
// unaligned addresses.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
bool IdIs(const uint8_t* p, const char* id) { return std::equal(p, p + 4, id); }

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
};

// Empty string when the fmt chunk describes 16-bit PCM we can read.
std::string ParseFormat(std::span<const uint8_t> body, Format& f) {
  if (body.size() < 16) return "fmt chunk is too short";
  const uint8_t* p = body.data();
  uint16_t tag = ReadU16(p);
  f.channels = ReadU16(p + 2);
  f.sampleRate = ReadU32(p + 4);
  f.blockAlign = ReadU16(p + 12);
  const uint16_t bits = ReadU16(p + 14);
  if (tag == kFormatExtensible) {
    // The sub-format GUID starts with the plain format tag.
    if (body.size() < 26) return "extensible fmt chunk is too short";
    tag = ReadU16(p + 24);
  }
  if (tag != kFormatPcm) return "unsupported encoding " + std::to_string(tag) + " (only PCM)";
  if (bits != 16) return "unsupported sample size of " + std::to_string(bits) + " bits (only 16)";
  if (f.channels == 0) return "no channels";
  if (f.sampleRate == 0 || f.sampleRate > 1'000'000) return "bad sample rate " + std::to_string(f.sampleRate);
  // DecodeWav divides by blockAlign and strides with it, so this also rules out zero. The product
  // is an int and does not wrap: 40000 channels give 80000, which no 16-bit field can match.
  if (f.blockAlign != f.channels * 2) return "block size does not match the channel count";
  return {};
}

}  // namespace

WavResult DecodeWav(std::span<const uint8_t> bytes, std::string name) {
  auto fail = [&](std::string why) { return WavResult{nullptr, "WAV '" + name + "': " + why}; };
  if (bytes.size() < 12 || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE"))
    return fail("not a RIFF/WAVE file");

  Format format;
  bool haveFormat = false;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t pos = 12;
  // pos never passes the end, so the unsigned subtraction cannot wrap. Fewer than 8 leftover bytes
  // cannot hold a chunk header and are ignored.
  while (bytes.size() - pos >= 8) {
    const uint8_t* header = bytes.data() + pos;
    // Held in 64 bits so that adding the pad byte to a length of 0xFFFFFFFF does not wrap to 0.
    const uint64_t length = ReadU32(header + 4);
    const size_t bodyStart = pos + 8;
    if (length > bytes.size() - bodyStart) return fail("chunk runs past the end of the file");
    const auto body = bytes.subspan(bodyStart, static_cast<size_t>(length));
    if (IdIs(header, "fmt ")) {
      if (std::string why = ParseFormat(body, format); !why.empty()) return fail(why);
      haveFormat = true;
    } else if (IdIs(header, "data")) {
      // Only remembered here, since the fmt chunk may come later in the file; a repeated data
      // chunk replaces the earlier one.
      data = body;
      haveData = true;
    }
    // Chunks are padded to an even length; the final pad byte may be missing.
    pos = bodyStart + static_cast<size_t>(std::min<uint64_t>(length + (length & 1), bytes.size() - bodyStart));
  }
  if (!haveFormat) return fail("no fmt chunk");
  if (!haveData) return fail("no data chunk");

  // An incomplete last frame is dropped: 10 bytes of stereo, at 4 bytes a frame, give 2 frames.
  const size_t frames = data.size() / format.blockAlign;
  std::vector<float> samples(frames);
  // Averages and normalises in one factor: stereo values 16384 and 0 sum to 16384, and 16384 /
  // 65536 is 0.25.
  const float scale = 1.0f / (32768.0f * static_cast<float>(format.channels));
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = data.data() + i * format.blockAlign;
    int32_t sum = 0;
    for (uint16_t c = 0; c < format.channels; ++c) sum += static_cast<int16_t>(ReadU16(frame + 2 * c));
    samples[i] = static_cast<float>(sum) * scale;
  }
  return {std::make_shared<AudioClip>(std::move(name), static_cast<int>(format.sampleRate), std::move(samples)), {}};
}

WavResult LoadWav(const std::string& path) {
  const std::string name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, "WAV '" + name + "': cannot open " + path};
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, name);
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const auto samples = clip.Samples();
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutId(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes of id and length: 100 samples make 200 data bytes, a
  // size of 236 and a file of 244.
  PutU32(out, 36 + dataBytes);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, 1);
  PutU32(out, static_cast<uint32_t>(clip.SampleRate()));
  PutU32(out, static_cast<uint32_t>(clip.SampleRate()) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  PutId(out, "data");
  PutU32(out, dataBytes);
  for (float s : samples) {
    // The same scale as reading, so a round trip moves a sample by at most half a step.
    const long v = std::clamp(std::lround(static_cast<double>(s) * 32768.0), -32768L, 32767L);
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace engine
