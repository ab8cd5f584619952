#pragma once
// The fonts the game ships with, each read once per process. The default
// (Latin) faces fall back to the CJK face of the same weight for code points
// they lack.
#include "engine/text/Font.h"

#include <string>

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr const char* kCjkBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  static constexpr int kCjkJapaneseFace = 0;

  static FontPtr Default();
  static FontPtr DefaultBold();
  static FontPtr Cjk();
  // The bold CJK face, to stand beside the bold Latin titles; the regular
  // face where the bold one is not installed.
  static FontPtr CjkBold();

  // The face at `path`, loaded on the first call and shared afterwards; a
  // file that fails to load is not retried.
  static FontPtr Get(const std::string& path, int faceIndex = 0);
};

}  // namespace engine
