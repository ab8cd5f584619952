/*
 * Exercises text from font loading through measuring and layout to baked glyph images. A character
 * that a face lacks is looked up in its fallback face, so each laid-out glyph carries the font it
 * came from. TextLayout turns a string and a style into lines and pen positions, while Font::Bake
 * draws single glyphs into atlas pages. Expected text widths are measured from the same fonts at
 * run time instead of being written as constants.
 */
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace engine;

namespace {

// Holding the pointer in a static keeps the returned reference usable after the call.
const Font& Default() {
  static FontPtr f = FontLibrary::Default();
  return *f;
}

TEST(Font, SystemFontsLoadOnceAndAMissingOrInvalidFileGivesNull) {
  ASSERT_NE(FontLibrary::Default(), nullptr);
  ASSERT_NE(FontLibrary::Cjk(), nullptr);
  EXPECT_EQ(FontLibrary::Default(), FontLibrary::Default());
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(Font::FromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, 0, "junk"), nullptr);
  EXPECT_EQ(Font::FromMemory({}, 0, "empty"), nullptr);
  // The collection has a handful of faces, not a thousand.
  EXPECT_EQ(Font::Load(FontLibrary::kCjkPath, 1000), nullptr);
}

TEST(TextMeasure, WidthGrowsWithLengthAndEmptyTextIsZero) {
  const float one = TextLayout::Measure(Default(), "2", 32).x;
  const float three = TextLayout::Measure(Default(), "257", 32).x;
  EXPECT_GT(one, 0);
  // Kerning and uneven digit widths can make three digits narrower than three times the first,
  // hence 2.5 and not 3.
  EXPECT_GT(three, 2.5f * one);
  EXPECT_GT(TextLayout::Measure(Default(), "2570", 32).x, three);
  // Metrics are linear in the size.
  EXPECT_NEAR(TextLayout::Measure(Default(), "257", 64).x, 2 * three, 1e-3f);
  // Empty text has no height either, although a single character already takes a full line height.
  EXPECT_EQ(TextLayout::Measure(Default(), "", 32), Vec2(0, 0));
  const Vec2 line = TextLayout::Measure(Default(), "x2", 32);
  EXPECT_NEAR(line.y, Default().LineHeight(32), 1e-4f);
  EXPECT_NEAR(TextLayout::Measure(Default(), "x2\nx2", 32).y, 2 * line.y, 1e-3f);
}

TEST(TextMeasure, KerningTightensPairs) {
  const float pair = TextLayout::Measure(Default(), "AV", 100).x;
  const float apart = TextLayout::Measure(Default(), "A", 100).x + TextLayout::Measure(Default(), "V", 100).x;
  EXPECT_LT(pair, apart);
}

TEST(TextMeasure, CjkTextIsDrawnAndMeasuredWithTheCjkFace) {
  const char* japanese = "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB 5";  // "レベル 5"
  const Font& cjk = *FontLibrary::Cjk();
  TextStyle style;
  style.font = &Default();
  const TextBlock block = TextLayout::Build(japanese, style);
  // Three kana, a space and a digit: the space gets a glyph entry too, which puts the digit at
  // index 4.
  ASSERT_EQ(block.glyphs.size(), 5u);
  EXPECT_EQ(block.glyphs[0].font, &cjk);
  // Index 0 is the missing-glyph box, so a nonzero index means the fallback face really has the
  // character.
  EXPECT_NE(block.glyphs[0].glyph, 0);
  EXPECT_EQ(block.glyphs[4].font, &Default());  // the digit stays in the default face
  const float kana = TextLayout::Measure(Default(), "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB", 32).x;
  EXPECT_NEAR(kana, TextLayout::Measure(cjk, "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB", 32).x, 1e-3f);

  // A face with no fallback draws its missing-glyph box rather than nothing.
  FontPtr bare = Font::Load(FontLibrary::kDefaultPath);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->Resolve(U'\u30EC').glyph, 0);
  EXPECT_GT(TextLayout::Measure(*bare, "\xE3\x83\xAC", 32).x, 0);
}

TEST(TextMeasure, BoldLatinFallsBackToTheBoldCjkFace) {
  // Titles are bold and outlined: their CJK glyphs must not come from the thin face.
  const FontPtr bold = FontLibrary::CjkBold();
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold, FontLibrary::Cjk());
  // Each weight has its own fallback: bold Latin leads to the bold CJK face, regular to the
  // regular one.
  EXPECT_EQ(FontLibrary::DefaultBold()->Fallback(), bold.get());
  EXPECT_EQ(FontLibrary::Default()->Fallback(), FontLibrary::Cjk().get());
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenCjkCharactersWithinTheBox) {
  TextStyle style;
  style.font = &Default();
  style.size = 20;
  style.wrap = true;
  // One unit of slack over the longest word keeps rounding from splitting it. "the coins" is still
  // too wide for one line, so the lines hold 7, 3 and 5 glyphs.
  const float box = TextLayout::Measure(Default(), "Collect", 20).x + 1;
  const TextBlock words = TextLayout::Build("Collect the coins", style, {box, 200});
  ASSERT_EQ(words.lines.size(), 3u);  // the box holds one word a line; spaces are dropped at the breaks
  EXPECT_EQ(words.lines[0].glyphCount, 7u);
  EXPECT_EQ(words.lines[1].glyphCount, 3u);
  EXPECT_EQ(words.lines[2].glyphCount, 5u);
  for (const TextLine& l : words.lines) EXPECT_LE(l.width, box);
  EXPECT_EQ(TextLayout::Build("Collect the coins", style, {1000, 200}).lines.size(), 1u);

  const char* kana = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A";  // five kana, no spaces
  // Room for two kana but not for three, so five characters split into 2, 2 and 1 without any
  // space to break at.
  const float two = TextLayout::Measure(*FontLibrary::Cjk(), "\xE3\x81\x82\xE3\x81\x84", 20).x + 0.5f;
  const TextBlock cjk = TextLayout::Build(kana, style, {two, 200});
  ASSERT_EQ(cjk.lines.size(), 3u);
  EXPECT_EQ(cjk.lines[0].glyphCount, 2u);
  EXPECT_EQ(cjk.lines[2].glyphCount, 1u);

  // A word wider than the box is cut rather than lost.
  const TextBlock cut = TextLayout::Build("1234567890", style, {TextLayout::Measure(Default(), "123", 20).x + 1, 200});
  // Adding up the glyphs of the lines shows that no digit was lost at a cut.
  size_t total = 0;
  for (const TextLine& l : cut.lines) total += l.glyphCount;
  EXPECT_EQ(total, 10u);
  EXPECT_GE(cut.lines.size(), 3u);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
  TextStyle style;
  style.font = &Default();
  style.size = 30;
  const Vec2 box{300, 100};
  const float width = TextLayout::Measure(Default(), "+5", 30).x;
  struct Case {
    TextAlign h;
    TextVerticalAlign v;
    float penX;
    float baseline;
  };
  // Layout y grows upward from the bottom of the box, and a baseline lies one ascent below the top
  // of its line. With a line height of 36 and an ascent of 28, the baselines would be 72 for top,
  // 40 for middle and 8 for bottom.
  const float lh = Default().LineHeight(30), asc = Default().Ascent(30);
  for (const Case& c : {Case{TextAlign::Left, TextVerticalAlign::Top, 0, 100 - asc},
                        Case{TextAlign::Center, TextVerticalAlign::Middle, (300 - width) / 2, (100 + lh) / 2 - asc},
                        Case{TextAlign::Right, TextVerticalAlign::Bottom, 300 - width, lh - asc}}) {
    style.align = c.h;
    style.verticalAlign = c.v;
    const TextBlock b = TextLayout::Build("+5", style, box);
    ASSERT_EQ(b.glyphs.size(), 2u);
    EXPECT_NEAR(b.glyphs[0].pen.x, c.penX, 1e-3f);
    EXPECT_NEAR(b.glyphs[0].pen.y, c.baseline, 1e-3f);
  }
}

TEST(GlyphBaking, BakesOnceIntoAnAlpha8PageWithInk) {
  FontPtr font = Font::Load(FontLibrary::kDefaultPath);  // own atlas, fresh
  ASSERT_NE(font, nullptr);
  const int glyph = font->GlyphIndex(U'8');
  const BakedGlyph& g = font->Bake(glyph, 32);
  ASSERT_NE(g.page, nullptr);
  EXPECT_EQ(g.page->Format(), TextureFormat::Alpha8);
  EXPECT_GT(g.width, 5);
  EXPECT_GT(g.height, 15);
  EXPECT_LT(g.offsetY, 0);  // above the baseline
  // Read after the first bake, so a different value later would mean the page had been written
  // again.
  const uint64_t version = g.page->Version();
  int ink = 0;
  const int stride = g.page->Width();
  // Both axes are scaled by the page width, so this lookup relies on square pages. Rows are read
  // downward from the top left corner of the glyph.
  const int x0 = static_cast<int>(g.uvTopLeft.x * stride), y0 = static_cast<int>(g.uvTopLeft.y * stride);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) ink += g.page->Pixels()[(y0 + y) * stride + x0 + x] > 128;
  EXPECT_GT(ink, 20);
  // The same address means the second call returned the stored entry, and the unchanged version
  // below means nothing was redrawn.
  EXPECT_EQ(&font->Bake(glyph, 32), &g);
  EXPECT_EQ(g.page->Version(), version);
  EXPECT_EQ(font->Bake(font->GlyphIndex(U' '), 32).page, nullptr);  // nothing to draw
}

TEST(GlyphBaking, FullPagesAreKeptAndANewPageIsAdded) {
  GlyphAtlas atlas("test", 64, 1);
  std::vector<GlyphAtlas::Slot> slots;
  // 40 slots fill two pages with 16 each and leave 8 for a third, so slot 39 lands on page index
  // 2.
  for (int i = 0; i < 40; ++i) slots.push_back(atlas.Reserve(14, 14));  // 16 × 16 with the border: 16 per page
  EXPECT_EQ(atlas.PageCount(), 3u);
  for (const auto& s : slots) ASSERT_TRUE(s);
  EXPECT_EQ(slots[0].page, atlas.GetPage(0));
  EXPECT_EQ(slots[39].page, atlas.GetPage(2));
  // Slots on one page never overlap.
  for (size_t a = 0; a < 16; ++a)
    for (size_t b = a + 1; b < 16; ++b)
      EXPECT_TRUE(std::abs(slots[a].x - slots[b].x) >= 16 || std::abs(slots[a].y - slots[b].y) >= 16);
  // 100 is wider than a whole 64 pixel page, so a new page would not help and the slot comes back
  // empty.
  EXPECT_FALSE(atlas.Reserve(100, 10));  // never fits
}

// Sizes up to 64 round to a whole pixel, as 31.6 to 32. Past that they go up to a coarser step, as
// 65 to 72, and the result stays between 1 and kMaxBakeSize.
TEST(GlyphBaking, BakeSizesAreWholePixelsThenCoarserSteps) {
  EXPECT_EQ(Font::BakeSizeFor(31.6f), 32);
  EXPECT_EQ(Font::BakeSizeFor(64.0f), 64);
  EXPECT_EQ(Font::BakeSizeFor(65.0f), 72);
  EXPECT_EQ(Font::BakeSizeFor(5000.0f), Font::kMaxBakeSize);
  EXPECT_EQ(Font::BakeSizeFor(0.0f), 1);
}

}  // namespace
