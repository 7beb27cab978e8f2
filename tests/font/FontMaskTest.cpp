/*
 * Tests ReadFontGlyphs on masks built with TestMask. The reader takes the mask as a square whose
 * side is the floor of the square root of its size. It finds the line height from the first border
 * in column 1, then scans bands of that height for cells and matches them, in order, to the
 * character list. Each cell becomes a glyph whose texture coordinates are in units of 1/side.
 * Every malformed input returns one of a few fixed error strings and leaves the table with no
 * glyphs.
 */
#include "engine/font/FontMask.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/font/TestMask.h"

namespace {

// Adapts a std::string list and a TestMask to the reader's pointer-and-size interface.
const char* Read(const std::string& chars, const TestMask& mask, FontGlyphTable& table)
{
    return ReadFontGlyphs(reinterpret_cast<const std::uint8_t*>(chars.data()), chars.size(), mask.bytes.data(),
                          mask.bytes.size(), table);
}

TEST(FontMask, BandsOfTheLineHeightFoundInColumnOne)
{
    // First border in column 1 at row 9: line height 8, bands at rows 1, 10 and 19.
    TestMask mask(64);
    mask.Cell(1, 1, 12, 8);
    // A cell filled with 0x80 still counts as a cell: its 3 columns give B a width of 2.
    mask.Cell(14, 1, 3, 8, 0x80);
    mask.Cell(1, 10, 5, 8);
    // A one-column cell yields a glyph of width 0.
    mask.Cell(7, 19, 1, 8);
    FontGlyphTable table {};
    ASSERT_EQ(Read("ABCD", mask, table), nullptr);
    EXPECT_EQ(table.count, 4u);
    EXPECT_FLOAT_EQ(table.lineHeight, 8.0f);

    // The mask is 64 texels wide, so one texel is 1/64 in texture coordinates.
    const float texel = 1.0f / 64;
    const FontGlyph& a = table.glyphs[0];
    EXPECT_EQ(a.character, 'A');
    // The width is one less than the run of columns, and the height one less than the 8 rows,
    // while uR and vB lie at the run's end: 1 + 12 = 13 and 1 + 8 = 9.
    EXPECT_FLOAT_EQ(a.width, 11.0f); // a run of 12 columns
    EXPECT_FLOAT_EQ(a.height, 7.0f);
    EXPECT_FLOAT_EQ(a.uL, 1 * texel);
    EXPECT_FLOAT_EQ(a.uR, 13 * texel);
    EXPECT_FLOAT_EQ(a.vT, 1 * texel);
    EXPECT_FLOAT_EQ(a.vB, 9 * texel);

    EXPECT_EQ(table.glyphs[1].character, 'B');
    EXPECT_FLOAT_EQ(table.glyphs[1].uL, 14 * texel);
    EXPECT_FLOAT_EQ(table.glyphs[1].width, 2.0f);
    EXPECT_FLOAT_EQ(table.glyphs[2].vT, 10 * texel);
    EXPECT_FLOAT_EQ(table.glyphs[2].width, 4.0f);
    EXPECT_FLOAT_EQ(table.glyphs[3].vT, 19 * texel);
    EXPECT_FLOAT_EQ(table.glyphs[3].vB, 27 * texel);
    EXPECT_FLOAT_EQ(table.glyphs[3].width, 0.0f);
    // table.chars keeps the list in the order it was given, not sorted.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.chars), table.count), "ABCD");
}

// From column 1, a 15-column cell on a 16-wide mask runs to the last column: width 14, and uR
// exactly 1.0.
TEST(FontMask, CellReachingTheRightEdgeEndsThere)
{
    TestMask mask(16);
    mask.Cell(1, 1, 15, 4);
    FontGlyphTable table {};
    ASSERT_EQ(Read("W", mask, table), nullptr);
    EXPECT_FLOAT_EQ(table.glyphs[0].width, 14.0f);
    EXPECT_FLOAT_EQ(table.glyphs[0].uR, 1.0f);
}

// A size that is not a square: the side is its square root rounded down, and the bytes past
// that square are not read (here they would make more cells).
TEST(FontMask, SideIsTheSquareRootOfTheSizeRoundedDown)
{
    TestMask mask(16);
    mask.Cell(1, 1, 6, 4);
    // Both 257 and 288 bytes have a floor square root of 16, so the coordinates stay in
    // sixteenths.
    for (const std::size_t extra : {1u, 32u}) {
        TestMask longer = mask;
        longer.bytes.resize(16 * 16 + extra, 0x00);
        FontGlyphTable table {};
        ASSERT_EQ(Read("A", longer, table), nullptr) << extra;
        EXPECT_FLOAT_EQ(table.glyphs[0].uR, 7 / 16.0f) << extra;
        EXPECT_FLOAT_EQ(table.glyphs[0].vB, 5 / 16.0f) << extra;
    }
}

// Pairs each malformed input with the exact error string the reader must return.
struct RefusedMask {
    const char* name;
    std::string chars;
    TestMask mask;
    const char* error;
};

TEST(FontMask, MalformedFontsAreRefusedWithoutGlyphs)
{
    TestMask twoCells(32);
    twoCells.Cell(1, 1, 4, 6);
    twoCells.Cell(6, 1, 4, 6);
    TestMask noBorderBelow(8);
    noBorderBelow.Cell(1, 1, 3, 7);
    TestMask emptyBand(8); // row 1 is border: the band would have no rows

    // The 256-character case uses a mask with two cells, which would otherwise fail with the cell
    // mismatch, so the character limit is checked before the cells are counted.
    const RefusedMask cases[] = {
        {"256 chars", std::string(256, 'a'), twoCells, "Too many chars in enumeration!"},
        {"empty mask", "", TestMask(0), "Mask line height not found!"},
        {"one texel", "", TestMask(1), "Mask line height not found!"},
        {"no border row", "A", noBorderBelow, "Mask line height not found!"},
        {"empty band", "A", emptyBand, "Mask line height not found!"},
        {"more cells", "A", twoCells, "Mask cells do not match chars!"},
        {"fewer cells", "ABC", twoCells, "Mask cells do not match chars!"},
    };
    for (const RefusedMask& refused : cases) {
        FontGlyphTable table {};
        // Count is preset to 7, so a pass proves the reader resets it to 0 on failure and does not
        // just leave it untouched.
        table.count = 7;
        const char* error = Read(refused.chars, refused.mask, table);
        ASSERT_NE(error, nullptr) << refused.name;
        EXPECT_STREQ(error, refused.error) << refused.name;
        EXPECT_EQ(table.count, 0u) << refused.name;
    }
}

TEST(FontMask, FullListOf255Glyphs)
{
    // 255 cells of 2 columns in bands of 2 rows.
    TestMask mask(64);
    std::string chars;
    for (int i = 0; i < 255; ++i) {
        // There are 21 cells to a row, 3 columns apart, in bands 3 rows apart. Cell 254 is in band
        // 254 / 21 = 12, at row 1 + 12 * 3 = 37.
        mask.Cell(1 + (i % 21) * 3, 1 + (i / 21) * 3, 2, 2);
        // The characters run 1 to 255. Cast to char, the last one must still read back as 255, not
        // as a negative value.
        chars += static_cast<char>(i + 1);
    }
    FontGlyphTable table {};
    ASSERT_EQ(Read(chars, mask, table), nullptr);
    EXPECT_EQ(table.count, 255u);
    EXPECT_EQ(table.glyphs[254].character, 255);
    EXPECT_FLOAT_EQ(table.glyphs[254].vT, (1 + 12 * 3) / 64.0f);
}

} // namespace
