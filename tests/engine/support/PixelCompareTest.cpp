// The pixel tests' comparison: what it lets pass, and that a failure names the picture and says how
// far off it is.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/support/PixelCompare.h"
#include "platform/display/BitmapData.h"

namespace {

using platform::display::BitmapData;
using zavtest::PixelTolerance;

// Runs expectCloseToReference on small grey pictures that differ from a plain one in a few chosen
// pixels. A Change names one such pixel and its new colour, and grey() applies a list of them. One
// parameterized suite holds differences that must pass, the other those that must fail, where the
// failures are intercepted and their text is searched. Two further tests cover pictures of unequal
// size and a reference file that does not exist.
struct Change {
    int x, y;
    std::uint32_t argb;
};

// A 20 x 10 opaque grey picture with the given pixels changed.
BitmapData grey(const std::vector<Change>& changes = {}) {
    // 20 x 10 gives 200 pixels and 800 channels, the divisor of every mean below. Under the
    // default of one outlier in 2000, 200 / 2000 rounds down to 0, so none is allowed.
    BitmapData b(20, 10, false, 0xFF808080);
    for (const Change& c : changes) b.setPixel32(c.x, c.y, c.argb);
    return b;
}

struct PassCase {
    const char* name;
    std::vector<Change> changes;
    PixelTolerance tolerance;
};

class PixelComparePasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(PixelComparePasses, WithinTheTolerance) {
    // No assertion is needed here, as the helper reports its own failures to the running test.
    zavtest::expectCloseToReference(grey(GetParam().changes), grey(), "grey.png", GetParam().tolerance);
}

// EveryChannelOff16 sits right on the limit: 0x90 - 0x80 is 16, which is not above 16, and the
// mean is 96 / 800 = 0.12. OneOutlierIn200 is off by 112 in blue, a mean of 0.14. A meanBelow of
// 256 switches the mean check off, since no channel can differ by more than 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelComparePasses,
    ::testing::Values(PassCase{"Identical", {}, {}},
                      PassCase{"EveryChannelOff16", {{0, 0, 0xFF909090}, {5, 5, 0xFF707070}}, {}},
                      // 200 pixels, one in 200 allowed: one may be far off, as long as the mean
                      // stays low (the default allows one in 2000, so no outlier here).
                      PassCase{"OneOutlierIn200", {{3, 4, 0xFF8080F0}}, {.outliersOneIn = 200}},
                      PassCase{"StrictWithin4",
                               {{1, 1, 0xFF848484}},
                               {.channel = 4, .outliersOneIn = 0, .meanBelow = 256}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
    const char* name;
    std::vector<Change> changes;
    PixelTolerance tolerance;
    std::vector<std::string> said;  // pieces of the failure message
};

class PixelCompareFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(PixelCompareFails, NamingThePictureAndHowFarOff) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The failures land in the array instead of failing this test. The reporter must go out of
        // scope before the checks below, or their own failures would be caught too.
        zavtest::expectCloseToReference(grey(GetParam().changes), grey(), "com/grey.png", GetParam().tolerance);
    }
    ASSERT_GT(failures.size(), 0);
    std::string text;
    // The outlier count and the mean are reported as separate failures, so the messages are joined
    // before the search.
    for (int i = 0; i < failures.size(); ++i) text += failures.GetTestPartResult(i).message();
    for (const std::string& piece : GetParam().said)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\nin: " << text;
}

// TwoOutliersIn200 fails on the count alone, its mean being (112 + 32) / 800 = 0.18. MeanTooHigh
// allows all 200 pixels as outliers, leaving only the mean to fail. StrictOnePixelOff5 changes the
// last pixel, so the scan must reach the far corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelCompareFails,
    ::testing::Values(
        FailCase{"TwoOutliersIn200",
                 {{3, 4, 0xFF8080F0}, {7, 2, 0xFF80A080}},
                 {},
                 {"com/grey.png: 2 of 200 pixels differ by more than 16",
                  "the largest channel difference is 112, at (3, 4): 0xFF8080F0 against 0xFF808080"}},
        FailCase{"MeanTooHigh",
                 {{0, 0, 0xFFFFFFFF}},
                 // (127 + 127 + 127) / 800
                 {.channel = 16, .outliersOneIn = 1, .meanBelow = 0.4},
                 {"com/grey.png: the mean channel difference is 0.476", "at (0, 0)"}},
        FailCase{"StrictOnePixelOff5", {{19, 9, 0xFF858080}}, {.channel = 4, .outliersOneIn = 0, .meanBelow = 256},
                 {"1 of 200 pixels differ by more than 4", "difference is 5, at (19, 9)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The size check is fatal and returns before any pixel is read, so exactly one failure arises, as
// the macro requires.
TEST(PixelCompare, PicturesOfAnotherSizeFailWithBothSizes) {
    EXPECT_FATAL_FAILURE(zavtest::expectCloseToReference(BitmapData(20, 11, false, 0xFF808080), grey(), "tall.png"),
                         "tall.png: the picture is 20 x 11, the reference 20 x 10");
}

// Relies on ZAV_WRITE_REFERENCE not being 1, as the helper would then write the picture and skip.
// An exception and a null result from the reader both give this wording.
TEST(PixelCompare, AMissingReferenceFailsWithItsName) {
    EXPECT_FATAL_FAILURE(zavtest::compareWithReference(grey(), "engine/no-such-picture.png"),
                         "engine/no-such-picture.png: the reference cannot be read");
}

}  // namespace
