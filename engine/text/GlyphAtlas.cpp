/*
 * Packs padded rectangles into square pages with stb_rect_pack. Reserve() tries the existing pages
 * in order of age and adds one through AddPage() when none has room; writing the pixels is left to
 * the caller.
 */
#include "engine/text/GlyphAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace engine {

// The packer keeps pointers into nodes and into itself, so a PageState must not move after
// stbrp_init_target(); pages_ therefore holds it by pointer.
struct GlyphAtlas::PageState {
  TexturePtr texture;
  stbrp_context packer{};
  std::vector<stbrp_node> nodes;
};

GlyphAtlas::GlyphAtlas(std::string name, int pageSize, int padding)
    : name_(std::move(name)), pageSize_(std::max(pageSize, 16)), padding_(std::max(padding, 0)) {}

GlyphAtlas::~GlyphAtlas() = default;

TexturePtr GlyphAtlas::GetPage(size_t index) const { return index < pages_.size() ? pages_[index]->texture : nullptr; }

void GlyphAtlas::AddPage() {
  auto page = std::make_unique<PageState>();
  page->texture = std::make_shared<Texture>(name_ + " page " + std::to_string(pages_.size()), pageSize_, pageSize_,
                                            TextureFormat::Alpha8);
  page->texture->SetRepeat(false);
  std::fill(page->texture->MutablePixels().begin(), page->texture->MutablePixels().end(), 0);
  // One node per texel of width lets stb_rect_pack place rectangles without rounding their widths
  // up.
  page->nodes.resize(static_cast<size_t>(pageSize_));
  stbrp_init_target(&page->packer, pageSize_, pageSize_, page->nodes.data(), static_cast<int>(page->nodes.size()));
  pages_.push_back(std::move(page));
}

GlyphAtlas::Slot GlyphAtlas::Reserve(int width, int height) {
  const int w = std::max(width, 0) + 2 * padding_;
  const int h = std::max(height, 0) + 2 * padding_;
  if (w > pageSize_ || h > pageSize_) return {};
  auto tryPage = [&](PageState& page, Slot& out) {
    stbrp_rect r{};
    r.w = w;
    r.h = h;
    if (!stbrp_pack_rects(&page.packer, &r, 1) || !r.was_packed) return false;
    // Steps over the border: with padding 1 a 10 by 12 glyph takes 12 by 14 texels, and packed at
    // 0, 0 its slot starts at 1, 1.
    out = {page.texture, r.x + padding_, r.y + padding_};
    return true;
  };
  Slot slot;
  // Older pages first: small glyphs often still fit in their gaps.
  for (auto& page : pages_)
    if (tryPage(*page, slot)) return slot;
  AddPage();
  if (tryPage(*pages_.back(), slot)) return slot;
  return {};
}

}  // namespace engine
