// The checker's answers to level wiring: every unknown moment, action,
// channel, tag, target or term is named with its file and entry.
#include "game/content/ContentSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace game;

namespace {

// "Sign.Ready" is what the board starts with and "Sign.Go" is what the cases switch it to.
// "Sign.Gone" must stay out of here, because the MissingTerm case counts on its absence.
const char* kTerms = R"({"languages": ["English"],
  "terms": {"Sign.Ready": {"English": "Ready?"}, "Sign.Go": {"English": "Go!"}}})";

// A level whose pieces come from the case; a sign "board" stands at 30.
std::string Level(const std::string& pieces, const std::string& channels = R"(["passed"])") {
  // The text is spliced into JSON by hand, so `pieces` must be one or more complete objects
  // without a trailing comma, and `channels` a whole JSON array. The board is written first and
  // takes index 0, so the case's own piece is pieces[1], which is the index the expected messages
  // name. Putting another piece ahead of it would shift them.
  return R"({"channels": )" + channels + R"(, "platforms": [{"points": [[0,0,0],[0,0,60]]}], "finish": {},
    "pieces": [{"kind": "sign", "id": "board", "term": "Sign.Ready", "at": 30, "x": -4}, )" +
         pieces + "]}";
}

class WiringFolder {
 public:
  // The process id keeps test processes running side by side apart, and the counter does the same
  // for folders made within one process.
  explicit WiringFolder(const std::string& level)
      : root_(fs::temp_directory_path() / ("vc-wiring-" + std::to_string(::getpid()) + "-" + std::to_string(n_++))) {
    // Process ids get reused, so a run that ended without its destructor may have left a folder of
    // the same name. Clearing it keeps old files out of this case; a folder that doesn't exist is
    // no error.
    fs::remove_all(root_);
    Write("config/game-configs.json", "{}");
    // The id "one" ties this list to levels/one.json. The tests look the level up by that id, and
    // several expected messages begin with that file name.
    Write("levels/chapters.json", R"({"chapters": [{"levels": ["one"]}]})");
    Write("levels/one.json", level);
    // This and the files below it have to pass the loader, since the tests of sound wiring expect
    // no failure from the folder as a whole.
    Write("localization/terms.json", kTerms);
    Write("leaderboard/names.txt", "Ana\n");
    Write("leaderboard/flags.json", R"({"flags": [{"code": "a", "stripes": ["#ffffff", "#000000"]}]})");
    Write("map/stations.json", R"({"stations": [{"name": "One", "key": "station-one", "price": 10}]})");
  }
  // Also runs when an ASSERT leaves the test early, as that is a plain return from the test body.
  ~WiringFolder() { fs::remove_all(root_); }
  const fs::path& Root() const { return root_; }

 private:
  void Write(const std::string& rel, const std::string& text) {
    // Opening a stream doesn't create directories, so the parent is made first. One that already
    // exists is left as it is.
    fs::create_directories((root_ / rel).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before LoadContent reads it.
    std::ofstream(root_ / rel) << text;
  }
  // One counter for the whole class, raised as each folder takes its name.
  static inline int n_ = 0;
  fs::path root_;
};

// Follows sound wiring from JSON to LevelData: the raisers and their actions must keep their
// written order, and "pick": "one" must arrive as pickOne.
TEST(WiringCheckTest, AWiredLevelReadsWithItsRaisersAndActions) {
  WiringFolder folder(Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [
      {"on": "trigger-enter", "tag": "Battery", "delay": 0.5,
       "actions": [{"do": "raise", "channel": "passed"}, {"do": "play-sound", "sound": "coin"}, {"do": "destroy"}]},
      {"on": "channel", "channel": "OnGameStart", "pick": "one", "repeat": 3, "once": true,
       "actions": [{"do": "set-text", "target": "board", "term": "Sign.Go"},
                   {"do": "random-text", "target": "board", "terms": ["Sign.Go", "Sign.Ready"]}]}]})"));
  ContentErrors errors;
  auto set = LoadContent(folder.Root(), errors);
  // Fatal, because the lines below dereference the set; the loader's reasons are printed if it is
  // empty.
  ASSERT_TRUE(set) << errors.Format();
  const LevelData& level = set->levels.at("one");
  EXPECT_EQ(level.channels, std::vector<std::string>{"passed"});
  ASSERT_EQ(level.pieces.size(), 2u);
  EXPECT_EQ(level.pieces[0].wiring.id, "board");
  const auto& raisers = level.pieces[1].wiring.raisers;
  // The sizes are asserted before indexing, so a raiser that got lost fails the test instead of
  // reading past the vector.
  ASSERT_EQ(raisers.size(), 2u);
  EXPECT_EQ(raisers[0].on, "trigger-enter");
  EXPECT_FLOAT_EQ(raisers[0].delay, 0.5f);
  ASSERT_EQ(raisers[0].actions.size(), 3u);
  EXPECT_EQ(raisers[0].actions[1].sound, "coin");
  EXPECT_TRUE(raisers[1].pickOne);
  EXPECT_EQ(raisers[1].repeat, 3);
  EXPECT_TRUE(raisers[1].once);
  EXPECT_EQ(raisers[1].actions[1].terms.size(), 2u);
}

// One broken level and the message it must bring. The name becomes part of the test's name, so
// GoogleTest needs it unique within its suite and made of letters, digits and underscores.
struct Mistake {
  const char* name;
  std::string level;
  const char* expected;
};

// GoogleTest finds this by argument lookup, so it must stay in Mistake's namespace. A failing case
// then shows its short name instead of the raw bytes of the struct.
void PrintTo(const Mistake& m, std::ostream* os) { *os << m.name; }

class WiringMistakeTest : public ::testing::TestWithParam<Mistake> {};

// Runs for the cases of both suites below. The expected text is searched for anywhere in the
// formatted errors, so a case may leave out the start of the path, and further errors beside it
// don't fail the test.
TEST_P(WiringMistakeTest, IsReportedWithFileEntryAndReason) {
  WiringFolder folder(GetParam().level);
  ContentErrors errors;
  // Not fatal, so the message is still compared when the level loads by mistake.
  EXPECT_FALSE(LoadContent(folder.Root(), errors));
  EXPECT_NE(errors.Format().find(GetParam().expected), std::string::npos) << errors.Format();
}

// Each case breaks one rule. The ring cases count the most raises that can come back for one
// raise. With "a" and "b", one "a" raises "b" twice, and each "b" picks a single action, at most
// one "a", so 2 × 1 = 2 come back. In the row of three, each copy listens and raises once, which
// makes 3; its delay of 1 doesn't excuse it, as the raises still multiply, only more slowly.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, WiringMistakeTest,
    ::testing::Values(
        Mistake{"UnknownChannel",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "raise", "channel": "pased"}]}]})"),
                "levels/one.json: pieces[1].raisers[0].actions[0].channel: unknown channel 'pased'"},
        Mistake{"RaisingTheGamesChannel",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "raise", "channel": "OnGameWon"}]}]})"),
                "actions[0].channel: 'OnGameWon' is the game's own channel; levels only listen to it"},
        Mistake{"ListeningToAnUnknownChannel",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "channel", "channel": "OnGameWin",
                          "actions": [{"do": "destroy"}]}]})"),
                "pieces[1].raisers[0].channel: unknown channel 'OnGameWin'"},
        Mistake{"UnknownAction",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "explode"}]}]})"),
                "levels/one.json: pieces[1].raisers[0].actions[0].do: unknown action 'explode'"},
        Mistake{"UnknownTag",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter", "tag": "Batery",
                          "actions": [{"do": "destroy"}]}]})"),
                "levels/one.json: pieces[1].raisers[0].tag: unknown tag 'Batery'"},
        Mistake{"UnknownMoment",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-entry",
                          "actions": [{"do": "destroy"}]}]})"),
                "pieces[1].raisers[0].on: unknown moment 'trigger-entry'"},
        Mistake{"UnknownTarget",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "set-text", "target": "bord", "term": "Sign.Go"}]}]})"),
                "actions[0].target: no piece has the id 'bord'"},
        Mistake{"TextOnSomethingThatIsNotASign",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "random-text", "terms": ["Sign.Go"]}]}]})"),
                "actions[0].do: random-text needs a sign to show its text on, not a trigger-volume"},
        Mistake{"MissingTerm",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "set-text", "target": "board", "term": "Sign.Gone"}]}]})"),
                "actions[0].term: term 'Sign.Gone' is not in localization/terms.json"},
        Mistake{"UnknownSound",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "play-sound", "sound": "boom"}]}]})"),
                "actions[0].sound"},
        Mistake{"TwoPiecesOneId", Level(R"({"kind": "sign", "id": "board", "at": 40})"),
                "pieces[1].id: id 'board' is used by another piece"},
        Mistake{"ARowSharingAnId", Level(R"({"kind": "trigger-volume", "id": "gate", "at": 20, "count": 2})"),
                "pieces[1].id: a row of pieces cannot share one id"},
        Mistake{"UnknownRaiserKey",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "created", "delay": 2,
                          "actions": [{"do": "destroy"}]}]})"),
                "pieces[1].raisers[0].delay: unknown key"},
        Mistake{"FilledOnAPieceWithoutSockets",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "filled",
                          "actions": [{"do": "destroy"}]}]})"),
                "pieces[1].raisers[0].on: only a toy, chain-toy fills; a trigger-volume does not"},
        Mistake{"PlayingASign",
                Level(R"({"kind": "toy", "at": 20, "raisers": [{"on": "filled",
                          "actions": [{"do": "play", "target": "board"}]}]})"),
                "actions[0].target: play needs a piece to play (helicopter, battery-lights), not a sign"},
        Mistake{"ContactOnAPieceNothingSolidOf",
                Level(R"({"kind": "slicer", "at": 20, "raisers": [{"on": "collision-enter",
                          "actions": [{"do": "destroy"}]}]})"),
                "pieces[1].raisers[0].on: 'collision-enter' never comes on a slicer (the battery that enters it is "
                "destroyed inside it); it brings only trigger-enter"},
        Mistake{"LeavingALauncherThatSwitchesOff",
                Level(R"({"kind": "jump-ramp", "at": 20, "raisers": [{"on": "trigger-exit",
                          "actions": [{"do": "destroy"}]}]})"),
                "'trigger-exit' never comes on a jump-ramp (its launch switches off as the first battery enters it)"},
        Mistake{"TriggerOnAWall",
                Level(R"({"kind": "wall", "at": 20, "raisers": [{"on": "trigger-enter",
                          "actions": [{"do": "destroy"}]}]})"),
                "'trigger-enter' never comes on a wall: it has no trigger, and steering keeps the chain a unit off it"},
        Mistake{"DeclaringTheGamesChannel", Level(R"({"kind": "trigger-volume", "at": 20})", R"(["OnGameStart"])"),
                "levels/one.json: channels: 'OnGameStart' is a channel of the game"},
        // Wiring whose raises grow without bound.
        Mistake{"ARaiserRaisingItsOwnChannelTwice",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [{"on": "channel", "channel": "passed",
                          "actions": [{"do": "raise", "channel": "passed"}, {"do": "raise", "channel": "passed"}]}]})"),
                "pieces[1].raisers[0]: channel 'passed' is raised again by its own raisers 2 times for each raise"},
        Mistake{"ARowOfRaisersEachRaisingItsChannel",
                Level(R"({"kind": "trigger-volume", "at": 20, "count": 3, "raisers": [{"on": "channel",
                          "channel": "passed", "delay": 1, "actions": [{"do": "raise", "channel": "passed"}]}]})"),
                "channel 'passed' is raised again by its own raisers 3 times"},
        Mistake{"ARingWhereOneChannelRaisesTwo",
                Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [
                          {"on": "channel", "channel": "a", "actions": [{"do": "raise", "channel": "b"},
                                                                       {"do": "raise", "channel": "b"}]},
                          {"on": "channel", "channel": "b", "pick": "one",
                           "actions": [{"do": "raise", "channel": "a"}, {"do": "destroy"}]}]})",
                      R"(["a", "b"])"),
                "channel 'a' is raised again by its own raisers 2 times for each raise"},
        Mistake{"AFanOutPastWhatAFrameTakes",
                Level([] {
                  // Built in a lambda called on the spot, since seven near-identical raisers are
                  // easier to generate than to write out.
                  std::string raisers;
                  // Raiser i turns one raise of channel i into four of channel i + 1. Counting the
                  // first raise, that is 1 + 4 + 16 + 64 + 256 + 1024 + 4096 + 16384 = 21845, the
                  // number in the expected message. Six raisers would give only 5461, under the
                  // limit of 10000, so the loop count and the message must change together.
                  for (int i = 0; i < 7; ++i) {
                    // The last raiser raises "c7", which nobody listens to. The chain therefore
                    // ends, and it is the total that is refused, not a ring.
                    const std::string to = "{\"do\": \"raise\", \"channel\": \"c" + std::to_string(i + 1) + "\"}";
                    // The comma goes before each raiser but the first, to keep the array valid
                    // JSON. One side must be a std::string, because two literals can't be joined
                    // with +.
                    raisers += (i ? "," : "") + std::string(R"({"on": "channel", "channel": "c)") + std::to_string(i) +
                               R"(", "actions": [)" + to + "," + to + "," + to + "," + to + "]}";
                  }
                  return R"({"kind": "trigger-volume", "at": 20, "raisers": [)" + raisers + "]}";
                }(),
                      R"(["c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"])"),
                "one raise of channel 'c0' leads to 21845 raises, more than the 10000"}),
    [](const ::testing::TestParamInfo<Mistake>& p) { return std::string(p.param.name); });

// Puts a socket-road, 8 long, at 10 as pieces[1]. `extra` lands just before the "groups" key, so
// it must end in its own comma, as in "count": 2, followed by a space.
std::string Road(const std::string& groups, const std::string& extra = "") {
  return Level(R"({"kind": "socket-road", "at": 10, "length": 8, )" + extra + R"("groups": [)" + groups + "]}");
}

// A ring that raises once a time goes on for ever at its own pace: a light
// blinking on its channel, or a raiser that may pick the raise or not.
TEST(WiringCheckTest, ARingThatRaisesOnceATimeIsSound) {
  // One raise of "passed" brings back exactly one through the first raiser. The second picks one
  // of its two actions, so it gives one "other", and the third would turn that into two more, but
  // "once" lets it fire a single time and it can't feed growth. Without "once" the count would be
  // 1 + 1 × 2 = 3 for each raise, and the level would be refused.
  WiringFolder folder(Level(R"({"kind": "trigger-volume", "at": 20, "raisers": [
      {"on": "channel", "channel": "passed", "delay": 1, "actions": [{"do": "raise", "channel": "passed"}]},
      {"on": "channel", "channel": "passed", "pick": "one",
       "actions": [{"do": "raise", "channel": "other"}, {"do": "raise", "channel": "other"}]},
      {"on": "channel", "channel": "other", "once": true,
       "actions": [{"do": "raise", "channel": "passed"}, {"do": "raise", "channel": "passed"}]}]})",
                            R"(["passed", "other"])"));
  ContentErrors errors;
  EXPECT_TRUE(LoadContent(folder.Root(), errors)) << errors.Format();
}

// Pieces written inside groups come out in the level's one flat list, right after their road and
// in group order. The empty third group is accepted and adds nothing, but it has to be there, as a
// road takes three.
TEST(WiringCheckTest, ASocketRoadReadsItsGroupsPiecesOnItsOwnRoad) {
  WiringFolder folder(Road(R"({"pieces": [{"kind": "socket", "at": 2, "x": 0.5}]},
                              {"pieces": [{"kind": "collectable", "at": 1, "count": 3, "spacing": 2}]},
                              {"pieces": []})"));
  ContentErrors errors;
  auto set = LoadContent(folder.Root(), errors);
  ASSERT_TRUE(set) << errors.Format();
  const auto& pieces = set->levels.at("one").pieces;
  ASSERT_EQ(pieces.size(), 6u);  // the sign, the road, its socket and its row of three
  // The road itself belongs to no group; only the pieces written inside it do.
  EXPECT_FALSE(pieces[1].InSocketGroup());
  EXPECT_EQ(pieces[2].kind, "socket");
  // Matches the road's own index in the flat list, where the board is 0.
  EXPECT_EQ(pieces[2].socketRoad, 1);
  EXPECT_EQ(pieces[2].socketGroup, 0);
  EXPECT_FLOAT_EQ(pieces[2].at, 12);  // counted along the level
  EXPECT_FLOAT_EQ(pieces[2].x, 0.5f);  // from its group's centre
  EXPECT_EQ(pieces[5].socketGroup, 1);
  // The last of the row: the road's 10, plus the row's start of 1, plus two spacings of 2.
  EXPECT_FLOAT_EQ(pieces[5].at, 15);
}

// A second set of cases for the same test, told apart by its prefix. Messages give the place as
// written, road then group then piece, not the index in the flat list. The gem at 9 is past its
// road's length of 8, although 10 + 9 = 19 would still be on the platform: a group's piece is held
// to its road, not to the level. The last case goes through Level, because Road can only write a
// socket-road.
INSTANTIATE_TEST_SUITE_P(
    SocketRoadMistakes, WiringMistakeTest,
    ::testing::Values(
        Mistake{"TwoGroupsForThree", Road(R"({"pieces": []}, {"pieces": []})"),
                "pieces[1].groups: a socket-road has 3 groups, not 2"},
        Mistake{"ARoadInAGroup",
                Road(R"({"pieces": [{"kind": "socket-wide-road", "at": 0}]}, {"pieces": []}, {"pieces": []})"),
                "pieces[1].groups[0].pieces[0].kind: a socket-wide-road cannot stand in another road's group"},
        Mistake{"AGroupPiecePastItsRoad",
                Road(R"({"pieces": [{"kind": "gem", "at": 9}]}, {"pieces": []}, {"pieces": []})"),
                "pieces[1].groups[0].pieces[0].at"},
        Mistake{"ARowOfRoads", Road(R"({"pieces": []}, {"pieces": []}, {"pieces": []})", R"("count": 2, )"),
                "pieces[1].count: a socket-road stands alone"},
        Mistake{"GroupsOnAnotherKind", Level(R"({"kind": "gem", "at": 20, "groups": []})"),
                "pieces[1].groups: unknown key"}),
    [](const ::testing::TestParamInfo<Mistake>& p) { return std::string(p.param.name); });

}  // namespace
