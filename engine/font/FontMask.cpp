/*
 * Lays glyph cells out of a square byte mask in which 0xFF bytes draw the borders: the mask is cut
 * into horizontal bands of equal height, and each run of non-border bytes in a band's top row is
 * one cell. Cells are matched to the given characters in reading order, and each gets texture
 * coordinates in texel units and a pixel size. The function returns null on success or an error
 * message; the count and line height are reset first, so on any failure they stay zero.
 */
#include "engine/font/FontMask.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint8_t BORDER = 0xFF;

std::size_t SquareSide(std::size_t size)
{
    // The square root is corrected both ways against floating-point rounding, giving the largest
    // side with side * side <= size; for example, size 1000 gives 31.
    auto side = static_cast<std::size_t>(std::sqrt(static_cast<double>(size)));
    while (side * side > size)
        --side;
    while ((side + 1) * (side + 1) <= size)
        ++side;
    return side;
}

// The first border row in column 1 below row 1 ends the first band; 0 when there is none or the
// band would be empty.
std::size_t FindLineHeight(const std::uint8_t* mask, std::size_t side)
{
    for (std::size_t row = 1; row < side; ++row) {
        // For example, a border at row 9 gives a line height of 8 (rows 1 to 8); a border at row 1
        // gives 0, which is reported as an error.
        if (mask[row * side + 1] == BORDER)
            return row - 1;
    }
    return 0;
}

} // namespace

const char* ReadFontGlyphs(const std::uint8_t* chars, std::size_t charCount, const std::uint8_t* mask,
                           std::size_t maskSize, FontGlyphTable& table)
{
    table.count = 0;
    table.lineHeight = 0;
    if (charCount > FONT_MAX_GLYPHS)
        return "Too many chars in enumeration!";
    const std::size_t side = SquareSide(maskSize); // bytes past the largest square are not read
    const std::size_t lineHeight = side >= 2 ? FindLineHeight(mask, side) : 0;
    if (lineHeight == 0)
        return "Mask line height not found!";

    const float texel = 1.0f / static_cast<float>(side);
    std::size_t cells = 0;
    // Bands start at row 1 and step by the line height plus one border row; for example, height 8
    // gives rows 1, 10, 19 and so on.
    for (std::size_t top = 1; top < side; top += lineHeight + 1) {
        const std::uint8_t* row = mask + top * side;
        for (std::size_t left = 1; left < side; ++left) {
            if (row[left] == BORDER)
                continue;
            std::size_t run = 0;
            // A run also ends at the right edge of the mask when no border closes it.
            while (left + run < side && row[left + run] != BORDER)
                ++run;
            // Cells beyond charCount are counted but not stored, so that the mismatch can be
            // reported.
            if (cells < charCount) {
                FontGlyph& glyph = table.glyphs[cells];
                glyph.uL = static_cast<float>(left) * texel;
                glyph.vT = static_cast<float>(top) * texel;
                glyph.uR = static_cast<float>(left + run) * texel;
                glyph.vB = static_cast<float>(top + lineHeight) * texel;
                // For example, a cell at left 5 with a run of 6 spans u from 5/side to 11/side and
                // has a width of 5.
                glyph.width = static_cast<float>(run - 1);
                glyph.height = static_cast<float>(lineHeight - 1);
                glyph.character = chars[cells];
            }
            ++cells;
            // The loop's ++left then steps past the border byte.
            left += run; // continue after the border that ended the cell
        }
    }
    if (cells != charCount)
        return "Mask cells do not match chars!";

    std::memcpy(table.chars, chars, charCount);
    table.count = static_cast<unsigned>(charCount);
    table.lineHeight = static_cast<float>(lineHeight);
    return nullptr;
}
