#pragma once
// Alpha8 pages that glyph bitmaps are packed into as they are first needed.
// A full page is never rearranged (its glyphs may be on screen): a new page
// is added instead. Every slot has a clear border so filtering never bleeds
// a neighbour in.
#include "engine/graphics/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlyphAtlas {
 public:
  struct Slot {
    TexturePtr page;  // null when the bitmap can never fit a page
    int x = 0, y = 0;  // top-left texel of the reserved area (rows as stored)
    explicit operator bool() const { return page != nullptr; }
  };

  explicit GlyphAtlas(std::string name, int pageSize = 1024, int padding = 1);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Reserves width × height texels. Write the coverage into the page's
  // pixels (stride: PageSize()) and call MarkChanged on it.
  Slot Reserve(int width, int height);

  int PageSize() const { return pageSize_; }
  size_t PageCount() const { return pages_.size(); }
  TexturePtr GetPage(size_t index) const;

 private:
  struct PageState;
  void AddPage();

  std::string name_;
  int pageSize_;
  int padding_;
  std::vector<std::unique_ptr<PageState>> pages_;
};

}  // namespace engine
