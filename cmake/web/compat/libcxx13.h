// What the game uses of C++20's library that libc++ 13 (Debian's emscripten
// 3.1.6) lacks, included before every source of the browser build.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// std::from_chars for float, as the standard reads it: no leading spaces or
// '+', decimal digits (and "inf", "nan"), ptr just after what was read.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+') return {first, errc::invalid_argument};
  std::string text(first, last);
  // strtof would read "0x1p3" as hex; from_chars' general format stops after the 0.
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
    text.resize(digits + 1);
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, errc::result_out_of_range};
  value = parsed;
  return {ptr, errc{}};
}

}  // namespace std
#endif
