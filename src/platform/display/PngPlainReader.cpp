#include "platform/display/PngPlainReader.h"

#include <libdeflate.h>

#include <bit>
#include <cstring>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PixelPool.h"

namespace platform::display {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;
constexpr std::uint32_t kMaxSide = 32768;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isType(const std::uint8_t* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

struct Piece {
    const std::uint8_t* data;
    std::size_t length;
};

struct DecompressorGuard {
    libdeflate_decompressor* d;
    ~DecompressorGuard() { libdeflate_free_decompressor(d); }
};

// The largest data chunk the general reader takes without complaint for rows of `rowBytes` (the
// filter byte included): the rows' bytes and the stream's overhead.
std::size_t dataChunkLimit(std::size_t rowBytes, std::size_t height) {
    std::size_t limit = rowBytes * height;
    const std::size_t factor = rowBytes > 32566 ? 32566 : rowBytes;
    limit += 6 + 5 * (limit / factor + 1);
    return limit < kMaxChunkLength ? limit : kMaxChunkLength;
}

std::uint8_t paeth(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    const int p = int(a) + int(b) - int(c);
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the row's filter in place; `prior` is the row above, unfiltered (zeros above the first).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t n, std::size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = std::uint8_t(row[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = std::uint8_t(row[i] + (prior[i] >> 1));
            for (std::size_t i = bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = std::uint8_t(row[i] + prior[i]);
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = std::uint8_t(row[i] + paeth(row[i - bpp], prior[i], prior[i - bpp]));
            return true;
        default:
            return false;
    }
}

// The bytes R, G, B, A (or R, G, B and any byte) from memory as the word 0xAARRGGBB (0xXXRRGGBB).
inline std::uint32_t wordOf(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::little)
        return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    else
        return (v << 24) | (v >> 8);
}

// One unfiltered row to the bitmap's premultiplied 0xAARRGGBB words. The rows' buffer has at
// least one byte after every RGB row's last pixel (the next row's filter byte, or the padding
// of its last word), so that each pixel is read as one word.
void writeRow(const std::uint8_t* row, std::uint32_t* out, std::size_t width, bool alpha) {
    if (alpha) {
        std::size_t x = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Four pixels at a time: red and blue swapped in every lane; four opaque pixels are
            // their words as they are and four clear ones are zeros, else each lane on its own.
            using Words = std::uint32_t __attribute__((vector_size(16)));
            for (; x + 4 <= width; x += 4) {
                Words v;
                std::memcpy(&v, row + 4 * x, sizeof v);
                const Words argb = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
                if ((argb[0] & argb[1] & argb[2] & argb[3]) >= 0xFF000000u) {
                    std::memcpy(out + x, &argb, sizeof argb);
                } else if ((argb[0] | argb[1] | argb[2] | argb[3]) < 0x01000000u) {
                    std::memset(out + x, 0, sizeof argb);
                } else {
                    for (int k = 0; k < 4; ++k) out[x + std::size_t(k)] = BitmapData::premultiply(argb[k]);
                }
            }
        }
        for (; x < width; ++x) {
            const std::uint32_t argb = wordOf(row + 4 * x);
            out[x] = BitmapData::premultiply(argb);
        }
    } else {
        for (std::size_t x = 0; x < width; ++x) out[x] = 0xFF000000u | wordOf(row + 3 * x);
    }
}

}  // namespace

std::shared_ptr<BitmapData> readPlainPng(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return nullptr;
    const std::uint8_t* at = bytes + sizeof kSignature;
    const std::uint8_t* const end = bytes + size;

    std::uint32_t width = 0, height = 0;
    bool alpha = false;
    std::size_t rowBytes = 0, rowsSize = 0, chunkLimit = 0;
    std::vector<Piece> pieces;
    std::size_t streamSize = 0;
    bool header = false;
    for (;;) {
        if (std::size_t(end - at) < 12) return nullptr;
        const std::uint32_t length = be32(at);
        if (length > kMaxChunkLength || std::size_t(end - at) - 12 < length) return nullptr;
        const std::uint8_t* type = at + 4;
        const std::uint8_t* data = at + 8;
        if (std::uint32_t(libdeflate_crc32(0, type, std::size_t(length) + 4)) != be32(data + length)) return nullptr;
        at = data + length + 4;
        if (!header) {
            if (!isType(type, "IHDR") || length != 13) return nullptr;
            width = be32(data);
            height = be32(data + 4);
            const std::uint8_t depth = data[8], colour = data[9];
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || depth != 8 ||
                (colour != 2 && colour != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return nullptr;
            alpha = colour == 6;
            rowBytes = std::size_t(width) * (alpha ? 4 : 3);
            rowsSize = (rowBytes + 1) * height;
            chunkLimit = dataChunkLimit(rowBytes + 1, height);
            header = true;
        } else if (isType(type, "IDAT")) {
            if (length > chunkLimit) return nullptr;
            pieces.push_back({data, length});
            streamSize += length;
        } else if (isType(type, "IEND")) {
            if (length != 0 || pieces.empty()) return nullptr;
            break;
        } else {
            return nullptr;   // any other chunk, or data chunks not in one run: the general reader
        }
    }

    // The data chunks joined: one stream, read in place when it is in one chunk.
    std::vector<std::uint8_t> joined;
    const std::uint8_t* stream = pieces.front().data;
    if (pieces.size() > 1) {
        joined.resize(streamSize);
        std::size_t filled = 0;
        for (const Piece& piece : pieces) {
            std::memcpy(joined.data() + filled, piece.data, piece.length);
            filled += piece.length;
        }
        stream = joined.data();
    }
    // The zlib wrapper: deflate, no preset dictionary, a header check that holds, and a window
    // that no distance of these rows can reach past (the general reader refuses a distance beyond
    // the window the header names). Its closing checksum is not computed: the chunks' CRCs cover
    // the same bytes.
    if (streamSize < 2 + 4) return nullptr;
    const std::uint8_t cmf = stream[0], flg = stream[1];
    const unsigned windowBits = (cmf >> 4) + 8;
    if ((cmf & 0x0F) != 8 || windowBits > 15 || (flg & 0x20) != 0 || ((unsigned(cmf) << 8) | flg) % 31 != 0 ||
        (windowBits < 15 && (std::size_t(1) << windowBits) < rowsSize))
        return nullptr;

    // The inflated rows go to a block of the pixel pool, as the bitmap's words do: a page's worth
    // used again costs no fresh memory.
    const std::size_t rowsWords = rowsSize / 4 + 1;   // a byte to spare after the last row
    std::vector<std::uint32_t> rowsBlock = PixelPool::take(rowsWords);
    rowsBlock.resize(rowsWords);
    auto* rows = reinterpret_cast<std::uint8_t*>(rowsBlock.data());
    {
        DecompressorGuard guard{libdeflate_alloc_decompressor()};
        if (!guard.d) return nullptr;
        std::size_t streamUsed = 0;
        // Exactly the rows' size, no more and no less; then exactly the checksum's four bytes.
        if (libdeflate_deflate_decompress_ex(guard.d, stream + 2, streamSize - 2, rows, rowsSize, &streamUsed,
                                             nullptr) != LIBDEFLATE_SUCCESS ||
            streamSize - 2 - streamUsed != 4) {
            PixelPool::give(std::move(rowsBlock));
            return nullptr;
        }
    }

    // Every word is written below, so the bitmap is made in words let go before.
    auto bitmap = std::make_shared<BitmapData>(int(width), int(height), alpha,
                                               PixelPool::take(std::size_t(width) * height));
    std::uint32_t* pixels = bitmap->data();
    const std::size_t bpp = alpha ? 4 : 3;
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prior = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows + std::size_t(y) * (rowBytes + 1);
        if (!unfilter(row[0], row + 1, prior, rowBytes, bpp)) {
            PixelPool::give(std::move(rowsBlock));
            PixelPool::give(bitmap->takePixels());
            return nullptr;
        }
        writeRow(row + 1, pixels + std::size_t(y) * width, width, alpha);
        prior = row + 1;
    }
    PixelPool::give(std::move(rowsBlock));
    return bitmap;
}

}  // namespace platform::display
