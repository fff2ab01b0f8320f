/*
 * Feeds small hand-made headers to CtfData and checks what it reads from them, or which error it
 * raises. Two tables drive the parameterised tests, one of accepted headers and one of refused
 * ones; header() lays out the bytes and bytes() wraps them in the buffer the class takes. A last
 * test covers the signature check by itself and what happens to the buffer's read position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/CtfBytes.h"
#include "engine/textures/CtfData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/EOFError.h"

using engine::textures::CtfData;
using zavtest::bytes;

namespace {

// A header of 16 bytes: signature, then the given bytes at their offsets.
std::vector<std::uint8_t> header(std::initializer_list<std::pair<int, int>> set, std::size_t size = 16) {
    // Bytes that a case doesn't set are 0. The offsets are used unchecked, so each must lie below
    // size, and size must be at least 3 for the signature.
    std::vector<std::uint8_t> h(size, 0);
    h[0] = 'C';
    h[1] = 'T';
    h[2] = 'F';
    for (auto [at, value] : set) h[std::size_t(at)] = std::uint8_t(value);
    return h;
}

struct ReadCase {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* format;
    int width;
    int height;
    int numTextures;
};

class CtfDataReads : public testing::TestWithParam<ReadCase> {};

TEST_P(CtfDataReads, FormatSizeAndLevels) {
    const ReadCase& c = GetParam();
    auto data = bytes(c.data);
    const CtfData ctf(data);
    EXPECT_EQ(ctf.format(), c.format);
    EXPECT_EQ(ctf.width(), c.width);
    EXPECT_EQ(ctf.height(), c.height);
    EXPECT_EQ(ctf.numTextures(), c.numTextures);
    EXPECT_EQ(ctf.data(), data);  // the buffer itself
}

// Sizes are stored as exponents: 8 and 7 give 256 x 128. In the short form bytes 6 to 9 hold
// format, width, height and level count. A 255 in byte 6 marks the extended form, which holds them
// in bytes 12 to 15. There byte 5 can replace the level count: 0 leaves byte 15 in force, an even
// value gives its half (6 gives 3), and an odd one (7) gives 1.
INSTANTIATE_TEST_SUITE_P(
    Headers, CtfDataReads,
    testing::Values(
        ReadCase{"ShortCompressed256x128", header({{6, 2}, {7, 8}, {8, 7}, {9, 9}}, 10), "compressed", 256, 128, 9},
        ReadCase{"ShortIgnoresByte5", header({{5, 6}, {6, 0}, {7, 1}, {8, 1}, {9, 2}}, 10), "bgra", 2, 2, 2},
        ReadCase{"ShortAlphaCode5", header({{6, 5}, {7, 0}, {8, 30}, {9, 1}}, 10), "compressedAlpha", 1,
                 1 << 30, 1},
        ReadCase{"ExtendedByte5ZeroUsesByte15", header({{5, 0}, {6, 255}, {12, 3}, {13, 4}, {14, 5}, {15, 4}}),
                 "compressed", 16, 32, 4},
        ReadCase{"ExtendedByte5Even", header({{5, 6}, {6, 255}, {12, 1}, {13, 2}, {14, 2}, {15, 9}}), "bgra", 4, 4,
                 3},
        ReadCase{"ExtendedByte5Odd", header({{5, 7}, {6, 255}, {12, 4}, {13, 2}, {14, 2}, {15, 9}}),
                 "compressedAlpha", 4, 4, 1}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* kind;
    const char* message;
};

class CtfDataRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(CtfDataRefuses, WithTheErrorOfTheCase) {
    const RefusedCase& c = GetParam();
    try {
        // The handler catches the common base class, so the test can go on to compare name() and
        // tell an ArgumentError from an EOFError or a plain Error.
        CtfData ctf(bytes(c.data));
        FAIL() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_STREQ(e.name(), c.kind);
        EXPECT_EQ(e.message(), c.message);
    }
}

// The error depends on how far reading gets. Two bytes can't hold the signature, so the data is
// invalid; a whole signature with nothing behind it is an end of file. Eight bytes still give the
// format and the width exponent, then run out at the height. Code 130 must be refused as a whole:
// its low seven bits are 2, which is a valid code.
INSTANTIATE_TEST_SUITE_P(
    Headers, CtfDataRefuses,
    testing::Values(
        RefusedCase{"TwoBytes", {'C', 'T'}, "ArgumentError", "Invalid CTF data"},
        RefusedCase{"LowerCaseSignature", {'C', 'T', 'f', 0, 0, 0, 2, 1, 1, 1}, "ArgumentError", "Invalid CTF data"},
        RefusedCase{"FormatCode6", header({{6, 6}}, 10), "Error", "Invalid CTF format"},
        RefusedCase{"FormatCode130", header({{6, 130}}, 10), "Error", "Invalid CTF format"},
        RefusedCase{"OnlyTheSignature", {'C', 'T', 'F'}, "EOFError", "Error #2030: End of file was encountered."},
        RefusedCase{"EndsInsideTheSizes", header({{6, 2}}, 8), "EOFError",
                    "Error #2030: End of file was encountered."},
        // Exponents without a 32-bit size: 31 would wrap to a negative width, 32 and above to 0.
        RefusedCase{"WidthExponent31", header({{6, 0}, {7, 31}, {8, 1}, {9, 1}}, 10), "ArgumentError",
                    "Invalid CTF data"},
        RefusedCase{"HeightExponent32", header({{6, 0}, {7, 1}, {8, 32}, {9, 1}}, 10), "ArgumentError",
                    "Invalid CTF data"},
        RefusedCase{"ExtendedExponent255", header({{6, 255}, {12, 0}, {13, 255}, {14, 1}}), "ArgumentError",
                    "Invalid CTF data"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST(CtfData, IsCtfDataNeedsTheThreeSignatureBytes) {
    EXPECT_FALSE(CtfData::isCtfData(*bytes({'C', 'T'})));
    EXPECT_TRUE(CtfData::isCtfData(*bytes({'C', 'T', 'F'})));
    EXPECT_FALSE(CtfData::isCtfData(*bytes({'c', 'T', 'F', 0})));
    auto data = bytes(header({{6, 2}, {7, 8}, {8, 7}, {9, 9}}, 10));
    // A position in the middle of the header shows that neither the check nor the constructor
    // starts from where the buffer happens to stand.
    data->setPosition(5);
    EXPECT_TRUE(CtfData::isCtfData(*data));
    EXPECT_EQ(data->position(), 5u);  // the read position is not used
    CtfData ctf(data);
    EXPECT_EQ(data->position(), 10u);  // behind the level count
}
