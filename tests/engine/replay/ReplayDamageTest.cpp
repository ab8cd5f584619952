// Replay files are outside input: every damaged one is refused with a
// message that says what is wrong, and saving refuses what would not load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/prefs/PrefsTestSupport.h"
#include "engine/replay/ReplayFile.h"

using namespace engine;
using prefs_test::TempDirectory;
using prefs_test::WriteBytes;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::string kSound =
    R"({"format":"voltchain-replay","version":"0.1.0","seed":7,"frames":20,"options":{"--levels":"1"},"events":3})"
    "\n"
    R"({"frame":10,"id":0,"phase":"down","x":270.0,"y":300.0})"
    "\n"
    R"({"frame":11,"id":0,"phase":"move","x":273.5,"y":300.0})"
    "\n"
    R"({"frame":12,"id":0,"phase":"up","x":273.5,"y":300.0})"
    "\n";

std::string Edit(const std::string& from, const std::string& to) {
  std::string text = kSound;
  const size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no '" + from + "' in the sound file");
  return text.replace(at, from.size(), to);
}

// One way to damage a replay. The name becomes part of the test's name, so it must be unique and
// made of characters GoogleTest accepts there; the message need only be a part of the reported
// error.
struct DamagedCase {
  const char* name;
  std::string text;
  const char* message;
};

class DamagedReplay : public ::testing::TestWithParam<DamagedCase> {};

// The baseline for the cases below: if kSound itself were refused, their refusals would prove
// nothing about the damage.
TEST(DamagedReplay, TheUndamagedFileLoads) {
  const ReplayLoad load = DecodeReplay(kSound, "0.1.0");
  // Stops the test here on failure, because the lines below dereference load.data.
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.data->events.size(), 3u);
  // 273.5 has an exact binary form, so comparing for equality needs no tolerance.
  EXPECT_EQ(load.data->events[1].event.position, (Vec2{273.5f, 300}));
  EXPECT_EQ(load.data->events[2].event.phase, PointerPhase::Up);
}

TEST_P(DamagedReplay, IsRefusedSayingWhy) {
  const ReplayLoad load = DecodeReplay(GetParam().text, "0.1.0");
  EXPECT_FALSE(load);
  // A refusal must also hand over no data, so a caller cannot pick up a half-read replay.
  EXPECT_FALSE(load.data.has_value());
  EXPECT_THAT(load.error, HasSubstr(GetParam().message));
}

// The length is given because the bytes include zeros, at which a plain C string would end: 8 + 4
// + 4 + 2 = 18.
const std::string kGarbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedReplay,
    ::testing::Values(
        DamagedCase{"Empty", "", "the file is empty"},
        DamagedCase{"BinaryGarbage", kGarbage, "not a Voltchain replay: the first line is not JSON"},
        DamagedCase{"SomeOtherJson", R"({"name":"level1","zones":[]})", "lacks \"format\": \"voltchain-replay\""},
        DamagedCase{"HeaderOnlyAnArray", "[1,2,3]\n", "lacks \"format\""},
        DamagedCase{"HeaderOverlong", std::string(70000, '['), "the first line is over 64 KiB"},
        DamagedCase{"CutMidLine", kSound.substr(0, kSound.size() - 20), "line 4: the event is not valid JSON"},
        DamagedCase{"CutAtALineEnd", kSound.substr(0, kSound.rfind('\n', kSound.size() - 2) + 1),
                    "ends after 2 of its 3 events"},
        DamagedCase{"CountBeyondTheFile", Edit(R"("events":3)", R"("events":4000000000000)"),
                    "the file ends after 3 of its 4000000000000 events"},
        DamagedCase{"ExtraEvent", kSound + R"({"frame":13,"id":0,"phase":"up","x":1,"y":1})" + "\n",
                    "line 5: more events than the 3 the header lists"},
        DamagedCase{"VersionNotText", Edit(R"("0.1.0")", "10"), "\"version\" is missing or not text"},
        DamagedCase{"SeedAsText", Edit(R"("seed":7)", R"("seed":"7")"), "\"seed\" is missing or not a whole number"},
        DamagedCase{"SeedNegative", Edit(R"("seed":7)", R"("seed":-7)"), "\"seed\" is missing or not a whole number"},
        DamagedCase{"FramesMissing", Edit(R"("frames":20,)", ""), "\"frames\" is missing"},
        DamagedCase{"OptionValueNotText", Edit(R"("1")", "1"), "option --levels is not text"},
        DamagedCase{"SaveDataNotText", Edit(R"("events":3)", R"("saveData":7,"events":3)"),
                    "\"saveData\" is not text"},
        DamagedCase{"OptionsAList", Edit(R"({"--levels":"1"})", R"(["--levels"])"),
                    "\"options\" is missing or not an object"},
        DamagedCase{"EventNotAnObject", Edit(R"({"frame":11,"id":0,"phase":"move","x":273.5,"y":300.0})", "[11,0]"),
                    "line 3: the event is not a JSON object"},
        DamagedCase{"FrameAsText", Edit(R"("frame":11)", R"("frame":"11")"),
                    "line 3: \"frame\" is missing or not a whole number"},
        DamagedCase{"FrameFractional", Edit(R"("frame":11)", R"("frame":11.5)"),
                    "line 3: \"frame\" is missing or not a whole number"},
        DamagedCase{"FrameBeyondInt64", Edit(R"("frame":11)", R"("frame":18446744073709551615)"), "line 3: \"frame\""},
        DamagedCase{"FramesOutOfOrder", Edit(R"("frame":11)", R"("frame":5)"),
                    "line 3: frame 5 comes after frame 10: events must be in frame order"},
        DamagedCase{"FrameNegative", Edit(R"("frame":10)", R"("frame":-2)"),
                    "line 2: frame -2 is before the first frame, 1"},
        DamagedCase{"FrameAfterTheSession", Edit(R"("frame":12)", R"("frame":21)"),
                    "line 4: frame 21 is after the session's last frame, 20"},
        DamagedCase{"IdMissing", Edit(R"("frame":11,"id":0,)", R"("frame":11,)"), "line 3: \"id\" is missing"},
        DamagedCase{"UnknownPhase", Edit(R"("move")", R"("hover")"),
                    "line 3: unknown phase \"hover\" (expected down, move or up)"},
        DamagedCase{"PhaseAsNumber", Edit(R"("move")", "1"), "line 3: \"phase\" is missing or not text"},
        DamagedCase{"NaNPosition", Edit(R"("x":273.5)", R"("x":NaN)"), "line 3: the event is not valid JSON"},
        DamagedCase{"NullPosition", Edit(R"("x":273.5)", R"("x":null)"),
                    "line 3: \"x\" is missing or not a finite number"},
        DamagedCase{"InfinitePosition", Edit(R"("y":300.0})", R"("y":1e999})"),
                    "line 2: the event holds a number too large to read"},
        DamagedCase{"PositionBeyondFloat", Edit(R"("x":273.5)", R"("x":1e39)"),
                    "line 3: x 1e+39 is beyond any screen position"},
        DamagedCase{"EventOverlong", Edit(R"("x":273.5)", R"("x":273.5,"pad":")" + std::string(600, 'a') + "\""),
                    "line 3: 663 bytes is too long for an event"},
        DamagedCase{"InvalidUtf8", Edit(R"("--levels")", "\"--lev\xc3\x28\""),
                    "not a Voltchain replay: the first line is not JSON"}),
    [](const ::testing::TestParamInfo<DamagedCase>& c) { return std::string(c.param.name); });

// DecodeReplay is given only text and cannot name a file, so the path in front of the message is
// LoadReplay's part. The garbage case shows that errors found in the contents get the same prefix
// as errors about the file itself.
TEST(ReplayFile, FileProblemsNameThePath) {
  TempDirectory dir;
  const auto missing = dir.Path() / "none.replay";
  const auto huge = dir.Path() / "huge.replay";
  const auto garbage = dir.Path() / "garbage.replay";
  // Sparse: takes no disk, but its size alone is refused before anything is read.
  WriteBytes(huge, kSound);
  // One byte past the limit is enough to be refused.
  std::filesystem::resize_file(huge, kMaxReplayBytes + 1);
  WriteBytes(garbage, kGarbage);

  const struct {
    std::filesystem::path path;
    const char* message;
  } cases[] = {
      {missing, "no such file"},
      {dir.Path(), "a folder, not a replay file"},
      {huge, "bigger than the 64 MiB a replay may take"},
      {garbage, "not a Voltchain replay"},
  };
  for (const auto& c : cases) {
    // The checks are EXPECTs, so one failing path does not hide the results of the others.
    const ReplayLoad load = LoadReplay(c.path, "0.1.0");
    EXPECT_FALSE(load) << c.path;
    EXPECT_THAT(load.error, StartsWith(c.path.string() + ": ")) << c.path;
    EXPECT_THAT(load.error, HasSubstr(c.message)) << c.path;
  }
}

// CheckReplay returns an empty string for a replay that may be saved and otherwise the reason.
// SaveReplay must give the same reason and leave no file. Events are counted from 1 in these
// messages, so damage to events[1] is reported as event 2.
TEST(ReplayFile, SavingRefusesWhatWouldNotLoad) {
  ReplayData sound;
  sound.version = "0.1.0";
  sound.frames = 10;
  // Frames 2 and 5 in a session of 10 leave room to break the order (5 becomes 1, before 2) and
  // the end (5 becomes 11, after 10) by changing one number.
  sound.events = {{2, {0, PointerPhase::Down, {1, 1}}}, {5, {0, PointerPhase::Up, {2, 2}}}};
  // The starting point must pass, or the cases below could be refused for a reason they did not
  // cause.
  ASSERT_EQ(CheckReplay(sound), "");

  const struct {
    const char* message;
    std::function<void(ReplayData&)> damage;
  } cases[] = {
      {"it has no version", [](ReplayData& r) { r.version.clear(); }},
      {"event 2: frame 1 comes after frame 2", [](ReplayData& r) { r.events[1].frame = 1; }},
      {"event 2: frame 11 is after the session's last frame, 10", [](ReplayData& r) { r.events[1].frame = 11; }},
      {"event 1: its position is not finite",
       [](ReplayData& r) { r.events[0].event.position.y = std::numeric_limits<float>::quiet_NaN(); }},
      {"event 1: its phase is none of", [](ReplayData& r) { r.events[0].event.phase = static_cast<PointerPhase>(3); }},
      {"option --x is not UTF-8 text", [](ReplayData& r) { r.options.Set("--x", "\xff"); }},
      {"its save data digest is not short UTF-8 text", [](ReplayData& r) { r.saveData = "\xff"; }},
  };
  TempDirectory dir;
  const auto file = dir.Path() / "refused.replay";
  for (const auto& c : cases) {
    // Each case damages its own copy, so faults do not add up from one case to the next.
    ReplayData replay = sound;
    c.damage(replay);
    EXPECT_THAT(CheckReplay(replay), HasSubstr(c.message));
    EXPECT_THAT(SaveReplay(replay, file), HasSubstr(c.message));
    // All cases share this path, so a file written by one would fail the later ones as well.
    EXPECT_FALSE(std::filesystem::exists(file)) << c.message;
  }
}

}  // namespace
