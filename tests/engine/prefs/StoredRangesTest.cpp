// Stored values outside what the game can play on are damage: reported with
// their key, read as the default from then on, and the file as found kept.
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoredRanges.h"
#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

using namespace engine;
using prefs_test::CapturedLog;
using prefs_test::TempDirectory;
using ::testing::HasSubstr;

namespace {

// Both bounds belong to a range. A text check returns an empty string to accept and otherwise the
// problem to report: the four characters of "1970" are refused because it wants 19.
StoredRanges GameLike() {
  StoredRanges ranges;
  ranges.Int("keyCount", 0, 3)
      .Int("level", 0, 99)
      .Float("volume", 0, 1)
      .Text("LastLogin", [](const std::string& s) { return s.size() == 19 ? "" : "not a time of day"; });
  return ranges;
}

// The write goes through the ordinary setters, which accept values outside the ranges; only
// RejectOutOfRange judges them. For refused values, problem is the exact text expected in brackets
// after the key.
struct RangeCase {
  const char* name;
  std::function<void(PreferenceStore&)> write;
  const char* key;
  const char* problem;  // empty: the value fits and stays
};

// NaN is neither below 0 nor above 1, so a check made of those two comparisons would let it pass.
// The 3 for keyCount pins the upper bound as allowed.
const RangeCase kCases[] = {
    {"an int above its range", [](PreferenceStore& s) { s.SetInt("keyCount", 1000); }, "keyCount",
     "1000, not from 0 to 3"},
    {"an int below its range", [](PreferenceStore& s) { s.SetInt("level", -1); }, "level", "-1, not from 0 to 99"},
    {"an int at the end of its range", [](PreferenceStore& s) { s.SetInt("keyCount", 3); }, "keyCount", ""},
    {"a float that is no number", [](PreferenceStore& s) { s.SetFloat("volume", std::nanf("")); }, "volume",
     "nan, not from 0 to 1"},
    {"a value of another type", [](PreferenceStore& s) { s.SetString("level", "3"); }, "level",
     "a text where an integer belongs"},
    {"a text its check refuses", [](PreferenceStore& s) { s.SetString("LastLogin", "1970"); }, "LastLogin",
     "not a time of day"},
    {"a key without a range", [](PreferenceStore& s) { s.SetInt("vibrate-enabled", INT_MAX); }, "vibrate-enabled",
     ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class StoredRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(StoredRangeTest, AValueOutOfRangeIsReportedDroppedAndKeptAside) {
  const RangeCase& c = GetParam();
  TempDirectory dir;
  CapturedLog log;
  {
    // This store closes with the block, so the one opened next has to read the bad value from
    // disk.
    auto opened = PreferenceStore::Open({dir.Path()});
    ASSERT_TRUE(opened) << opened.error;
    // A bystander: GameLike has no entry for this key, so it must outlast the rejection of
    // another.
    ASSERT_TRUE(opened.store->SetInt("currency", 1234));
    c.write(*opened.store);
  }
  auto opened = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(opened) << opened.error;
  const std::string notice = opened.store->RejectOutOfRange(GameLike());
  EXPECT_EQ(opened.store->GetInt("currency"), 1234) << "values in range stay";
  if (*c.problem == '\0') {
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(opened.store->HasKey(c.key));
    return;
  }
  EXPECT_THAT(notice, HasSubstr(std::string("\"") + c.key + "\" (" + c.problem + ")"));
  EXPECT_THAT(log.errors, testing::Contains(notice));
  EXPECT_FALSE(opened.store->HasKey(c.key)) << "it reads as its default";
  // The path is taken as all that follows the last " kept at ", a phrase of 9 characters, so the
  // notice has to end with it.
  const std::string copy = notice.substr(notice.rfind(" kept at ") + 9);
  ASSERT_TRUE(std::filesystem::exists(copy)) << notice;
  opened.store.reset();
  // A fresh open shows that the drop reached the file and not just the memory of the store that
  // made it.
  auto again = PreferenceStore::Open({dir.Path()});
  EXPECT_FALSE(again.store->HasKey(c.key)) << "dropped on disk too";
  EXPECT_EQ(again.store->RejectOutOfRange(GameLike()), "") << "reported once";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredRangeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RangeCase>& test) {
                           std::string name = test.param.name;
                           // Test names may hold only letters, digits and underscores, so "an int
                           // above its range" becomes "an_int_above_its_range". Case names must
                           // still differ after this.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
