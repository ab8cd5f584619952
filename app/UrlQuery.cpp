/*
 * Translates a URL query into command-line arguments. ArgumentsFromQuery cuts the query at each
 * '&', decodes name and value, and sorts the name into options with a value, switches, or ignored
 * names. Values are not checked here but passed on for the command-line parser to judge.
 */
#include "app/UrlQuery.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace app {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which bytes above 127 can be where char is signed.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes in one pass, so decoded characters are not decoded again. "%41" becomes 4 * 16 + 1 = 65,
// 'A', while "100%" lacks two hex digits after the sign and is kept.
std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;  // a stray '%' stays as it is
    }
  }
  return out;
}

bool OneOf(const std::string& value, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return value == w; });
}

}  // namespace

UrlArguments ArgumentsFromQuery(std::string_view query) {
  constexpr std::array kValued = {"seed", "levels", "language", "cohort"};
  constexpr std::array kSwitches = {"autoplay", "headless"};
  UrlArguments out;
  if (query.starts_with('?')) query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    // Splitting comes before decoding, so an encoded %26 or %3D lands in the text as '&' or '='
    // without cutting the pair.
    const size_t eq = pair.find('=');
    const std::string name = Decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
    if (std::find(kValued.begin(), kValued.end(), name) != kValued.end()) {
      out.args.push_back("--" + name);
      // Pushed even when empty, so that the option is still followed by a value of its own.
      out.args.push_back(value);
    } else if (std::find(kSwitches.begin(), kSwitches.end(), name) != kSwitches.end()) {
      if (OneOf(value, {"0", "false", "no", "off"})) continue;
      // CLI11 reads a flag's own value ("--autoplay=maybe") and refuses what is no truth value.
      out.args.push_back(OneOf(value, {"", "1", "true", "yes", "on"}) ? "--" + name : "--" + name + "=" + value);
      if (name == "autoplay") out.autoplay = true;
    } else {
      out.ignored.push_back(name);
    }
  }
  return out;
}

}  // namespace app
