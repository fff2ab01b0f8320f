#include "platform/display/PngPlainReader.h"

#include <libdeflate.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

#if defined(__SSE2__)
// Four pixels' bytes R, G, B, A to their premultiplied 0xAARRGGBB words, in 16-bit lanes: each
// colour is (c * a + 127) / 255 by BitmapData::premultiply's rule (the alpha lane multiplied by 255,
// which that rule leaves as it is), then red and blue change places. A clear pixel comes out as
// zero and an opaque one as it stands, as premultiply gives them.
inline __m128i premultiplyFour(__m128i rgba) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i bias = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
    const auto half = [&](__m128i c) {
        const __m128i a = _mm_or_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF), alphaLanes);
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(c, a), bias);   // at most 65,152
        const __m128i t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xC6), 0xC6);   // B, G, R, A
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(rgba, zero)), half(_mm_unpackhi_epi8(rgba, zero)));
}

// Four pixels' bytes R, G, B, A as the words 0xAARRGGBB, unmultiplied (red and blue swapped).
inline __m128i swapRedBlue(__m128i v) {
    const __m128i ga = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_and_si128(v, ga),
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                     _mm_slli_epi32(_mm_and_si128(v, low), 16)));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The same eight pixels at a time, for processors with 256-bit integer vectors (chosen when the
// reader first runs). Every step works within each 128-bit half, so the pixels keep their order.
__attribute__((target("avx2"))) inline __m256i premultiplyHalves(__m256i c) {
    const __m256i alphaLanes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m256i a = _mm256_or_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF), alphaLanes);
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(c, a), _mm256_set1_epi16(127));
    const __m256i t = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, 0xC6), 0xC6);
}

__attribute__((target("avx2"))) inline __m256i swapRedBlueWide(__m256i v) {
    const __m256i ga = _mm256_set1_epi32(int(0xFF00FF00u)), low = _mm256_set1_epi32(0xFF);
    return _mm256_or_si256(_mm256_and_si256(v, ga), _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(v, 16), low),
                                                                    _mm256_slli_epi32(_mm256_and_si256(v, low), 16)));
}

__attribute__((target("avx2"))) std::size_t writeAlphaRowWide(const std::uint8_t* row, std::uint32_t* out,
                                                              std::size_t width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(int(0xFF000000u));
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 4 * x));
        const __m256i a = _mm256_and_si256(v, alphaBytes);
        __m256i words;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaBytes)) == -1)
            words = swapRedBlueWide(v);
        else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1)
            words = zero;
        else
            words = _mm256_packus_epi16(premultiplyHalves(_mm256_unpacklo_epi8(v, zero)),
                                        premultiplyHalves(_mm256_unpackhi_epi8(v, zero)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), words);
    }
    return x;
}

// Opaque pixels' bytes R, G, B to the words 0xFFRRGGBB, four at a time from each 16 bytes read
// (the loop stops where a read would pass the row's end).
__attribute__((target("ssse3"))) std::size_t writeOpaqueRowShuffled(const std::uint8_t* row, std::uint32_t* out,
                                                                   std::size_t width) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u));
    std::size_t x = 0;
    for (; 3 * x + 16 <= 3 * width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(v, order), alphaBytes));
    }
    return x;
}

bool byteShuffles() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

bool wideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

std::atomic<PlainRowVectors> g_vectors{PlainRowVectors::Widest};

// One unfiltered row to the bitmap's premultiplied 0xAARRGGBB words. The rows' buffer has at
// least one byte after every RGB row's last pixel (the next row's filter byte, or the padding
// of its last word), so that each pixel is read as one word.
void writeRow(const std::uint8_t* row, std::uint32_t* out, std::size_t width, bool alpha) {
    const PlainRowVectors vectors = g_vectors.load(std::memory_order_relaxed);
    if (vectors == PlainRowVectors::None) {
        for (std::size_t x = 0; x < width; ++x)
            out[x] = alpha ? BitmapData::premultiply(wordOf(row + 4 * x)) : 0xFF000000u | wordOf(row + 3 * x);
        return;
    }
    if (alpha) {
        std::size_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        if (vectors == PlainRowVectors::Widest && wideVectors()) x = writeAlphaRowWide(row, out, width);
#endif
#if defined(__SSE2__)
        // Four pixels at a time: four opaque pixels are their words as they are, four clear ones
        // zeros, any others premultiplied lane by lane.
        const __m128i alphaBytes = _mm_set1_epi32(int(0xFF000000u)), zero = _mm_setzero_si128();
        for (; x + 4 <= width; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
            const __m128i a = _mm_and_si128(v, alphaBytes);
            __m128i words;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaBytes)) == 0xFFFF)
                words = swapRedBlue(v);
            else if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF)
                words = zero;
            else
                words = premultiplyFour(v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), words);
        }
#endif
        for (; x < width; ++x) {
            const std::uint32_t argb = wordOf(row + 4 * x);
            out[x] = BitmapData::premultiply(argb);
        }
    } else {
        std::size_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        if (vectors == PlainRowVectors::Widest && byteShuffles()) x = writeOpaqueRowShuffled(row, out, width);
#endif
        for (; x < width; ++x) out[x] = 0xFF000000u | wordOf(row + 3 * x);
    }
}

}  // namespace

void setPlainRowVectorsForTests(PlainRowVectors vectors) { g_vectors.store(vectors); }

bool pngChunksIntact(const std::uint8_t* bytes, std::size_t size, std::uint64_t* digest) {
    if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return false;
    const std::uint8_t* at = bytes + sizeof kSignature;
    const std::uint8_t* const end = bytes + size;
    bool header = false, data = false;
    std::uint64_t folded = 0x6a09e667f3bcc909ull;
    for (;;) {
        if (std::size_t(end - at) < 12) return false;
        const std::uint32_t length = be32(at);
        if (length > kMaxChunkLength || std::size_t(end - at) - 12 < length) return false;
        const std::uint8_t* type = at + 4;
        const std::uint32_t crc = std::uint32_t(libdeflate_crc32(0, type, std::size_t(length) + 4));
        if (crc != be32(type + 4 + length)) return false;
        // Each chunk's length and CRC (which covers its type and data), mixed in order.
        folded = (folded ^ ((std::uint64_t(length) << 32) | crc)) * 0x9e3779b97f4a7c15ull;
        folded ^= folded >> 29;
        at = type + 4 + length + 4;
        if (!header) {
            if (!isType(type, "IHDR") || length != 13) return false;
            header = true;
        } else if (isType(type, "IDAT")) {
            data = true;
        } else if (isType(type, "IEND")) {
            if (data && digest) *digest = folded;
            return data;
        }
    }
}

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
    // Every byte of the joined stream is copied in, so it is not cleared first.
    std::unique_ptr<std::uint8_t[]> joined;
    const std::uint8_t* stream = pieces.front().data;
    if (pieces.size() > 1) {
        joined.reset(new std::uint8_t[streamSize]);
        std::size_t filled = 0;
        for (const Piece& piece : pieces) {
            std::memcpy(joined.get() + filled, piece.data, piece.length);
            filled += piece.length;
        }
        stream = joined.get();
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
    PixelWords rowsBlock = PixelPool::take(rowsWords);
    rowsBlock.resize(rowsWords);
    rowsBlock.back() = 0;   // the spare byte(s) after the last row, which a row's last word may read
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
