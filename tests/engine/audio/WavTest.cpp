/*
 * Builds WAV files byte by byte in memory and checks what the decoder makes of them, next to a
 * round trip through the encoder and a load from disk. The hand-made fixture starts as a valid
 * mono 16-bit file, and a test changes only the fields it is about before turning it into bytes.
 * Broken input must come back as a result that is false and carries an error text.
 */
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Wav.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <unistd.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Chunk {
  std::string id;
  std::vector<uint8_t> body;
};

// WAV numbers are little-endian, so the low byte goes first. A rate of 8000 is 0x1F40 and is
// written by U32 as 40 1F 00 00.
void U16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void U32(std::vector<uint8_t>& b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}

// A hand-made file: fmt fields as given, chunks in order.
struct WavFixture {
  uint16_t tag = 1, channels = 1, bits = 16;
  uint32_t rate = 8000;
  // Only a test that wants a block size at odds with the other fields sets this.
  int blockAlign = -1;  // -1: channels * bits / 8
  bool extensible = false;
  std::vector<int16_t> frames;  // interleaved
  std::vector<Chunk> before;    // chunks ahead of fmt

  std::vector<uint8_t> Fmt() const {
    std::vector<uint8_t> f;
    U16(f, extensible ? 0xFFFE : tag);
    U16(f, channels);
    U32(f, rate);
    const uint16_t align = blockAlign >= 0 ? static_cast<uint16_t>(blockAlign) : channels * bits / 8;
    // Bytes per second: 8000 * 2 = 16000 for the default mono 16-bit file.
    U32(f, rate * align);
    U16(f, align);
    U16(f, bits);
    if (extensible) {
      // The extension that follows is 22 bytes long: 2 for the valid bits, 4 for the channel mask
      // and 16 for the GUID. The real format tag moves into the GUID, as the outer one only says
      // that the header is extensible.
      U16(f, 22);
      U16(f, bits);
      U32(f, 0);
      U16(f, tag);  // first two bytes of the sub-format GUID
      f.resize(f.size() + 14, 0);
    }
    return f;
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<Chunk> chunks = before;
    chunks.push_back({"fmt ", Fmt()});
    std::vector<uint8_t> data;
    for (int16_t s : frames) U16(data, static_cast<uint16_t>(s));
    chunks.push_back({"data", data});
    // The four zeros hold the place of the RIFF size, which is known only after all chunks are
    // written.
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (auto& c : chunks) {
      out.insert(out.end(), c.id.begin(), c.id.end());
      U32(out, static_cast<uint32_t>(c.body.size()));
      out.insert(out.end(), c.body.begin(), c.body.end());
      // Chunks start at even offsets. The padding byte is not counted in the chunk's size, so a
      // body of 3 bytes states 3 but takes up 4.
      if (c.body.size() % 2) out.push_back(0);
    }
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    const auto riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = (riff >> (8 * i)) & 0xFF;
    return out;
  }
};

TEST(Wav, EncodedClipDecodesToTheSameSound) {
  const auto coin = ClipSynth(22050).Coin();
  const auto result = DecodeWav(EncodeWav(*coin), "coin");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->SampleRate(), 22050);
  // Must hold before the loop, which reads both clips by the same index.
  ASSERT_EQ(result.clip->SampleCount(), coin->SampleCount());
  for (int64_t i = 0; i < coin->SampleCount(); ++i)
    ASSERT_NEAR(result.clip->Samples()[i], coin->Samples()[i], 0.5f / 32768 + 1e-7f) << i;
}

TEST(Wav, ReadsStereoAsMonoAndSkipsOtherChunks) {
  for (bool extensible : {false, true}) {
    WavFixture w;
    w.channels = 2;
    w.rate = 11025;
    w.extensible = extensible;
    // Three stereo frames, each averaged to one sample: (16384 + 16384) / 2 / 32768 = 0.5, then 0
    // where the channels cancel, then -1 at the negative limit.
    w.frames = {16384, 16384, 16384, -16384, -32768, -32768};
    w.before = {{"LIST", {1, 2, 3}}};  // odd length: padded
    const auto result = DecodeWav(w.Bytes(), "s");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->SampleRate(), 11025);
    ASSERT_EQ(result.clip->SampleCount(), 3);
    EXPECT_FLOAT_EQ(result.clip->Samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(result.clip->Samples()[1], 0.0f);
    EXPECT_FLOAT_EQ(result.clip->Samples()[2], -1.0f);
  }
}

TEST(Wav, DamagedOrUnsupportedFilesAreErrors) {
  // The change is made before the bytes are built, so sizes and offsets still fit together and the
  // case fails for the intended field.
  auto with = [](auto change) {
    WavFixture w;
    w.frames = {1, 2, 3, 4};
    change(w);
    return w.Bytes();
  };
  std::vector<uint8_t> lyingSize = with([](WavFixture&) {});
  // The file ends with a 4-byte size and 8 bytes of samples, so this is the low byte of the size:
  // 8 becomes 255.
  lyingSize[lyingSize.size() - 12] = 0xFF;  // data chunk claims far more than is there
  std::vector<uint8_t> noData = with([](WavFixture&) {});
  // Takes off 8 bytes of samples and the 8-byte chunk header, which leaves a file that ends right
  // after fmt.
  noData.resize(noData.size() - 16);  // cut before the data chunk header
  // The fmt chunk states 4 bytes and has 4, a tag and a channel count, so it ends before the
  // sample rate.
  std::vector<uint8_t> shortFmt = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 4, 0, 0, 0,
                                   1,   0,   1,   0};

  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"no fmt", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"short fmt", shortFmt},
      {"8-bit", with([](WavFixture& w) { w.bits = 8; })},
      {"float", with([](WavFixture& w) { w.tag = 3; w.bits = 32; })},
      {"no channels", with([](WavFixture& w) { w.channels = 0; })},
      {"rate 0", with([](WavFixture& w) { w.rate = 0; })},
      {"block size", with([](WavFixture& w) { w.blockAlign = 3; })},
      {"size past end", lyingSize},
      {"no data", noData},
  };
  for (auto& [what, bytes] : cases) {
    const auto result = DecodeWav(bytes, "bad");
    EXPECT_FALSE(result) << what;
    EXPECT_FALSE(result.error.empty()) << what;
  }

  // Every truncation of a good file is either an error or a shorter clip, never a crash.
  const auto good = with([](WavFixture& w) { w.before = {{"LIST", {9, 9, 9}}}; });
  // The file is 64 bytes long, so the cuts run from 0 to 63 bytes and fall inside every header and
  // body, the odd LIST chunk included. A clip that still decodes may not have more than the 4
  // samples written.
  for (size_t n = 0; n < good.size(); ++n) {
    const auto cut = std::span<const uint8_t>(good).first(n);
    const auto result = DecodeWav(cut, "cut");
    if (result) {
      EXPECT_LE(result.clip->SampleCount(), 4);
    }
  }
}

TEST(Wav, LoadsAFileNamedAfterItsStem) {
  // The process id keeps test runs going on at the same time from using one file.
  const auto path = std::filesystem::temp_directory_path() / ("voltchain-wav-" + std::to_string(::getpid()) + ".wav");
  {
    const auto bytes = EncodeWav(AudioClip("x", 8000, {0.0f, 0.5f, -0.5f}));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const auto result = LoadWav(path.string());
  // Removed before the first assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->Name(), path.stem().string());
  EXPECT_EQ(result.clip->SampleCount(), 3);

  const auto missing = LoadWav("/nonexistent/none.wav");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("none"), std::string::npos);
}

}  // namespace
