#pragma once
// UTF-8 decoding for text that comes from configuration, translations and
// player-visible numbers. Malformed input never reads past the end: each bad
// sequence becomes one U+FFFD and decoding carries on after it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it.
// Overlong forms, surrogates, values above U+10FFFF and truncated sequences
// give U+FFFD; `pos` then skips only the bytes that were a valid start.
char32_t DecodeUtf8At(std::string_view text, size_t& pos);
std::u32string DecodeUtf8(std::string_view text);
// Where the first malformed sequence starts; none when `text` is all UTF-8
// (a U+FFFD written as such is text like any other).
std::optional<size_t> FirstInvalidUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace engine
