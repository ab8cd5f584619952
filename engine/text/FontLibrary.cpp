#include "engine/text/FontLibrary.h"

#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

std::map<std::pair<std::string, int>, FontPtr>& Cache() {
  static std::map<std::pair<std::string, int>, FontPtr> cache;
  return cache;
}

// The CJK face also covers Latin, Greek and Cyrillic, so it needs no fallback
// of its own (and a fallback back to the Latin face would make a cycle).
FontPtr WithCjkFallback(FontPtr font, FontPtr (*cjk)()) {
  static std::set<const Font*> wired;
  if (font && wired.insert(font.get()).second) font->SetFallback(std::function<FontPtr()>(cjk));
  return font;
}

}  // namespace

FontPtr FontLibrary::Get(const std::string& path, int faceIndex) {
  auto key = std::make_pair(path, faceIndex);
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  FontPtr font = Font::Load(path, faceIndex);
  Cache().emplace(std::move(key), font);
  return font;
}

FontPtr FontLibrary::Default() { return WithCjkFallback(Get(kDefaultPath), &FontLibrary::Cjk); }

FontPtr FontLibrary::DefaultBold() { return WithCjkFallback(Get(kDefaultBoldPath), &FontLibrary::CjkBold); }

FontPtr FontLibrary::Cjk() { return Get(kCjkPath, kCjkJapaneseFace); }

FontPtr FontLibrary::CjkBold() {
  if (FontPtr bold = Get(kCjkBoldPath, kCjkJapaneseFace)) return bold;
  return Cjk();
}

}  // namespace engine
