/*
 * Checks PNG writing and reading on three kinds of files: those PngCodec encodes itself, those
 * HandPng spells out byte by byte, and those FilteredPng deflates with zlib. Both builders put
 * their chunks together with putChunk, which adds length and CRC, so damage inside the data does
 * not also break the chunk around it. The last tests give each file to readPlainPng and to the
 * general reader, and ask that PngCodec::decode agrees with the general one. The choice of reader
 * and of row vectors is set through static switches, which have to be put back after use.
 */
#include "platform/display/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/ScratchDir.h"

using platform::display::BitmapData;
using platform::display::PngCodec;
using platform::display::PngError;

namespace {

TEST(PngCodecTest, TransparentBitmapRoundTripsThroughAFile) {
    BitmapData bmp(5, 3, true, 0);
    bmp.setPixel32(0, 0, 0xFFFF0000);
    bmp.setPixel32(4, 2, 0x800000FF);
    // Clear but with colour bits set, to cover a pixel whose colour cannot show.
    bmp.setPixel32(2, 1, 0x00FFFFFF);
    const zavtest::ScratchDir dir("png-roundtrip");
    const auto path = dir / "roundtrip.png";
    PngCodec::writeFile(bmp, path.string());
    auto back = PngCodec::readFile(path.string());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_TRUE(back->transparent());
    // The stored words are compared, not getPixel32, so the premultiplied values themselves must
    // survive being unmultiplied for the file and multiplied again on reading.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->data()[y * 5 + x], bmp.data()[y * 5 + x]) << x << "," << y;
}

TEST(PngCodecTest, OpaqueBitmapIsWrittenWithoutAlpha) {
    BitmapData bmp(2, 2, false, 0xFF1A1A2E);
    const std::vector<std::uint8_t> bytes = PngCodec::encode(bmp);
    // Byte 25 follows 8 bytes of signature, 4 of chunk length, 4 of type, 4 of width, 4 of height
    // and 1 of bit depth. The size check keeps the index in range and stops the test if it fails.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2);  // colour type RGB in the header chunk
    auto back = PngCodec::decode(bytes.data(), bytes.size());
    EXPECT_FALSE(back->transparent());
    EXPECT_EQ(back->getPixel32(1, 1), 0xFF1A1A2Eu);
}

TEST(PngCodecTest, BrokenInputThrowsPngError) {
    // Nine bytes, so that there is enough for the eight byte signature and it is the content that
    // is refused.
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_THROW(PngCodec::decode(junk, sizeof junk), PngError);
    EXPECT_THROW(PngCodec::decode(nullptr, 0), PngError);
    BitmapData bmp(4, 4);
    auto bytes = PngCodec::encode(bmp);
    bytes.resize(bytes.size() / 2);  // truncated
    EXPECT_THROW(PngCodec::decode(bytes.data(), bytes.size()), PngError);
    // Trouble with the file system has to arrive as the same exception type as a broken file.
    EXPECT_THROW(PngCodec::readFile("/nonexistent/dir/x.png"), PngError);
    EXPECT_THROW(PngCodec::writeFile(bmp, "/nonexistent/dir/x.png"), PngError);
}

TEST(PngCodecTest, FastCompressionDecodesToTheSamePixelsAndRepeatsItsBytes) {
    using platform::display::PngCompression;
    for (bool transparent : {true, false}) {
        BitmapData bmp(37, 19, transparent, 0xFF204060);
        bmp.fillRect({3, 2, 20, 9}, transparent ? 0x80FF8000 : 0xFFFF8000);
        // The last pixel of the last row, where a row or column lost at the end would show.
        bmp.setPixel32(36, 18, transparent ? 0x00000000 : 0xFF010203);
        const std::vector<std::uint8_t> fast = PngCodec::encode(bmp, PngCompression::Fast);
        // Encoding the same bitmap twice has to give identical bytes, not merely equal pixels.
        EXPECT_EQ(fast, PngCodec::encode(bmp, PngCompression::Fast));
        const auto back = PngCodec::decode(fast.data(), fast.size());
        // The reference goes through the default compression and back, so both sides have had the
        // same rounding of translucent colours and only the compression differs.
        const auto reference = PngCodec::encode(bmp);
        const auto expected = PngCodec::decode(reference.data(), reference.size());
        ASSERT_EQ(back->width(), 37);
        EXPECT_EQ(back->transparent(), transparent);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 37; ++x)
                ASSERT_EQ(back->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y << " " << transparent;
    }
}

}  // namespace

namespace {

// PNG files built by hand: the rows (each with its filter byte) in stored deflate blocks, so that
// every kind of file and every damage can be made without an encoder.
std::uint32_t crc32Of(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    // The bitwise CRC that PNG chunks carry: start from all ones, complement at the end. 0u - (crc
    // & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is mixed in
    // without a branch.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Most significant byte first, as PNG and the zlib checksum want it: 0x00000102 is put as 0,
    // 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBe32(out, std::uint32_t(data.size()));
    // Taken after the length has been written: the CRC covers the type and the data but not the
    // length, and the length counts the data alone. The type must have at least four characters,
    // as exactly four are copied.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32Of(out, start));
}

struct HandPng {
    // The cases fill this struct by position, so the order of the fields matters. Nothing checks
    // the rows against width, height or colour type, which is what lets a test make a file that
    // contradicts itself.
    int width = 0, height = 0, bitDepth = 8, colorType = 6;
    std::vector<std::uint8_t> rows;   // filtered rows, filter byte first
    // Only the pointer to the type is stored, so it must outlive the struct; the tests use string
    // literals.
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> extra;   // chunks before the data
    bool badAdler = false;

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> header;
        putBe32(header, std::uint32_t(width));
        putBe32(header, std::uint32_t(height));
        // After depth and colour type come the compression method, the filter method and no
        // interlacing, all 0.
        header.insert(header.end(), {std::uint8_t(bitDepth), std::uint8_t(colorType), 0, 0, 0});
        putChunk(out, "IHDR", header);
        for (const auto& [type, data] : extra) putChunk(out, type, data);
        // Two bytes of zlib header, then one final stored block: its length, low byte first, and
        // the complement of that length. 14 bytes of rows give 0E 00 F1 FF. The length has 16
        // bits, so the rows may not exceed 65535 bytes.
        std::vector<std::uint8_t> z = {0x78, 0x01, 0x01, std::uint8_t(rows.size()), std::uint8_t(rows.size() >> 8),
                                       std::uint8_t(~rows.size()), std::uint8_t(~rows.size() >> 8)};
        z.insert(z.end(), rows.begin(), rows.end());
        // Adler-32 over the rows before compression: a sums the bytes from 1, b sums the values of
        // a, both modulo 65521.
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t v : rows) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        // The wrong checksum is made before putChunk computes the CRC, so the chunk stays valid
        // and only the inner checksum disagrees.
        putBe32(z, ((b << 16) | a) ^ (badAdler ? 1u : 0u));
        putChunk(out, "IDAT", z);
        putChunk(out, "IEND", {});
        return out;
    }
};

TEST(PngCodecTest, EveryKindOfFileGivesItsPremultipliedPixels) {
    struct Case {
        const char* what;
        HandPng png;
        bool transparent;
        std::vector<std::uint32_t> argb;   // unmultiplied, as getPixel32 gives them
    };
    // With the sub filter each byte is added to the same channel of the pixel on the left, modulo
    // 256. In the first case 10 20 30 FF plus 70 60 50 81 gives 80 80 80 80, and adding 01 02 03
    // 80 to that gives 81 82 83 00, a clear pixel. The transparent colour of an RGB file is
    // written with 16 bits per channel, so 0, 9 stands for 9. In the palette case the pixels are
    // the indices 1 and 0, so the clear green entry comes first.
    const std::vector<Case> cases = {
        {"RGBA, sub filter, opaque, half and clear pixels",
         {3, 1, 8, 6, {1, 0x10, 0x20, 0x30, 0xFF, 0x70, 0x60, 0x50, 0x81, 0x01, 0x02, 0x03, 0x80}, {}, false},
         true,
         {0xFF102030, 0x80808080, 0x00818283}},
        {"RGB, two rows", {2, 2, 8, 2, {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12}, {}, false}, false,
         {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}},
        {"RGB with a transparent colour",
         {2, 1, 8, 2, {0, 9, 9, 9, 1, 2, 3}, {{"tRNS", {0, 9, 0, 9, 0, 9}}}, false},
         true,
         {0x00000000, 0xFF010203}},
        {"grey", {2, 1, 8, 0, {0, 0x00, 0xFF}, {}, false}, false, {0xFF000000, 0xFFFFFFFF}},
        {"16-bit RGBA", {1, 1, 16, 6, {0, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, {}, false}, true,
         {0xFFFF00FF}},
        {"palette with alpha",
         {2, 1, 8, 3, {0, 1, 0}, {{"PLTE", {0xFF, 0, 0, 0, 0xFF, 0}}, {"tRNS", {0xFF, 0x00}}}, false},
         true,
         {0x0000FF00, 0xFFFF0000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = c.png.bytes();
        std::shared_ptr<BitmapData> bitmap;
        ASSERT_NO_THROW(bitmap = PngCodec::decode(bytes.data(), bytes.size()));
        ASSERT_EQ(bitmap->width(), c.png.width);
        ASSERT_EQ(bitmap->height(), c.png.height);
        EXPECT_EQ(bitmap->transparent(), c.transparent);
        for (int i = 0; i < c.png.width * c.png.height; ++i) {
            const std::uint32_t stored = bitmap->data()[i];
            // The bitmap holds premultiplied words, so the expected colour is multiplied first:
            // 0x80808080 is held as about 0x80404040, since 128 * 128 / 255 is about 64.
            EXPECT_EQ(stored, BitmapData::premultiply(c.argb[std::size_t(i)]) | (c.transparent ? 0 : 0xFF000000u))
                << "pixel " << i;
        }
    }
}

TEST(PngCodecTest, DamagedFilesThrowAndTheDeflateChecksumIsLeftToTheChunkChecksums) {
    HandPng png{2, 1, 8, 6, {0, 1, 2, 3, 0xFF, 5, 6, 7, 0xFF}, {}, false};
    const std::vector<std::uint8_t> good = png.bytes();
    ASSERT_NO_THROW(PngCodec::decode(good.data(), good.size()));

    // bytes() computes the checksums anew, so the filter number is the only thing wrong with the
    // file.
    png.rows[0] = 9;   // no such filter
    const std::vector<std::uint8_t> badFilter = png.bytes();
    EXPECT_THROW(PngCodec::decode(badFilter.data(), badFilter.size()), PngError);
    png.rows[0] = 0;

    // The stored block's length shrinks with the rows: the stream is well formed and merely ends
    // one byte early, with eight of nine bytes.
    png.rows.pop_back();   // a row short of its bytes
    const std::vector<std::uint8_t> shortRow = png.bytes();
    EXPECT_THROW(PngCodec::decode(shortRow.data(), shortRow.size()), PngError);
    png.rows.push_back(0xFF);

    std::vector<std::uint8_t> badCrc = good;
    // The end chunk takes 12 bytes, the data chunk's CRC 4 and the Adler checksum 4, so this is
    // the first byte of the Adler checksum. The pixels are intact and the chunk CRC is what has to
    // refuse the file.
    badCrc[good.size() - 12 - 8] ^= 0x40;   // a byte of the data chunk: its CRC no longer agrees
    EXPECT_THROW(PngCodec::decode(badCrc.data(), badCrc.size()), PngError);

    // The deflate stream's own checksum is not what guards the data: the chunk CRC does.
    png.badAdler = true;
    const std::vector<std::uint8_t> badAdler = png.bytes();
    std::shared_ptr<BitmapData> bitmap;
    ASSERT_NO_THROW(bitmap = PngCodec::decode(badAdler.data(), badAdler.size()));
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF050607u);
}

}  // namespace

#include <zlib.h>

#include "platform/display/PngPlainReader.h"

namespace {

using platform::display::readPlainPng;
using platform::display::PlainRowVectors;
using platform::display::setPlainRowVectorsForTests;

// An 8-bit RGB or RGBA file made with zlib: pseudo-random pixels (every alpha from clear to
// opaque), each row under the filter its table names, the stream cut into data chunks of a given
// size, and the damage or oddity a case asks for.
struct FilteredPng {
    int width = 1, height = 1;
    bool alpha = true;
    std::vector<int> filters = {0};   // row y takes filters[y % size]
    // The default is larger than the streams made here, so they go into one chunk. It must not be
    // 0, or the loop that cuts the stream would never advance.
    std::size_t chunkBytes = 1 << 20;
    // The base 2 logarithm of the deflate window: 15 is 32768 bytes, 9 is 512.
    int windowBits = 15;
    int extraRowBytes = 0;     // rows' bytes added (> 0) or taken off (< 0) before deflating
    int cutStream = 0;         // bytes taken off the end of the zlib stream
    int bytesAfterStream = 0;  // bytes put after the zlib stream, in its last chunk
    bool badCrc = false;       // the first data chunk's CRC altered
    bool badAdler = false;
    const char* chunkBeforeData = nullptr;   // an ancillary chunk of four bytes between header and data
    bool afterEnd = false;     // bytes after the end chunk
    bool alphaRuns = false;    // alpha in runs of opaque, clear and translucent pixels of odd lengths
    // Needs alpha to be on as well, since four channels per pixel are assumed.
    bool everyPair = false;    // 256 x 256: alpha the row, each channel a value of the column

    std::vector<std::uint8_t> raw() const {
        const std::size_t bpp = alpha ? 4 : 3;
        std::vector<std::uint8_t> out(std::size_t(width) * height * bpp);
        // The seed depends only on the size and on alpha, so repeated calls give the same pixels
        // and a failing case can be repeated.
        std::uint32_t seed = std::uint32_t(width * 7919 + height * 104729 + (alpha ? 1 : 0));
        for (std::size_t i = 0; i < out.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Runs of equal bytes and jumps, so that every filter's predictor takes each branch.
            out[i] = (seed >> 29) < 3 ? (i >= bpp ? out[i - bpp] : 0) : std::uint8_t(seed >> 23);
            // About one alpha in sixteen is forced clear and one in sixteen opaque, values that
            // chance alone would seldom give.
            if (alpha && i % 4 == 3 && (seed >> 28) == 1) out[i] = 0;
            if (alpha && i % 4 == 3 && (seed >> 28) == 2) out[i] = 255;
            if (alpha && alphaRuns && i % 4 == 3) {
                const std::size_t x = (i / 4) % std::size_t(width), y = i / 4 / std::size_t(width);
                // Runs of seven pixels, moved by three from row to row. Row 0 is opaque at x 0..6,
                // clear at 7..13 and keeps its random alpha at 14..20; in row 1 the first run ends
                // at x 3. The borders so fall at changing places within a vector.
                const std::size_t run = (x + 3 * y) / 7 % 3;
                out[i] = run == 0 ? 255 : run == 1 ? 0 : out[i];
            }
            if (everyPair) {
                const std::uint8_t x = std::uint8_t(i / 4 % 256), y = std::uint8_t(i / 4 / 256);
                // Within a row x, 255 - x and 7x modulo 256 each take all 256 values, the last
                // because 7 is odd, and alpha is the row. Column 40 gives 40, 215 and 24.
                const std::uint8_t channel[4] = {x, std::uint8_t(255 - x), std::uint8_t(x * 7), y};
                out[i] = channel[i % 4];
            }
        }
        return out;
    }

    // Picks the neighbour nearest to a + b - c; on a tie a goes before b and b before c, an order
    // the decoder must share. For a 10, b 20, c 12 the estimate is 18, the distances are 8, 2 and
    // 6, and b is taken.
    static int paeth(int a, int b, int c) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }

    std::vector<std::uint8_t> rows() const {
        const std::size_t bpp = alpha ? 4 : 3, n = std::size_t(width) * bpp;
        const std::vector<std::uint8_t> pixels = raw();
        std::vector<std::uint8_t> out;
        for (int y = 0; y < height; ++y) {
            const int filter = filters[std::size_t(y) % filters.size()];
            out.push_back(std::uint8_t(filter));
            const std::uint8_t* row = pixels.data() + std::size_t(y) * n;
            const std::uint8_t* up = y > 0 ? row - n : nullptr;
            for (std::size_t i = 0; i < n; ++i) {
                // Left, above and above left, taken from the unfiltered pixels because the decoder
                // has those at hand when it undoes the filter. Neighbours outside the picture
                // count as 0.
                const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
                // A filter number outside 1 to 4 predicts 0, so a case can name filter 5 and get a
                // row whose only oddity is its number.
                const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2
                                      : filter == 4 ? paeth(a, b, c) : 0;
                // The difference wraps modulo 256: 3 with a prediction of 10 is written as 249,
                // and the decoder's addition wraps back.
                out.push_back(std::uint8_t(row[i] - predicted));
            }
        }
        if (extraRowBytes > 0) out.insert(out.end(), std::size_t(extraRowBytes), 0);
        if (extraRowBytes < 0) out.resize(out.size() - std::size_t(-extraRowBytes));
        return out;
    }

    std::vector<std::uint8_t> bytes() const {
        const std::vector<std::uint8_t> data = rows();
        z_stream z{};
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
        // The bound is asked for after the init because it depends on the stream's settings. With
        // that much room a single deflate call with Z_FINISH can complete the stream.
        std::vector<std::uint8_t> stream(deflateBound(&z, uLong(data.size())) + 16);
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        z.next_out = stream.data();
        z.avail_out = uInt(stream.size());
        EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        stream.resize(z.total_out);
        deflateEnd(&z);
        // The stream ends with its four byte checksum, so the last byte belongs to it. This comes
        // before the cut, which may remove those bytes.
        if (badAdler) stream.back() ^= 1;
        stream.resize(stream.size() - std::size_t(cutStream));
        stream.insert(stream.end(), std::size_t(bytesAfterStream), 0x55);

        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::vector<std::uint8_t> header;
        putBe32(header, std::uint32_t(width));
        putBe32(header, std::uint32_t(height));
        header.insert(header.end(), {8, std::uint8_t(alpha ? 6 : 2), 0, 0, 0});
        putChunk(out, "IHDR", header);
        if (chunkBeforeData) putChunk(out, chunkBeforeData, {1, 2, 3, 4});
        // The stream is cut without regard to its structure, so a deflate code or the checksum may
        // straddle two chunks. Each piece gets its own length and CRC.
        for (std::size_t at = 0; at < stream.size(); at += chunkBytes) {
            const std::size_t end = std::min(stream.size(), at + chunkBytes);
            putChunk(out, "IDAT", std::vector<std::uint8_t>(stream.begin() + long(at), stream.begin() + long(end)));
            // putChunk has just written the CRC, so the last byte of the output is its lowest
            // byte. Only the first data chunk is altered.
            if (badCrc && at == 0) out.back() ^= 0x10;
        }
        putChunk(out, "IEND", {});
        if (afterEnd) out.insert(out.end(), {0, 1, 2, 3, 4, 5});
        return out;
    }
};

// The general reader's result, or null where it refuses the file.
std::shared_ptr<BitmapData> generalDecode(const std::vector<std::uint8_t>& bytes) {
    PngCodec::setQuickReader(false);
    std::shared_ptr<BitmapData> bitmap;
    try {
        // PngError is caught so that control still reaches the line that switches the quick reader
        // back on.
        bitmap = PngCodec::decode(bytes.data(), bytes.size());
    } catch (const PngError&) {
    }
    PngCodec::setQuickReader(true);
    return bitmap;
}

TEST(PngPlainReader, TakesThePlainFilesAndGivesTheGeneralReadersPixelsAndLeavesItEveryOtherFile) {
    struct Case {
        const char* what;
        FilteredPng png;
        bool taken;            // the quick reader decodes it (else it leaves it to the general reader)
        bool generalDecodes;   // the general reader decodes it (else it throws)
    };
    auto png = [](int w, int h, bool alpha, std::vector<int> filters) {
        FilteredPng p;
        p.width = w;
        p.height = h;
        p.alpha = alpha;
        p.filters = std::move(filters);
        return p;
    };
    // Takes its file by value and returns the altered copy, so base stays the same for the cases
    // that follow.
    auto with = [](FilteredPng p, auto change) {
        change(p);
        return p;
    };
    // Nine rows go through the filters 0 to 4 and then 0 to 3, so each filter is met in a row that
    // has another above it, save that filter 0 also opens the picture.
    const FilteredPng base = png(13, 9, true, {0, 1, 2, 3, 4});
    // A window of 512 bytes holds the rows of the 5 x 3 file, 3 * 21 = 63 bytes, but not those of
    // the 40 x 30 one, 30 * 161 = 4830. For base a surplus of 13 * 4 + 1 bytes is one whole row
    // with its filter byte. A wrong stream checksum is accepted, but a stream cut just before it
    // is refused by both readers.
    const std::vector<Case> cases = {
        {"RGBA, no filter", png(7, 5, true, {0}), true, true},
        {"RGBA, sub", png(7, 5, true, {1}), true, true},
        {"RGBA, up", png(7, 5, true, {2}), true, true},
        {"RGBA, average", png(7, 5, true, {3}), true, true},
        {"RGBA, Paeth", png(7, 5, true, {4}), true, true},
        {"RGB, no filter", png(7, 5, false, {0}), true, true},
        {"RGB, sub", png(7, 5, false, {1}), true, true},
        {"RGB, up", png(7, 5, false, {2}), true, true},
        {"RGB, average", png(7, 5, false, {3}), true, true},
        {"RGB, Paeth", png(7, 5, false, {4}), true, true},
        {"RGBA, one pixel wide, every filter", png(1, 11, true, {4, 3, 2, 1, 0}), true, true},
        {"RGB, odd width, every filter", png(33, 10, false, {3, 4, 1, 0, 2}), true, true},
        {"RGBA, a page's width, every filter", png(1021, 6, true, {0, 1, 2, 3, 4}), true, true},
        {"RGBA, runs of opaque, clear and translucent pixels",
         with(png(61, 7, true, {0, 1, 4}), [](FilteredPng& p) { p.alphaRuns = true; }), true, true},
        {"every alpha over every channel value",
         with(png(256, 256, true, {0}), [](FilteredPng& p) { p.everyPair = true; }), true, true},
        {"several data chunks", with(base, [](FilteredPng& p) { p.chunkBytes = 17; }), true, true},
        {"data chunks of one byte", with(base, [](FilteredPng& p) { p.chunkBytes = 1; }), true, true},
        {"a small window the rows fit in",
         with(png(5, 3, true, {1}), [](FilteredPng& p) { p.windowBits = 9; }), true, true},
        {"a small window the rows do not fit in",
         with(png(40, 30, true, {2}), [](FilteredPng& p) { p.windowBits = 9; }), false, true},
        {"the stream's checksum wrong (the chunks' CRCs guard it)",
         with(base, [](FilteredPng& p) { p.badAdler = true; }), true, true},
        {"bytes after the end chunk", with(base, [](FilteredPng& p) { p.afterEnd = true; }), true, true},
        {"a data chunk's CRC wrong", with(base, [](FilteredPng& p) { p.badCrc = true; }), false, false},
        {"a data chunk's CRC wrong, several chunks",
         with(base, [](FilteredPng& p) { p.chunkBytes = 20; p.badCrc = true; }), false, false},
        {"the stream truncated", with(base, [](FilteredPng& p) { p.cutStream = 30; }), false, false},
        {"the stream without its checksum", with(base, [](FilteredPng& p) { p.cutStream = 4; }), false, false},
        {"the stream a row longer than the rows",
         with(base, [](FilteredPng& p) { p.extraRowBytes = 13 * 4 + 1; }), false, true},
        {"the stream a byte longer than the rows", with(base, [](FilteredPng& p) { p.extraRowBytes = 1; }), false, true},
        {"the stream a byte shorter than the rows", with(base, [](FilteredPng& p) { p.extraRowBytes = -1; }), false,
         false},
        {"bytes after the stream", with(base, [](FilteredPng& p) { p.bytesAfterStream = 3; }), false, true},
        {"a filter that does not exist", png(7, 5, true, {0, 5}), false, false},
        {"a text chunk", with(base, [](FilteredPng& p) { p.chunkBeforeData = "tEXt"; }), false, true},
        {"a gamma chunk", with(base, [](FilteredPng& p) { p.chunkBeforeData = "gAMA"; }), false, true},
    };
    // Each way of writing the rows' pixels: the processor's widest vectors, 128-bit ones, one by one.
    const std::pair<PlainRowVectors, const char*> ways[] = {
        {PlainRowVectors::Widest, "widest vectors"}, {PlainRowVectors::Narrow, "128-bit vectors"},
        {PlainRowVectors::None, "one pixel at a time"}};
    // Puts the default back when the test ends, also when an ASSERT returns from the middle of the
    // loops.
    struct Widest {
        ~Widest() { setPlainRowVectorsForTests(PlainRowVectors::Widest); }
    } widestAfterwards;
    for (const auto& [way, wayName] : ways) for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + wayName);
        setPlainRowVectorsForTests(way);
        const std::vector<std::uint8_t> bytes = c.png.bytes();
        const auto quick = readPlainPng(bytes.data(), bytes.size());
        const auto general = generalDecode(bytes);
        EXPECT_EQ(quick != nullptr, c.taken);
        // ASSERT, because general is dereferenced below wherever the case says it decodes.
        ASSERT_EQ(general != nullptr, c.generalDecodes);
        // Whoever reads it, decode gives what the general reader gives (or throws as it does).
        std::shared_ptr<BitmapData> decoded;
        if (c.generalDecodes) {
            // generalDecode has switched the quick reader on again, so this goes the ordinary way,
            // where the quick reader may take the file or leave it.
            ASSERT_NO_THROW(decoded = PngCodec::decode(bytes.data(), bytes.size()));
        } else {
            EXPECT_THROW(PngCodec::decode(bytes.data(), bytes.size()), PngError);
            continue;
        }
        // quick is null for the files it leaves alone; decoded is compared in either case.
        for (const auto& bitmap : {quick, decoded}) {
            if (!bitmap) continue;
            ASSERT_EQ(bitmap->width(), general->width());
            ASSERT_EQ(bitmap->height(), general->height());
            EXPECT_EQ(bitmap->transparent(), general->transparent());
            const std::size_t n = std::size_t(general->width()) * general->height();
            const std::vector<std::uint32_t> got(bitmap->data(), bitmap->data() + n);
            const std::vector<std::uint32_t> want(general->data(), general->data() + n);
            EXPECT_EQ(got, want);
        }
    }
}

TEST(PngPlainReader, LeavesTruncatedAndEmptyInputToTheGeneralReader) {
    FilteredPng p;
    p.width = 9;
    p.height = 4;
    p.filters = {4, 1};
    const std::vector<std::uint8_t> whole = p.bytes();
    // The uncut file must be taken, or the null results below would prove nothing about the cuts.
    // The loop tries each length below 60, which covers the signature and the whole header chunk,
    // and then goes on in steps of 7.
    ASSERT_NE(readPlainPng(whole.data(), whole.size()), nullptr);
    EXPECT_EQ(readPlainPng(nullptr, 0), nullptr);
    // Cut anywhere before the end chunk is whole: the chunk walk stops short of it.
    for (std::size_t size = 0; size < whole.size(); size += (size < 60 ? 1 : 7))
        EXPECT_EQ(readPlainPng(whole.data(), size), nullptr) << size;
}

}  // namespace
