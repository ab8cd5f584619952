/*
 * Checks that local time text carries its UTC offset: an instant formatted and parsed back gives
 * the same second, and texts of another shape or with impossible dates are refused.
 */
#include "engine/time/WallClock.h"

#include "support/FakeWallClock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(WallClockTest, LocalTimeReadsBackToTheSecondInAnyZone) {
  // Offsets are in seconds; the last is -03:30, where the sign has to cover the minutes as well as
  // the hours.
  for (int offset : {0, 3600, -8 * 3600, 5 * 3600 + 1800, -(3 * 3600 + 1800)}) {
    game_test::FakeWallClock clock(offset);
    clock.Advance(seconds(17));
    const std::string text = engine::FormatLocalTime(clock.Now(), offset);
    const auto back = engine::ParseLocalTime(text);
    ASSERT_TRUE(back) << text;
    // The text holds whole seconds, so both sides are floored.
    EXPECT_EQ(floor<seconds>(*back), floor<seconds>(clock.Now())) << text;
  }
  EXPECT_EQ(engine::FormatLocalTime(game_test::FakeWallClock(5 * 3600 + 1800).Now(), 5 * 3600 + 1800),
            "2026-03-01T17:30:00+05:30");
}

TEST(WallClockTest, OtherTextsAreNotTimes) {
  for (const char* text : {"", "yesterday", "2026-03-01 12:00:00", "2026-03-01T12:00:00", "2026-02-30T12:00:00+00:00",
                           "2026-03-01T25:00:00+00:00", "2026-03-01T12:00:00+00:00 and more",
                           "2026-03-01T12:00:00*00:00"}) {
    EXPECT_FALSE(engine::ParseLocalTime(text)) << '"' << text << '"';
  }
}

}  // namespace
