/*
 * Converts between UTF-8 bytes and code points, keeping no state between calls. Whole-string
 * decoding and validation both step through DecodeUtf8At, which moves the position at least one
 * byte per call, so their loops end. Whole-string encoding appends one code point at a time
 * through AppendUtf8.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Requires pos < text.size(), since the lead byte is read unchecked.
char32_t DecodeUtf8At(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length;
  char32_t cp;
  // Bounds of the second byte exclude overlong forms, surrogates and values past U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    // E0 9F BF would spell U+07FF, which fits in two bytes; E0 A0 80 is U+0800, the first to need
    // three.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    // A stray continuation byte, C0, C1 or F5 and up: one byte is consumed so that decoding
    // advances.
    ++pos;
    return kReplacementCharacter;
  }
  size_t i = pos + 1;
  for (int k = 1; k < length; ++k, ++i) {
    if (i >= text.size()) {
      pos = i;
      return kReplacementCharacter;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    const bool ok = k == 1 ? (c >= lo && c <= hi) : IsContinuation(c);
    if (!ok) {
      pos = i;  // the offending byte may start the next character
      return kReplacementCharacter;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  pos = i;
  return cp;
}

std::optional<size_t> FirstInvalidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t at = pos;
    // A written U+FFFD decodes to the same value as an error, so the source bytes tell them apart.
    if (DecodeUtf8At(text, pos) == kReplacementCharacter && text.substr(at, 3) != "\xEF\xBF\xBD") return at;
  }
  return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point consumes at least one byte, so this is enough.
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) out.push_back(DecodeUtf8At(text, pos));
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Replaced before the length is chosen, so the output stays valid UTF-8.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  // A lower bound: non-ASCII code points take two to four bytes.
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) AppendUtf8(out, cp);
  return out;
}

}  // namespace engine
