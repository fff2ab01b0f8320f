/*
 * Parses a texture container into levels that point into the caller's bytes, and expands such
 * levels to RGBA. read checks the header, then walks the levels in order, comparing each stored
 * length with levelSize before taking the data. toRgba relies on that match: it indexes the
 * level's bytes without checking their length again. For block formats it decodes 4x4 tiles
 * through colourBlock and alphaBlock and copies the pixels that fall inside the level.
 */
#include "platform/gpu/CompressedTextureReader.h"

#include <algorithm>

#include "platform/gpu/GpuError.h"

namespace platform::gpu {

namespace {

[[noreturn]] void invalid(const std::string& why) { throw GpuError("Invalid CTF data: " + why); }

void rgb565(std::uint32_t c, std::uint8_t out[3]) {
    const std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // The top bits are repeated in the freed low bits so the range is filled: 31 becomes 255 and
    // 16 becomes 132, where a bare shift would stop at 248.
    out[0] = std::uint8_t((r << 3) | (r >> 2));
    out[1] = std::uint8_t((g << 2) | (g >> 4));
    out[2] = std::uint8_t((b << 3) | (b >> 2));
}

// Colour part of a block (8 bytes) into a 4x4 RGBA tile; fourColours forces the opaque mode that
// DXT5 blocks always use.
void colourBlock(const std::uint8_t* b, bool fourColours, std::uint8_t tile[16][4]) {
    const std::uint32_t c0 = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8);
    const std::uint32_t c1 = std::uint32_t(b[2]) | (std::uint32_t(b[3]) << 8);
    std::uint8_t pal[4][4] = {};
    rgb565(c0, pal[0]);
    rgb565(c1, pal[1]);
    pal[0][3] = pal[1][3] = 255;
    for (int k = 0; k < 3; ++k) {
        // The order of the two stored 16-bit colours selects the mode. With c0 > c1 entries 2 and
        // 3 lie at one and two thirds between them; otherwise entry 2 is the midpoint and entry 3
        // transparent black.
        if (fourColours || c0 > c1) {
            pal[2][k] = std::uint8_t((2 * pal[0][k] + pal[1][k]) / 3);
            pal[3][k] = std::uint8_t((pal[0][k] + 2 * pal[1][k]) / 3);
        } else {
            pal[2][k] = std::uint8_t((pal[0][k] + pal[1][k]) / 2);
            pal[3][k] = 0;
        }
    }
    pal[2][3] = 255;
    pal[3][3] = (fourColours || c0 > c1) ? 255 : 0;
    for (int p = 0; p < 16; ++p) {
        // Each row has one byte and each pixel two bits, the leftmost pixel in the lowest: p = 6
        // reads byte 5 shifted by 4.
        const int idx = (b[4 + p / 4] >> (2 * (p % 4))) & 3;
        std::copy(pal[idx], pal[idx] + 4, tile[p]);
    }
}

// Overwrites only the fourth channel of the tile, leaving the colours already decoded there.
void alphaBlock(const std::uint8_t* b, std::uint8_t tile[16][4]) {
    const int a0 = b[0], a1 = b[1];
    int pal[8] = {a0, a1};
    if (a0 > a1) {
        // Six steps between the end values: a0 = 240 and a1 = 30 give 210 for entry 2 and 60 for
        // entry 7.
        for (int i = 1; i <= 6; ++i) pal[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        // With a0 <= a1 there are only four steps, which leaves two entries for exact 0 and 255.
        for (int i = 1; i <= 4; ++i) pal[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        pal[6] = 0;
        pal[7] = 255;
    }
    std::uint64_t bits = 0;
    // The 48 index bits are joined into one number because a 3-bit index can straddle two bytes:
    // pixel 5 uses bits 15 to 17.
    for (int i = 0; i < 6; ++i) bits |= std::uint64_t(b[2 + i]) << (8 * i);
    for (int p = 0; p < 16; ++p) tile[p][3] = std::uint8_t(pal[(bits >> (3 * p)) & 7]);
}

}  // namespace

std::size_t CompressedTextureReader::levelSize(const std::string& format, int width, int height) {
    // Sides round up to whole blocks, so a 5x1 level takes two blocks and a 1x1 level still takes
    // one.
    const std::size_t blocks = std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4);
    if (format == "compressed") return blocks * 8;
    if (format == "compressedAlpha") return blocks * 16;
    return std::size_t(width) * std::size_t(height) * 4;
}

CompressedTextureReader::File CompressedTextureReader::read(std::span<const std::uint8_t> data, int offset,
                                                            int maxSize) {
    if (offset < 0 || std::size_t(offset) > data.size()) invalid("offset out of range");
    const std::span<const std::uint8_t> d = data.subspan(std::size_t(offset));
    // The size is tested first, so the byte reads here and the short header's fields stay in
    // range.
    if (d.size() < 10 || d[0] != 'C' || d[1] != 'T' || d[2] != 'F') invalid("no CTF header");
    const bool extended = d[6] == 255;
    if (extended && d.size() < 16) invalid("header cut short");
    // The extended header holds the same four fields (format, width, height, level count) six
    // bytes further on.
    const std::size_t at = extended ? 12 : 6;
    const int code = d[at];
    int levels = d[at + 3];
    // In an extended header a nonzero byte 5 replaces the level count: an odd value means one
    // level, an even one half its value, so 8 gives 4.
    if (extended && d[5] != 0) levels = (d[5] & 1) ? 1 : (d[5] >> 1);
    File file;
    if (code <= 1) file.format = "bgra";
    else if (code <= 3) file.format = "compressed";
    else if (code <= 5) file.format = "compressedAlpha";
    else invalid("unknown format code " + std::to_string(code));
    // Sides are stored as exponents of two; 30 is the largest whose shift still fits a positive
    // int.
    if (d[at + 1] > 30 || d[at + 2] > 30) invalid("size out of range");
    file.width = 1 << d[at + 1];
    file.height = 1 << d[at + 2];
    if (file.width > maxSize || file.height > maxSize)
        invalid("size " + std::to_string(file.width) + "x" + std::to_string(file.height) + " above the GPU's maximum");
    if (levels == 0) invalid("no texture levels");
    // A full chain halves the larger side down to 1: one level per halving and the first.
    const int chain = std::max<int>(d[at + 1], d[at + 2]) + 1;
    if (levels > chain)
        invalid(std::to_string(levels) + " texture levels, more than the " + std::to_string(chain) + " of a " +
                std::to_string(file.width) + "x" + std::to_string(file.height) + " texture");

    std::size_t pos = extended ? 16 : 10;
    for (int k = 0; k < levels; ++k) {
        if (pos + 4 > d.size()) invalid("the data ends before level " + std::to_string(k));
        const std::size_t len = (std::size_t(d[pos]) << 24) | (std::size_t(d[pos + 1]) << 16) |
                                (std::size_t(d[pos + 2]) << 8) | std::size_t(d[pos + 3]);
        pos += 4;
        Level level;
        // A side that reaches 1 stays there while the other keeps halving: 8x2 runs 8x2, 4x1, 2x1,
        // 1x1.
        level.width = std::max(1, file.width >> k);
        level.height = std::max(1, file.height >> k);
        // The stored length must match exactly, which also bounds len before it is added to pos.
        if (len != levelSize(file.format, level.width, level.height))
            invalid("level " + std::to_string(k) + " holds " + std::to_string(len) + " bytes, not " +
                    std::to_string(levelSize(file.format, level.width, level.height)));
        if (pos + len > d.size()) invalid("the data ends inside level " + std::to_string(k));
        // The level is a view, not a copy, so the caller's data must outlive the returned File.
        level.data = d.subspan(pos, len);
        pos += len;
        file.levels.push_back(level);
    }
    return file;
}

std::vector<std::uint8_t> CompressedTextureReader::toRgba(const std::string& format, const Level& level) {
    const int w = level.width, h = level.height;
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    if (format == "bgra") {
        for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
            // Swaps blue and red; green and alpha keep their places.
            out[i] = level.data[i + 2];
            out[i + 1] = level.data[i + 1];
            out[i + 2] = level.data[i];
            out[i + 3] = level.data[i + 3];
        }
        return out;
    }
    const bool alpha = format == "compressedAlpha";
    const std::size_t blockBytes = alpha ? 16 : 8;
    const int bw = (w + 3) / 4, bh = (h + 3) / 4;
    std::uint8_t tile[16][4];
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx) {
            const std::uint8_t* b = level.data.data() + (std::size_t(by) * std::size_t(bw) + std::size_t(bx)) * blockBytes;
            // In compressedAlpha blocks the first 8 bytes hold alpha and the last 8 colour. Colour
            // goes first because colourBlock writes all four channels and would overwrite the
            // decoded alpha.
            colourBlock(alpha ? b + 8 : b, alpha, tile);
            if (alpha) alphaBlock(b, tile);
            for (int p = 0; p < 16; ++p) {
                const int x = bx * 4 + p % 4, y = by * 4 + p / 4;
                // Blocks at the right and bottom can reach past the level; a 1x1 level keeps one
                // pixel of its 16.
                if (x >= w || y >= h) continue;
                std::copy(tile[p], tile[p] + 4, &out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]);
            }
        }
    }
    return out;
}

}  // namespace platform::gpu
