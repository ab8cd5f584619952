/*
 * Feeds whole content folders to LoadContent and checks what it reports. The shipped folder must
 * load; the other tests make a ContentFolder, which writes a small sound set to a temporary
 * directory, overwrite what they want to spoil and load the result. ContentErrors collects two
 * kinds of finding: mistakes, for which LoadContent returns nothing, and warnings, with which the
 * content still loads. Cases match parts of the messages, so a reworded message has to be changed
 * here too. The folder is deleted with its object, so loading must happen within its lifetime.
 */
#include "engine/localization/DeviceLanguage.h"
#include "game/content/ContentSet.h"
#include "game/content/JsonReader.h"
#include "game/content/TuningRanges.h"
#include "game/content/GameConfigs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using namespace game;

namespace {

// A straight road 40 units long with one piece on it. The byte checks further down use the same
// text as the sound part of the level file.
const char* kLevel = R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}],
  "pieces": [{"kind": "collectable", "at": 5}], "finish": {"kind": "plain"}})";

// Every listed language needs each term, and English has to be among the languages, or the base
// folder itself would be refused.
const char* kTerms = R"({"languages": ["English", "Korean"],
  "terms": {"InGame.Level": {"English": "Level", "Korean": "레벨"}}})";

// A minimal sound content folder; each case spoils one file.
class ContentFolder {
 public:
  // The process id keeps test processes running side by side apart, the counter keeps folders
  // within one process apart.
  ContentFolder() : root_(fs::temp_directory_path() / ("vc-content-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter_++))) {
    // A process that died before its destructor ran can leave a folder behind, and ids are reused;
    // stale files would mix with the new set.
    fs::remove_all(root_);
    // A set that loads as it stands. looks/themes.json isn't part of it, so a case about themes
    // adds the file. Forward speed 10 brings the slow-down pad warning, so tests that count
    // warnings set their own speed or filter the list.
    Write("config/game-configs.json", R"({"forwardSpeed": 10})");
    Write("levels/chapters.json", R"({"chapters": [{"levels": ["one"]}]})");
    Write("levels/one.json", kLevel);
    Write("localization/terms.json", kTerms);
    Write("leaderboard/names.txt", "Ana\nBo\n");
    Write("leaderboard/flags.json", R"({"flags": [{"code": "a", "stripes": ["#ffffff", "#000000"]}]})");
    Write("map/stations.json", R"({"stations": [{"name": "One", "key": "station-one", "price": 10, "at": [0, 0]}]})");
  }
  ~ContentFolder() { fs::remove_all(root_); }
  // Replaces the file if it exists, as opening the stream truncates it, and makes missing
  // directories first. The stream is a temporary, so it's closed and its text written out by the
  // end of the statement, before any load.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  const fs::path& Root() const { return root_; }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

TEST(ContentCheckTest, ShippedContentIsSound) {
  ContentErrors errors;
  auto set = LoadContent(DefaultContentDir(), errors);
  EXPECT_TRUE(set.has_value()) << errors.Format();
  ASSERT_TRUE(set);
  EXPECT_GE(set->LevelsInOrder().size(), 1u);
}

TEST(ContentCheckTest, ShippedTermsSpeakEveryLanguageTheGameSelects) {
  ContentErrors errors;
  auto set = LoadContent(DefaultContentDir(), errors);
  ASSERT_TRUE(set) << errors.Format();
  const engine::LocalizationTable& table = set->localization;
  // Both directions count: a language the game can select but the table lacks fails, and so does
  // one in the table that can't be selected.
  EXPECT_EQ(table.Languages(), engine::DeviceLanguage::Supported());
  EXPECT_EQ(table.CurrentLanguage(), "English");
  for (const char* term : {"InGame.Level", "Menu.TapToStart", "Result.Continue", "Result.Restart", "Result.SkipLevel",
                           "Result.LevelComplete", "Result.LevelFailed", "Reward.NoThanks", "Reward.Get",
                           "Offer.ExtraBatteries", "Offer.SaveBatteries", "Ads.Advertisement", "Ads.Banner",
                           "Ads.Privacy", "Common.Close", "Upgrade.BatteryCount", "Upgrade.BatteryPower",
                           "Upgrade.OfflineEarning", "Upgrade.Free", "Upgrade.Level", "Offline.PerHour", "Offline.WelcomeBack",
                           "Offline.Collect"}) {
    EXPECT_TRUE(table.HasTerm(term)) << term;
  }
  EXPECT_EQ(table.GetTranslation("InGame.Level", "Chinese (Traditional)"), "關卡");
  EXPECT_EQ(table.GetTranslation("InGame.Level", "Russian"), "Уровень");
  // A stage of the game and an upgrade's level are different words there.
  EXPECT_EQ(table.GetTranslation("Upgrade.Level", "Chinese (Traditional)"), "等級");
}

// A slow-down pad sets the speed to 23 whatever forwardSpeed is.
TEST(ContentCheckTest, AForwardSpeedBelowTheSlowDownPadsIsAWarning) {
  // The pad's speed itself is the boundary: 23.0 isn't below 23, so it brings no warning.
  for (const auto& [speed, warned] : {std::pair{22.5, true}, std::pair{23.0, false}}) {
    ContentFolder folder;
    folder.Write("config/game-configs.json", fmt::format(R"({{"forwardSpeed": {}}})", speed));
    ContentErrors errors;
    auto set = LoadContent(folder.Root(), errors);
    ASSERT_TRUE(set) << errors.Format();
    ASSERT_EQ(errors.Warnings().size(), warned ? 1u : 0u) << speed;
    if (!warned) continue;
    EXPECT_EQ(errors.Warnings()[0].entry, "forwardSpeed");
    EXPECT_EQ(errors.Warnings()[0].message,
              "22.5 is below the 23 a slow-down pad sets: a speed-pad with direction \"down\" would speed the chain up");
  }
}

// Lanes at -3, 0 and 3 on the 6-wide road lay the outer ones half over the curb.
TEST(ContentCheckTest, SocketRoadLanesPastTheRoadsEdgeAreAWarning) {
  // The message's figures fit a reach of 1.43 times xPos: 3 gives 4.29, past the edge at 3, while
  // 2 gives 2.86 and stays on the road. The advice fits 3 / 1.43, about 2.10.
  for (const auto& [xPos, warned] : {std::pair{3.0, true}, std::pair{2.0, false}}) {
    ContentFolder folder;
    // A speed above 23 keeps the slow-down pad warning out, so the count below is the lanes'
    // alone.
    folder.Write("config/game-configs.json", R"({"forwardSpeed": 26})");
    folder.Write("levels/one.json", fmt::format(R"({{"platforms": [{{"points": [[0,0,0],[0,0,200]]}}],
      "pieces": [{{"kind": "socket-road", "at": 20, "xPos": {}, "groups": [{{"pieces": []}}, {{"pieces": []}},
      {{"pieces": []}}]}}], "finish": {{"kind": "plain"}}}})",
                                                xPos));
    ContentErrors errors;
    auto set = LoadContent(folder.Root(), errors);
    ASSERT_TRUE(set) << errors.Format();
    ASSERT_EQ(errors.Warnings().size(), warned ? 1u : 0u) << xPos;
    if (warned) {
      EXPECT_EQ(errors.Warnings()[0].message,
                "its outer lanes reach 4.29 from the centre, past the road's edge at 3: an xPos of at most 2.10 keeps "
                "them on the road");
    }
  }
}

TEST(ContentCheckTest, ATuningValueNothingReadsIsAWarningNotAMistake) {
  ContentFolder folder;
  // Speed 30 stays clear of the slow-down pad warning. Of the two other keys just one is reported,
  // which shows that requiredUpdateCurrency doesn't count as unread.
  folder.Write("config/game-configs.json", R"({"forwardSpeed": 30, "droneMaxVelocity": 4, "requiredUpdateCurrency": 300})");
  ContentErrors errors;
  auto set = LoadContent(folder.Root(), errors);
  ASSERT_TRUE(set) << errors.Format();
  ASSERT_EQ(errors.Warnings().size(), 1u);
  EXPECT_EQ(errors.Warnings()[0].entry, "droneMaxVelocity");
  EXPECT_NE(errors.Warnings()[0].ToString().find("config/game-configs.json: droneMaxVelocity: nothing in the game reads"),
            std::string::npos);
  // Every key the list names is a tuning value (a typo there would hide a real one).
  GameConfigs configs;
  // Gives each unread key a value of a type its loader accepts, chosen by name: a point for
  // cameraWidePos, an easing name where the key contains "Ease", else the number 1. An unread key
  // of another type needs its own branch here.
  nlohmann::json all = nlohmann::json::object();
  for (const std::string& key : GameConfigs::UnreadKeys()) all[key] = key == "cameraWidePos" ? nlohmann::json{0, 0, 0}
                                                                     : key.find("Ease") != std::string::npos
                                                                         ? nlohmann::json("Linear")
                                                                         : nlohmann::json(1);
  ContentErrors unknown;
  // Load takes the keys it knows from the reader, and Finish reports those left over as unknown.
  // An empty list means that every unread key is still a real tuning value.
  JsonReader reader(all, "configs", "", unknown);
  configs.Load(reader);
  reader.Finish();
  EXPECT_TRUE(unknown.Empty()) << unknown.Format();
}

TEST(ContentCheckTest, MinimalFolderLoadsAndAppliesValues) {
  ContentFolder folder;
  ContentErrors errors;
  auto set = LoadContent(folder.Root(), errors);
  ASSERT_TRUE(set) << errors.Format();
  GameConfigs configs;
  // Overlays only the values the file sets: forwardSpeed becomes 10, and FastForwardSpeed keeps
  // what GameConfigs started with.
  set->ApplyConfigs(configs);
  EXPECT_FLOAT_EQ(configs.ForwardSpeed(), 10.0f);
  EXPECT_FLOAT_EQ(configs.FastForwardSpeed, 30.0f);  // untouched default
  EXPECT_EQ(set->levels.at("one").pieces.size(), 1u);
}

// One case of content that must be refused. The text replaces the whole file, so whatever should
// stay sound has to be repeated in it.
struct Mistake {
  const char* name;
  const char* file;
  const char* text;
  const char* expected;  // the message must name the file, the entry and the fault
};

// gtest finds this by argument lookup and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const Mistake& m, std::ostream* out) { *out << m.name; }

class ContentMistakeTest : public ::testing::TestWithParam<Mistake> {};

// The rest of the folder stays sound, so the refusal comes from the one file. A substring is
// looked for, which lets a case give just the part of the message that matters.
TEST_P(ContentMistakeTest, IsReportedWithFileEntryAndFault) {
  const Mistake& m = GetParam();
  ContentFolder folder;
  folder.Write(m.file, m.text);
  ContentErrors errors;
  EXPECT_FALSE(LoadContent(folder.Root(), errors));
  ASSERT_FALSE(errors.Empty());
  EXPECT_NE(errors.Format().find(m.expected), std::string::npos) << errors.Format();
}

// Some faults need sums. PieceBeyondRoad puts three gems at 38, 40 and 42 on a road of 40, so the
// last one is reported. The bulb line at 38 leaves 2 units where 3 are needed, and its chain is
// counted as 1 battery at the start, 9 from the gate and 1 collected: 11. The tower's line at 25
// leaves 15 of the 19 units it needs. The name of each case becomes part of the test's name, so it
// has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ContentMistakeTest,
    ::testing::Values(
        Mistake{"UnknownKey", "config/game-configs.json", R"({"fowardSpeed": 3})",
                "config/game-configs.json: fowardSpeed: unknown key"},
        Mistake{"UnknownEase", "config/game-configs.json", R"({"batteryFillEase": "OutBoing"})",
                "game-configs.json: batteryFillEase: 'OutBoing' is not an easing name"},
        Mistake{"WrongType", "config/game-configs.json", R"({"minSpeed": "fast"})",
                "game-configs.json: minSpeed: expected a number"},
        Mistake{"OutOfRange", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {},
                    "pieces": [{"kind": "battery-gate", "value": -4, "at": 5}]})",
                "levels/one.json: pieces[0].value: -4 is out of range"},
        Mistake{"UnknownKind", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {},
                    "pieces": [{"kind": "lazer", "at": 5}]})",
                "levels/one.json: pieces[0].kind: unknown piece kind 'lazer'"},
        Mistake{"FinishSettingOutOfRange", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {"kind": "vertical", "sockets": 0}})",
                "levels/one.json: finish.sockets: 0 is out of range"},
        Mistake{"SettingOfAnotherFinishKind", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {"kind": "mob", "sockets": 4}})",
                "levels/one.json: finish.sockets: unknown key"},
        Mistake{"WheelPrizesNotAList", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {"kind": "fortune", "prizes": "1,2,x,4"}})",
                "levels/one.json: finish.prizes: expected 4 to 16 whole numbers from 1 to 100"},
        Mistake{"PlatformWithoutPoints", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}, {"points": []}], "finish": {}})",
                "levels/one.json: platforms[1].points: a platform with no points"},
        Mistake{"MissingLevelFile", "levels/chapters.json", R"({"chapters": [{"levels": ["one", "two"]}]})",
                "levels/chapters.json: chapters[0].levels[1]: level 'two' has no file"},
        Mistake{"PieceBeyondRoad", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {},
                    "pieces": [{"kind": "gem", "at": 38, "count": 3, "spacing": 2}]})",
                "pieces[0].at: 42 is beyond the end of the road"},
        // Bulbs need three units after the line or the converter keeps its batteries for ever.
        Mistake{"BulbFinishWithoutRoomToEnd", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {"kind": "bulb", "at": 38},
                    "pieces": [{"kind": "battery-gate", "value": 9, "at": 5}, {"kind": "collectable", "at": 9}]})",
                "levels/one.json: finish: the run can't end: the bulb finish has 2.0 units of road after its line and "
                "needs 3.0 to take in the chain (up to 11 batteries on this level)"},
        Mistake{"TowerWithoutRoomForItsBonusJump", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {"kind": "vertical", "at": 25}})",
                "levels/one.json: finish: the run can't end: the vertical finish has 15.0 units of road after its "
                "line and needs 19.0"},
        Mistake{"BadJson", "levels/one.json", R"({"platforms": [)", "levels/one.json: is not valid JSON"},
        Mistake{"RestartOutsideTable", "levels/chapters.json",
                R"({"chapters": [{"levels": ["one"]}], "restartLevel": 3})",
                "chapters.json: restartLevel: chapter 0 has no level 3"},
        Mistake{"MissingTranslation", "localization/terms.json",
                R"({"languages": ["English", "Korean"], "terms": {"InGame.Level": {"English": "Level"}}})",
                "localization/terms.json: terms.InGame.Level.Korean: missing translation"},
        Mistake{"TranslationForUnlistedLanguage", "localization/terms.json",
                R"({"languages": ["English"], "terms": {"InGame.Level": {"English": "Level", "Frnech": "Niveau"}}})",
                "terms.json: terms.InGame.Level.Frnech: unknown language"},
        Mistake{"NoEnglish", "localization/terms.json",
                R"({"languages": ["Korean"], "terms": {"InGame.Level": {"Korean": "레벨"}}})",
                "localization/terms.json: languages: must include English"},
        Mistake{"MisspeltLanguage", "localization/terms.json",
                R"({"languages": ["English", "Japanes"], "terms": {}})",
                "localization/terms.json: languages[1]: 'Japanes' is not a language the game can select"},
        Mistake{"UnknownTermsKey", "localization/terms.json",
                R"({"languages": ["English"], "terms": {}, "default": "English"})",
                "localization/terms.json: default: unknown key"},
        Mistake{"NoNames", "leaderboard/names.txt", "\n\n", "leaderboard/names.txt: holds no name"},
        Mistake{"FlagWithOneStripe", "leaderboard/flags.json", R"({"flags": [{"code": "a", "stripes": ["#ffffff"]}]})",
                "leaderboard/flags.json: flags[0].stripes: needs 2 to 5 colours"},
        // A station key that could land on another setting in the save data (here the coin balance).
        Mistake{"StationKeyOutsideItsRange", "map/stations.json",
                R"({"stations": [{"name": "One", "key": "currency", "price": 10}]})",
                "map/stations.json: stations[0].key: must start with \"station-\""},
        Mistake{"ThemeWithoutWater", "looks/themes.json",
                R"({"themes": [{"name": "Noon", "sky": "#86d4fb", "fog": "#c9ecff"}]})",
                "looks/themes.json: themes[0].water: a theme needs its sky, fog and water colours"},
        Mistake{"ZoneOfAMaterialTheWorldLacks", "looks/themes.json",
                R"({"themes": [{"sky": "#000000", "fog": "#000000", "water": "#000000"}],
                    "zones": [{"material": "Lava", "colors": ["#ff0000"]}]})",
                "looks/themes.json: zones[0].material: 'Lava' is not one of"},
        Mistake{"LevelZoneThatDoesNotExist", "levels/one.json",
                R"({"zone": 2, "platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {}})",
                "levels/one.json: zone: zone 2 does not exist"},
        Mistake{"TutorialNameWithASpace", "levels/one.json",
                R"({"tutorials": ["first steer"], "platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {}})",
                "levels/one.json: tutorials[0]: a tutorial name is"},
        Mistake{"TitleTermMissing", "levels/one.json",
                R"({"titleTerm": "Level.One", "platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {}})",
                "levels/one.json: titleTerm: 'Level.One' is not a term"},
        Mistake{"CheckpointOnNoSide", "levels/one.json",
                R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {},
                    "pieces": [{"kind": "checkpoint", "at": 5, "side": "middle"}]})",
                "levels/one.json: pieces[0].side: 'middle' is not one of"},
        Mistake{"StationKeyTwice", "map/stations.json",
                R"({"stations": [{"name": "A", "key": "station-a"}, {"name": "B", "key": "station-a"}]})",
                "stations[1].key: 'station-a' is used twice"}),
    [](const ::testing::TestParamInfo<Mistake>& p) { return std::string(p.param.name); });

TEST(ContentCheckTest, EveryMistakeIsListedNotJustTheFirst) {
  ContentFolder folder;
  // Four faults in two files: an unknown key and a wrong type here, an empty platform and an
  // unknown finish kind in the level. Fewer than four would mean that checking stopped early.
  folder.Write("config/game-configs.json", R"({"a": 1, "minSpeed": "x"})");
  folder.Write("levels/one.json", R"({"platforms": [{"points": []}], "finish": {"kind": "rocket"}})");
  ContentErrors errors;
  EXPECT_FALSE(LoadContent(folder.Root(), errors));
  EXPECT_GE(errors.Count(), 4u) << errors.Format();
}

// Content that used to pass the check and then abort the game or keep a run
// going for ever: each must be a listed mistake.
struct OutOfBounds {
  const char* name;
  const char* file;
  std::string text;
  const char* expected;
};

// The points come as a bare list such as [0,0,0],[0,0,40]; the outer brackets are added here.
std::string LevelWithPoints(const std::string& points) {
  return R"({"platforms": [{"points": [)" + points + R"(]}], "finish": {}})";
}

// Swings x between 0 and reach while z grows by one a point, so no two points are alike: ZigZag(3,
// 5) gives [0,0,0],[5,0,1],[0,0,2]. With 400 points and a reach of 4000 it makes a road of about
// 1.6 million units whose points all stay within 5000 of the origin and whose count is under the
// limit of 500, so only the length is at fault.
std::string ZigZag(int points, int reach) {
  std::string out;
  for (int i = 0; i < points; ++i)
    out += (i ? "," : "") + std::string("[") + std::to_string(i % 2 ? reach : 0) + ",0," + std::to_string(i) + "]";
  return out;
}

void PrintTo(const OutOfBounds& m, std::ostream* out) { *out << m.name; }

class ContentBoundsTest : public ::testing::TestWithParam<OutOfBounds> {};

TEST_P(ContentBoundsTest, IsAMistakeNotACrashOrAnEndlessRun) {
  const OutOfBounds& m = GetParam();
  ContentFolder folder;
  folder.Write(m.file, m.text);
  ContentErrors errors;
  EXPECT_FALSE(LoadContent(folder.Root(), errors));
  EXPECT_NE(errors.Format().find(m.expected), std::string::npos) << errors.Format();
}

// The count of 18446744073709551615 doesn't fit a signed 64-bit number and is reported as the
// largest one, 9223372036854775807, rather than wrapping to -1. The path ../config/game-configs
// leads to a file that does exist, so it's the form of the name that gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ContentBoundsTest,
    ::testing::Values(
        OutOfBounds{"NumberBeyondDouble", "config/game-configs.json", R"({"forwardSpeed": 1e999})",
                    "game-configs.json: holds a value that cannot be read"},
        OutOfBounds{"NegativeMinSpeed", "config/game-configs.json", R"({"minSpeed": -1})",
                    "game-configs.json: minSpeed: -1 is out of range"},
        OutOfBounds{"SpacingLongerThanAnyRoad", "config/game-configs.json", R"({"batteryMinDistance": 1e6})",
                    "batteryMinDistance: 1000000 is out of range"},
        OutOfBounds{"HugeUnsignedCount", "levels/one.json",
                    R"({"platforms": [{"points": [[0,0,0],[0,0,40]]}], "finish": {},
                        "pieces": [{"kind": "gem", "at": 5, "count": 18446744073709551615}]})",
                    "pieces[0].count: 9223372036854775807 is out of range"},
        OutOfBounds{"LongLevelName", "levels/chapters.json",
                    R"({"chapters": [{"levels": ["one", ")" + std::string(300, 'a') + R"("]}]})",
                    "chapters[0].levels[1]: a level name is at most 100 bytes"},
        OutOfBounds{"ChapterTableAsLevel", "levels/chapters.json", R"({"chapters": [{"levels": ["chapters"]}]})",
                    "chapters[0].levels[0]: 'chapters' is the chapter table"},
        OutOfBounds{"LevelOutsideLevels", "levels/chapters.json",
                    R"({"chapters": [{"levels": ["one", "../config/game-configs"]}]})",
                    "chapters[0].levels[1]: '../config/game-configs' is not a file name in levels/"},
        OutOfBounds{"AbsolutePathAsLevel", "levels/chapters.json",
                    R"({"chapters": [{"levels": ["/etc/hostname"]}]})", "is not a file name in levels/"},
        OutOfBounds{"FarAwayPoint", "levels/one.json", LevelWithPoints("[0,0,0],[0,0,100000000]"),
                    "platforms[0].points[1]: lies more than 5000 units from the origin"},
        OutOfBounds{"RepeatedPoint", "levels/one.json", LevelWithPoints("[0,0,0],[0,0,40],[0,0,40]"),
                    "platforms[0].points[2]: repeats the point before it"},
        OutOfBounds{"TooManyPoints", "levels/one.json", LevelWithPoints(ZigZag(600, 1)),
                    "platforms[0].points: 600 points; a platform has at most 500"},
        OutOfBounds{"RoadTooLong", "levels/one.json", LevelWithPoints(ZigZag(400, 4000)),
                    "platforms: the road is"},
        OutOfBounds{"FlatNormal", "levels/one.json",
                    R"({"platforms": [{"spline": [{"position": [0,0,0], "normal": [0,0,0]},
                                                   {"position": [0,0,40]}]}], "finish": {}})",
                    "spline[0].normal: a normal needs a direction"},
        OutOfBounds{"TooManyPieces", "levels/one.json",
                    R"({"platforms": [{"points": [[0,0,0],[0,0,400]]}], "finish": {},
                        "pieces": [)" + [] {
                      std::string pieces;
                      // Twelve entries of 200 gems make 2400, over the limit of 2000 though no
                      // single entry comes near it. Spacing 0 keeps them all at 1, on the road.
                      for (int i = 0; i < 12; ++i)
                        pieces += (i ? "," : "") + std::string(R"({"kind": "gem", "at": 1, "count": 200, "spacing": 0})");
                      return pieces;
                    }() + "]}",
                    "the level has more than 2000 pieces"}),
    [](const ::testing::TestParamInfo<OutOfBounds>& p) { return std::string(p.param.name); });

// Every content file is UTF-8 text of at most 4 MiB without NUL bytes, the
// names file as much as the JSON ones: each spoiled file is named.
TEST(ContentCheckTest, EveryFileMustBeUtf8TextWithoutNulsWithinFourMiB) {
  struct Spoil {
    const char* name;
    std::string bytes;  // added to the file's own text
    const char* expected;
  };
  // The NUL is given with its length, since a plain C string would end before it and add nothing.
  // (4u << 20) + 1 is 4194305 bytes, one over the limit even before the file's own text.
  const Spoil spoils[] = {
      {"invalid UTF-8", "\xc3\x28", "is not UTF-8 text"},
      {"a NUL byte", std::string("\0", 1), "holds a NUL byte"},
      {"over 4 MiB", std::string((4u << 20) + 1, ' '), "is larger than the 4 MiB a content file may be"},
  };
  // Sound text for each file, so the added bytes are the only fault. looks/themes.json has to be
  // given in full, as the base folder has none.
  const std::pair<const char*, const char*> files[] = {
      {"leaderboard/names.txt", "Ana\nBo"},
      {"leaderboard/flags.json", R"({"flags": [{"code": "a", "stripes": ["#ffffff", "#000000"]}]})"},
      {"map/stations.json", R"({"stations": [{"name": "One", "key": "station-one", "price": 10, "at": [0, 0]}]})"},
      {"looks/themes.json", R"({"themes": [{"name": "Noon", "sky": "#86d4fb", "fog": "#c9ecff", "water": "#2ebfdc"}]})"},
      {"levels/one.json", kLevel},
      {"config/game-configs.json", R"({"forwardSpeed": 10})"},
  };
  for (const auto& [file, text] : files) {
    for (const Spoil& spoil : spoils) {
      SCOPED_TRACE(std::string(file) + ", " + spoil.name);
      // A new folder for each pair, or the file spoiled in one round would still be there in the
      // next.
      ContentFolder folder;
      // Inside a name or a comment, where only the bytes themselves can tell.
      const std::string body = std::string(file).ends_with(".txt") ? std::string(text) + spoil.bytes
                                                                   : std::string(text) + "\n// " + spoil.bytes;
      folder.Write(file, body);
      ContentErrors errors;
      EXPECT_FALSE(LoadContent(folder.Root(), errors));
      EXPECT_NE(errors.Format().find(std::string(file) + ": " + spoil.expected), std::string::npos)
          << errors.Format();
    }
  }
}

TEST(ContentCheckTest, EveryTuningDefaultAndShippedValueLiesInItsRange) {
  // Both ends of the range are allowed. EXPECT lets the test go on, so one run lists every value
  // that is out of range.
  const auto inRange = [](const char* name, double value) {
    const TuningRange range = TuningRangeOf(name);
    EXPECT_TRUE(value >= range.min && value <= range.max) << name << " = " << value;
  };
// The config lists call this macro for each tuning value with its name, accessor and default, so a
// value added to a list is checked here without further work. #name turns the name into the string
// that TuningRangeOf looks up.
#define VOLTCHAIN_CHECK(name, accessor, def) inRange(#name, def);
  VOLTCHAIN_CONFIG_FLOATS(VOLTCHAIN_CHECK)
  VOLTCHAIN_CONFIG_INTS(VOLTCHAIN_CHECK)
#undef VOLTCHAIN_CHECK
  std::ifstream in(DefaultContentDir() / "config" / "game-configs.json");
  // The last two arguments make a syntax error throw and let the file hold comments.
  const auto shipped = nlohmann::json::parse(in, nullptr, true, true);
  for (const auto& [name, value] : shipped.items())
    if (value.is_number()) inRange(name.c_str(), value.get<double>());
}

}  // namespace

// The pieces are the inside of a JSON list, so a case may give several with commas between.
// Outcome and finish have defaults for a loss at a plain finish, and outcome is read only for a
// case that warns.
struct LauncherCase {
  const char* name;
  const char* pieces;
  bool warned;
  const char* outcome = "the run is lost";  // what the warning says happens
  const char* finish = R"({"kind": "plain"})";
};

class LauncherLandingTest : public ::testing::TestWithParam<LauncherCase> {};

// At forward speed 10 a jump button's hop carries about 12 units, a ramp's
// about 7.5 past its 4-unit deck; at the speed-up pad's 30, three times that.
TEST_P(LauncherLandingTest, ALaunchLandingPastTheRoadsEndIsAWarning) {
  const LauncherCase& c = GetParam();
  ContentFolder folder;
  // The case distances are worked out from these speeds and jump powers; change one and the
  // positions in the table no longer fit.
  folder.Write("config/game-configs.json", R"({"forwardSpeed": 10, "jumpPower": 5, "buttonJumpPower": 9})");
  folder.Write("levels/one.json", std::string(R"({"platforms": [{"points": [[0,0,0],[0,0,200]]}], "pieces": [)") +
                                      c.pieces + R"(], "finish": )" + c.finish + "}");
  ContentErrors errors;
  auto set = LoadContent(folder.Root(), errors);
  ASSERT_TRUE(set) << errors.Format();
  // At forward speed 10 the slow-down pad's warning stands beside the launchers'.
  std::vector<std::string> launchers;
  // Keeps the warnings whose entry starts with pieces[; rfind with position 0 tests the start
  // alone. Without this the forwardSpeed warning would raise each count by one.
  for (const ContentError& w : errors.Warnings())
    if (w.entry.rfind("pieces[", 0) == 0) launchers.push_back(w.ToString());
  ASSERT_EQ(launchers.size(), c.warned ? 1u : 0u);
  if (!c.warned) return;
  const std::string text = launchers[0];
  EXPECT_NE(text.find("levels/one.json: pieces["), std::string::npos) << text;
  EXPECT_NE(text.find("past the road's end at 200"), std::string::npos) << text;
  EXPECT_NE(text.find(c.outcome), std::string::npos) << text;
}

// The road ends at 200. A button at 150 lands near 162 and one at 195 near 207; the ramp at 190
// adds its 4-unit deck and 7.5 of flight, which makes 201.5. Behind the up pad the button at 185
// carries about 36 units to 221, though at speed 10 it would land at 197, so the case fails if the
// pad is ignored. At the slow-down pad's 23 the button at 160 carries about 28 and lands near 188.
// The last two differ only in where the finish line stands under the hop.
INSTANTIATE_TEST_SUITE_P(
    Launchers, LauncherLandingTest,
    ::testing::Values(LauncherCase{"ButtonLandsOnTheRoad", R"({"kind": "jump-button", "at": 150})", false},
                      LauncherCase{"ButtonNearTheEnd", R"({"kind": "jump-button", "at": 195})", true},
                      LauncherCase{"RampNearTheEnd", R"({"kind": "jump-ramp", "at": 190})", true},
                      LauncherCase{"SlowedDownBeforeTheButton", R"({"kind": "speed-pad", "direction": "up", "at": 100},
                                      {"kind": "speed-pad", "direction": "down", "at": 150},
                                      {"kind": "jump-button", "at": 160})", false},
                      LauncherCase{"SpedUpButtonCarriesFurther", R"({"kind": "speed-pad", "direction": "up", "at": 100},
                                      {"kind": "jump-button", "at": 185})", true},
                      // The hop is about 2.4 high over a line 2 units on, about 4.2 over one 6 units on.
                      LauncherCase{"CrossingTheFinishLineInTheAirWins", R"({"kind": "jump-button", "at": 190})", true,
                                   "crosses the finish line at 192 in the air and the run is won",
                                   R"({"kind": "plain", "at": 192})"},
                      LauncherCase{"FlyingOverTheFinishLineLoses", R"({"kind": "jump-button", "at": 190})", true,
                                   "flies over the finish line at 196, too high for it, and off the road: the run is lost",
                                   R"({"kind": "plain", "at": 196})"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ContentCheckTest, ShippedLaunchersLandOnTheRoad) {
  ContentErrors errors;
  auto set = LoadContent(DefaultContentDir(), errors);
  ASSERT_TRUE(set) << errors.Format();
  // Other warnings are allowed for shipped content; only those with these words count, so
  // rewording the launcher message means changing the search too.
  for (const ContentError& w : errors.Warnings()) EXPECT_EQ(w.message.find("jump lands"), std::string::npos) << w.ToString();
}
