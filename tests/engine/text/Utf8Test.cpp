/*
 * Checks UTF-8 decoding against a table of byte strings, then encoding by a round trip. Malformed
 * input never fails the call: decoding puts replacement characters in its place and carries on,
 * and encoding does the same for invalid code points.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr char32_t R = kReplacementCharacter;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};
// GoogleTest finds this by overload and prints the case name instead of dumping the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesExpectedCodePoints) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().name;
}

// Some literals are split, as in "\x80" "A", because a hex escape would otherwise take the A as
// another digit. A cut-off but valid prefix gives one replacement, while E0 80 AF gives three,
// since 80 cannot follow E0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(DecodeCase{"ascii", "x2", U"x2"}, DecodeCase{"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
                      DecodeCase{"three bytes", "\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C"},
                      DecodeCase{"four bytes", "+\xF0\x9F\x98\x80", U"+\U0001F600"},
                      DecodeCase{"lone continuation", "\x80" "A", {R, U'A'}},
                      // The byte that breaks a sequence starts the next character.
                      DecodeCase{"broken sequence keeps next", "\xE6\x97" "A", {R, U'A'}},
                      DecodeCase{"truncated at end", "A\xF0\x9F\x98", {U'A', R}},
                      DecodeCase{"overlong", "\xC0\xAF", {R, R}},
                      DecodeCase{"overlong three byte", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"invalid lead", "\xFF" "7", {R, U'7'}}),
    [](const auto& param) {
      // Test names allow only letters, digits and underscores, so "past U+10FFFF" becomes
      // "past_U_10FFFF".
      std::string n = param.param.name;
      for (char& c : n)
        if (c == ' ' || c == '+') c = '_';
      return n;
    });

TEST(Utf8, EncodeRoundTripsValidTextAndReplacesInvalidCodePoints) {
  const std::string text = "Level 3 \xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB \xF0\x9F\x94\x8B";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // A surrogate and a value above 10FFFF each become U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
