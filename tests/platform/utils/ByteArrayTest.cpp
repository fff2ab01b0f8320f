/*
 * Exercises ByteArray as a growable byte buffer with one shared cursor: writes advance it and
 * reads continue from it, so the tests usually rewind with setPosition(0) between the two. Checks
 * compare the raw bytes as well as the values read back, because a writer and reader that are
 * wrong in the same way would still agree with each other. The failure tests expect a typed error
 * and then look at contents, length or position to confirm that the refused call left them alone.
 */
#include "platform/utils/ByteArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/errors/EOFError.h"

using platform::utils::ByteArray;

namespace {

std::vector<std::uint8_t> bytesOf(const ByteArray& b) { return b.bytes(); }

TEST(ByteArray, StartsEmptyBigEndian) {
    ByteArray b;
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(b.position(), 0u);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(b.endian(), "bigEndian");
}

// Each writer/reader pair, in both byte orders: the bytes written and the value read back.
TEST(ByteArray, EndianRoundTrips) {
    // One row of the table. A single big-endian byte list serves both byte orders, since the loop
    // below derives the little-endian form from it.
    struct Case {
        const char* name;
        std::function<void(ByteArray&)> write;
        std::function<void(ByteArray&)> readAndCheck;
        std::vector<std::uint8_t> big;  // the bytes in big-endian order
    };
    // Several rows pin down narrowing and encoding. Writing 0x12345 as a short keeps the low 16
    // bits, 0x2345; -0x12345678 is stored in two's complement as 0xEDCBA988; and the utf prefix
    // counts bytes, not characters, so two characters with one encoded in two bytes give 3.
    const Case cases[] = {
        {"byte", [](ByteArray& b) { b.writeByte(-2); },
         [](ByteArray& b) { EXPECT_EQ(b.readByte(), -2); }, {0xFE}},
        {"byte keeps the low 8 bits", [](ByteArray& b) { b.writeByte(0x1FF); },
         [](ByteArray& b) { EXPECT_EQ(b.readUnsignedByte(), 0xFF); }, {0xFF}},
        {"short", [](ByteArray& b) { b.writeShort(-2); },
         [](ByteArray& b) { EXPECT_EQ(b.readShort(), -2); }, {0xFF, 0xFE}},
        {"unsigned short", [](ByteArray& b) { b.writeShort(0x12345); },
         [](ByteArray& b) { EXPECT_EQ(b.readUnsignedShort(), 0x2345); }, {0x23, 0x45}},
        {"int", [](ByteArray& b) { b.writeInt(-0x12345678); },
         [](ByteArray& b) { EXPECT_EQ(b.readInt(), -0x12345678); }, {0xED, 0xCB, 0xA9, 0x88}},
        {"unsigned int", [](ByteArray& b) { b.writeUnsignedInt(0xDEADBEEF); },
         [](ByteArray& b) { EXPECT_EQ(b.readUnsignedInt(), 0xDEADBEEFu); }, {0xDE, 0xAD, 0xBE, 0xEF}},
        {"float", [](ByteArray& b) { b.writeFloat(1.5); },
         [](ByteArray& b) { EXPECT_EQ(b.readFloat(), 1.5); }, {0x3F, 0xC0, 0x00, 0x00}},
        {"float rounds to 32 bits", [](ByteArray& b) { b.writeFloat(0.1); },
         [](ByteArray& b) { EXPECT_EQ(b.readFloat(), static_cast<double>(0.1f)); },
         {0x3D, 0xCC, 0xCC, 0xCD}},
        {"double", [](ByteArray& b) { b.writeDouble(-2.5); },
         [](ByteArray& b) { EXPECT_EQ(b.readDouble(), -2.5); },
         {0xC0, 0x04, 0, 0, 0, 0, 0, 0}},
        {"boolean", [](ByteArray& b) { b.writeBoolean(true); b.writeBoolean(false); },
         [](ByteArray& b) { EXPECT_TRUE(b.readBoolean()); EXPECT_FALSE(b.readBoolean()); },
         {0x01, 0x00}},
        {"utf", [](ByteArray& b) { b.writeUTF("h\xC3\xA9"); },
         [](ByteArray& b) { EXPECT_EQ(b.readUTF(), "h\xC3\xA9"); }, {0x00, 0x03, 'h', 0xC3, 0xA9}},
    };
    for (const Case& tc : cases) {
        for (const bool little : {false, true}) {
            SCOPED_TRACE(std::string(tc.name) + (little ? " little" : " big"));
            ByteArray b;
            if (little) b.setEndian("littleEndian");
            tc.write(b);
            std::vector<std::uint8_t> want = tc.big;
            // Reversing the whole list only works for a row that holds one number, such as 23 45
            // becoming 45 23. The boolean row holds two separate one-byte values and the utf row
            // holds text, and neither changes order with the endianness.
            if (little && std::string(tc.name) != "boolean" && std::string(tc.name) != "utf") {
                want.assign(tc.big.rbegin(), tc.big.rend());
            }
            // Only the two-byte length prefix follows the byte order: 00 03 becomes 03 00 and the
            // text stays as it is.
            if (little && std::string(tc.name) == "utf") std::swap(want[0], want[1]);
            EXPECT_EQ(bytesOf(b), want);
            EXPECT_EQ(b.position(), want.size());
            b.setPosition(0);
            tc.readAndCheck(b);
            // Shows that the reader consumed exactly as many bytes as the writer produced.
            EXPECT_EQ(b.bytesAvailable(), 0u);
        }
    }
    // NaN compares unequal to itself, so it can't be a table row checked with EXPECT_EQ.
    ByteArray nan;
    nan.writeDouble(std::numeric_limits<double>::quiet_NaN());
    nan.setPosition(0);
    EXPECT_TRUE(std::isnan(nan.readDouble()));
}

TEST(ByteArray, InvalidEndianIsRejected) {
    ByteArray b;
    try {
        // Differs from the accepted name only in its capital B, so matching has to be
        // case-sensitive.
        b.setEndian("BigEndian");
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.errorID(), 2008);
    }
    EXPECT_EQ(b.endian(), "bigEndian");
}

TEST(ByteArray, ReadingPastTheEndThrowsEofAndKeepsPosition) {
    ByteArray b;
    b.writeShort(7);  // two bytes
    b.writeByte(1);   // three bytes
    // The buffer is 00 07 01, which leaves two bytes from here, fewer than any of the fixed-size
    // reads below asks for.
    b.setPosition(1);
    const std::function<void()> reads[] = {
        [&] { b.readInt(); },
        [&] { b.readUnsignedInt(); },
        [&] { b.readFloat(); },
        [&] { b.readDouble(); },
        [&] { b.readUTFBytes(3); },
        [&] { b.readUTF(); },  // length 0x0001 says one byte follows ... after moving below
        [&] { ByteArray t; b.readBytes(t, 0, 3); },
    };
    for (std::size_t i = 0; i < std::size(reads); ++i) {
        SCOPED_TRACE(i);
        // Index 5 is readUTF and must stay in step with the order of the array. From position 1 it
        // would find a complete prefix, 0x0701, and fail on the missing text instead of on the
        // prefix.
        b.setPosition(i == 5 ? 2 : 1);  // at 2: length would need two bytes, only one is left
        const std::size_t before = b.position();
        try {
            reads[i]();
            FAIL() << "no error";
        } catch (const platform::errors::EOFError& e) {
            EXPECT_STREQ(e.what(), "Error #2030: End of file was encountered.");
            EXPECT_EQ(e.errorID(), 2030);
            EXPECT_STREQ(e.name(), "EOFError");
        }
        EXPECT_EQ(b.position(), before);
    }
    // A length prefix that promises more than is there.
    ByteArray u;
    u.writeShort(10);
    u.writeUTFBytes("abc");
    u.setPosition(0);
    // Here the prefix itself is readable and only the text is short, so the position has to return
    // to 0 and not stay at 2, after the prefix.
    EXPECT_THROW(u.readUTF(), platform::errors::EOFError);
    EXPECT_EQ(u.position(), 0u);
    // A position beyond the end reads nothing and counts no bytes available.
    u.setPosition(100);
    EXPECT_EQ(u.bytesAvailable(), 0u);
    EXPECT_THROW(u.readByte(), platform::errors::EOFError);
}

TEST(ByteArray, LengthPositionAndWritesBeyondTheEnd) {
    ByteArray b;
    b.writeUTFBytes("abcdef");
    b.setLength(3);
    EXPECT_EQ(b.position(), 3u);  // moved back to the new end
    // Growing again yields zeros; the 'd' and 'e' cut off by the shorter length must not reappear.
    b.setLength(5);
    EXPECT_EQ(bytesOf(b), (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0}));
    b.setPosition(7);
    b.writeByte('z');  // fills the gap with zeros
    EXPECT_EQ(bytesOf(b), (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 'z'}));
    b.setPosition(1);
    b.writeByte('B');  // overwrites in place
    EXPECT_EQ(b.length(), 8u);
    EXPECT_EQ(b[1], 'B');
    b.setPosition(0);
    EXPECT_EQ(b.readUTFBytes(3), "aBc");
    b.clear();
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArray, PositionsAndOffsetsPastTheAddressableRangeAreRefusedWithoutWrapping) {
    // Values chosen so that position plus size overflows: SIZE_MAX + 1 and SIZE_MAX - 7 + 8 both
    // wrap to 0, which a plain comparison of the end with the length would accept. Where the sum
    // doesn't wrap, as with one byte at SIZE_MAX - 7, the size itself must be refused.
    const std::size_t huge[] = {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 7};
    for (std::size_t at : huge) {
        ByteArray b;
        b.writeUTFBytes("abc");
        // Setting such a position is accepted; the error comes from the write that follows.
        b.setPosition(at);
        EXPECT_THROW(b.writeByte(1), platform::errors::RangeError) << at;
        EXPECT_THROW(b.writeDouble(1.5), platform::errors::RangeError) << at;
        EXPECT_THROW(b.writeUTFBytes("xyz"), platform::errors::RangeError) << at;
        EXPECT_EQ(bytesOf(b), (std::vector<std::uint8_t>{'a', 'b', 'c'})) << at;

        ByteArray src;
        src.writeUTFBytes("0123");
        src.setPosition(0);
        // The offset refers to the target, and the source must not have advanced when the target
        // can't take the bytes.
        EXPECT_THROW(src.readBytes(b, at, 2), platform::errors::RangeError) << at;
        EXPECT_EQ(src.position(), 0u);
        EXPECT_EQ(b.length(), 3u);
    }
}

TEST(ByteArray, ReadBytesAndWriteBytes) {
    ByteArray src;
    src.writeUTFBytes("0123456789");
    src.setPosition(2);
    ByteArray dst;
    dst.writeUTFBytes("xy");
    src.readBytes(dst, 4, 3);  // grows dst with zeros up to the offset
    EXPECT_EQ(bytesOf(dst), (std::vector<std::uint8_t>{'x', 'y', 0, 0, '2', '3', '4'}));
    EXPECT_EQ(dst.position(), 2u);
    EXPECT_EQ(src.position(), 5u);
    // Five bytes remain in src, so they replace the first five of the seven in dst, and the old
    // '3' and '4' stay at the end.
    src.readBytes(dst);  // count 0: all available
    EXPECT_EQ(src.bytesAvailable(), 0u);
    EXPECT_EQ(dst.length(), 7u);  // "56789" written over offset 0, length kept
    dst.setPosition(0);
    EXPECT_EQ(dst.readUTFBytes(5), "56789");

    ByteArray w;
    // The offset counts from the start of src and ignores its position, which is already at the
    // end. This adds "89" and the next call "01".
    w.writeBytes(src, 8);  // count 0: from the offset to the end
    w.writeBytes(src, 0, 2);
    w.setPosition(0);
    EXPECT_EQ(w.readUTFBytes(4), "8901");
    EXPECT_THROW(w.writeBytes(src, 11), platform::errors::RangeError);
    // 5 + 6 is 11, one more than the 10 bytes in src, so nothing is copied, not even the part that
    // exists.
    EXPECT_THROW(w.writeBytes(src, 5, 6), platform::errors::RangeError);
    EXPECT_EQ(w.length(), 4u);

    // Oneself as source and target.
    w.setPosition(4);
    // The target has to grow while it is also the source, so the copy must not depend on storage
    // that growth may move.
    w.writeBytes(w, 0, 4);
    w.setPosition(0);
    EXPECT_EQ(w.readUTFBytes(8), "89018901");
    w.setPosition(0);
    w.readBytes(w, 8, 2);
    EXPECT_EQ(w.length(), 10u);
    EXPECT_EQ(w[8], '8');
    EXPECT_EQ(w[9], '9');

    ByteArray big;
    // The prefix has 16 bits, so 65535 is the longest text. The length of 0 afterwards shows that
    // the size is checked before the prefix is written.
    EXPECT_THROW(big.writeUTF(std::string(70000, 'a')), platform::errors::RangeError);
    EXPECT_EQ(big.length(), 0u);
    big.writeUTF(std::string(65535, 'a'));
    EXPECT_EQ(big.length(), 65537u);
}

TEST(ByteArray, ZlibRoundTrip) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "glyph " + std::to_string(i % 37) + ";";
    for (const std::string& payload : {text, std::string(), std::string("x")}) {
        ByteArray b;
        b.writeUTFBytes(payload);
        // The position is at the end after the write, so compress has to work on the whole buffer
        // and not on what follows the position. The same holds for uncompress below.
        b.compress();
        EXPECT_EQ(b.position(), b.length());
        EXPECT_EQ(b[0], 0x78);  // zlib header
        // Short payloads are left out because the zlib header and checksum make them larger than
        // the input.
        if (payload.size() > 1000) {
            EXPECT_LT(b.length(), payload.size() / 10);
        }
        b.uncompress();
        EXPECT_EQ(b.position(), 0u);
        EXPECT_EQ(b.readUTFBytes(b.length()), payload);
    }
}

TEST(ByteArray, UncompressOfBadDataThrowsAndKeepsTheBuffer) {
    ByteArray good;
    good.writeUTFBytes(std::string(1000, 'q'));
    good.compress();
    // Half a stream begins with a valid header and fails only later, when output may already have
    // been produced, whereas the plain text fails at the header.
    ByteArray truncated(good.data(), good.length() / 2);

    ByteArray garbage;
    garbage.writeUTFBytes("not compressed at all");
    for (ByteArray* b : {&garbage, &truncated}) {
        const std::vector<std::uint8_t> before = b->bytes();
        // A position that is neither the start nor the end would reveal a reset in either
        // direction.
        b->setPosition(3);
        try {
            b->uncompress();
            FAIL() << "no error";
        } catch (const platform::errors::IOError& e) {
            EXPECT_EQ(e.errorID(), 2058);
        }
        EXPECT_EQ(b->bytes(), before);
        EXPECT_EQ(b->position(), 3u);
    }
    // Zero bytes are not a valid stream: even an empty payload compresses to a header and trailer.
    ByteArray empty;
    EXPECT_THROW(empty.uncompress(), platform::errors::IOError);
}

}  // namespace
