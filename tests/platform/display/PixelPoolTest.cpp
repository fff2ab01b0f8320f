/*
 * Checks that the pixel words of a picture let go are used again for the next one decoded, and
 * that no old pixel shows through. Blocks enter the pool through give, taken out of a bitmap or
 * made directly, and leave it through take or inside PngCodec::decode. Reuse is seen by comparing
 * data pointers and the count of kept blocks. The pool is reached through static calls and
 * outlives a test, so a PoolGuard brackets each use.
 */
#include "platform/display/PixelPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

using platform::display::BitmapData;
using platform::display::PixelPool;
using platform::display::PixelWords;
using platform::display::PngCodec;

namespace {

// A picture whose every pixel differs from its neighbours': opaque, or with clear and half-clear
// texels, so that a pixel left from another picture shows.
std::vector<std::uint8_t> picture(int width, int height, bool transparent, std::uint32_t seed) {
    BitmapData bitmap(width, height, transparent, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps, which is well defined. The seed moves the colours, so
            // pictures of seed 1 and seed 2 differ at the same position.
            const std::uint32_t v = seed * 2654435761u + std::uint32_t(y * width + x) * 40503u;
            const std::uint32_t alpha = !transparent ? 0xFFu : (x + y) % 3 == 0 ? 0u : (x + y) % 3 == 1 ? 0x80u : 0xFFu;
            bitmap.setPixel32(x, y, (alpha << 24) | (v & 0xFFFFFFu));
        }
    return PngCodec::encode(bitmap);
}

// The destructor also runs when an ASSERT leaves the test early, so a pool switched off for one
// case is on and empty for the next.
struct PoolGuard {
    PoolGuard() { PixelPool::clear(); }
    ~PoolGuard() {
        PixelPool::setEnabled(true);
        PixelPool::clear();
    }
};

TEST(PixelPool, APictureDecodedAfterAnotherWasLetGoIsMadeInItsWordsWithOnlyItsOwnPixels) {
    struct Case {
        const char* name;
        int firstWidth, firstHeight, secondWidth, secondHeight;
        bool secondTransparent, reused;
    };
    // Sizes count in words. 64 x 64 is a block of 4096: 32 x 32 needs 1024, exactly a quarter, and
    // reuses it, while 31 x 33 needs 1023 and does not.
    const Case cases[] = {
        {"the same size", 64, 64, 64, 64, true, true},
        {"a quarter of the block", 64, 64, 32, 32, true, true},
        {"less than a quarter of the block", 64, 64, 31, 33, true, false},
        {"smaller and opaque", 40, 30, 33, 21, false, true},
        {"larger than the block", 16, 16, 64, 64, true, false},
        // A large picture's fresh block has room for a whole page.
        {"a large page after a smaller large one", 600, 500, 700, 640, false, true},
    };
    for (const Case& c : cases) {
        const PoolGuard guard;
        const auto firstBytes = picture(c.firstWidth, c.firstHeight, true, 1);
        const auto secondBytes = picture(c.secondWidth, c.secondHeight, c.secondTransparent, 2);
        auto first = PngCodec::decode(firstBytes.data(), firstBytes.size());
        const std::uint32_t* firstWords = first->data();
        PixelPool::give(first->takePixels());
        EXPECT_TRUE(first->disposed()) << c.name;
        ASSERT_EQ(PixelPool::kept(), 1u) << c.name;
        const auto second = PngCodec::decode(secondBytes.data(), secondBytes.size());
        // The old pointer is only compared, never read. Where no reuse is expected the first block
        // is still held by the pool, so a fresh block cannot happen to have the same address.
        EXPECT_EQ(second->data() == firstWords, c.reused) << c.name;
        EXPECT_EQ(PixelPool::kept(), c.reused ? 0u : 1u) << c.name;

        // The reference picture is decoded with the pool off, so its words owe nothing to an
        // earlier picture.
        PixelPool::setEnabled(false);
        const auto expected = PngCodec::decode(secondBytes.data(), secondBytes.size());
        ASSERT_EQ(second->width(), expected->width()) << c.name;
        ASSERT_EQ(second->height(), expected->height()) << c.name;
        EXPECT_EQ(second->transparent(), c.secondTransparent) << c.name;
        const std::size_t n = std::size_t(expected->width()) * std::size_t(expected->height());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(second->data()[i], expected->data()[i]) << c.name << ", word " << i;
    }
}

TEST(PixelPool, KeepsTheLargestBlocksUpToItsCountAndNothingOnceClearedOrSwitchedOff) {
    const PoolGuard guard;
    // Sizes rise by 100 words, so once the pool is full each new block is larger than those kept
    // and pushes out the smallest.
    for (std::size_t k = 1; k <= PixelPool::kMaxKept + 3; ++k) PixelPool::give(PixelWords(k * 100));
    PixelPool::give(PixelWords());   // no words: not kept
    EXPECT_EQ(PixelPool::kept(), PixelPool::kMaxKept);
    // The three smallest went: a block of 300 words is no longer there, one of 400 is.
    EXPECT_EQ(PixelPool::take(250).capacity(), 400u);
    // One word more than the largest block kept, so nothing fits and an empty vector comes back.
    EXPECT_EQ(PixelPool::take(PixelPool::kMaxKept * 100 + 301).capacity(), 0u);
    PixelPool::clear();
    EXPECT_EQ(PixelPool::kept(), 0u);
    PixelPool::setEnabled(false);
    PixelPool::give(PixelWords(64));
    EXPECT_EQ(PixelPool::kept(), 0u);
    PixelPool::setEnabled(true);
    PixelPool::give(PixelWords(64));
    EXPECT_EQ(PixelPool::kept(), 1u);
}

}  // namespace
