// Filters drawn on the headless GPU: a greyed quad, transparent pixels through the colour matrix, a
// hard and a soft drop shadow (the soft one against a CPU reference of the two blur passes) and a glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/filters/BlurFilter.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/support/HeadlessEngine.h"

using engine::display::Quad;
using engine::filters::BlurFilter;
using engine::filters::ColorMatrixFilter;
using zavtest::HeadlessEngine;
using zavtest::near;
using zavtest::word;

namespace {

std::shared_ptr<Quad> addQuad(HeadlessEngine& gpu, double x, double y, double size, std::uint32_t color) {
    auto quad = std::make_shared<Quad>(size, size, color);
    quad->setX(x);
    quad->setY(y);
    gpu.root().addChild(quad);
    return quad;
}

}  // namespace

TEST(FilterPixels, SaturationMinusOneGreysAQuad) {
    HeadlessEngine gpu(64, 64);
    auto quad = addQuad(gpu, 16, 16, 16, 0xFF0000);
    auto filter = ColorMatrixFilter::create();
    filter->adjustSaturation(-1);
    quad->setFilter(filter);
    auto frame = gpu.frame();
    EXPECT_TRUE(near(word(*frame, 24, 24), 0xFF4C4C4C)) << std::hex << word(*frame, 24, 24);  // 0.299 x 255
    EXPECT_TRUE(near(word(*frame, 8, 8), 0xFF000000)) << std::hex << word(*frame, 8, 8);
}

TEST(FilterPixels, ATransparentPixelStaysTransparentThroughTheColourMatrix) {
    HeadlessEngine gpu(64, 64);
    gpu.engine->stage()->setColor(0x0000FF);
    auto quad = addQuad(gpu, 16, 16, 16, 0x808080);
    auto filter = ColorMatrixFilter::create();
    filter->adjustBrightness(1);  // adds 255 to every colour channel
    quad->setFilter(filter);
    auto frame = gpu.frame();
    EXPECT_TRUE(near(word(*frame, 24, 24), 0xFFFFFFFF)) << std::hex << word(*frame, 24, 24);
    // Inside the pass texture, outside the quad: the background shows unchanged.
    EXPECT_TRUE(near(word(*frame, 40, 40), 0xFF0000FF)) << std::hex << word(*frame, 40, 40);
    EXPECT_TRUE(near(word(*frame, 20, 36), 0xFF0000FF)) << std::hex << word(*frame, 20, 36);
}

TEST(FilterPixels, BlurZeroGivesAHardShadow) {
    HeadlessEngine gpu(64, 64);
    gpu.engine->stage()->setColor(0x0000FF);
    auto quad = addQuad(gpu, 16, 16, 16, 0xFFFFFF);
    quad->setFilter(BlurFilter::createDropShadow(4, 0, 0x000000, 1.0, 0, 1));
    auto frame = gpu.frame();
    EXPECT_TRUE(near(word(*frame, 24, 24), 0xFFFFFFFF)) << std::hex << word(*frame, 24, 24);
    for (int x : {32, 33, 35}) EXPECT_TRUE(near(word(*frame, x, 24), 0xFF000000)) << x << std::hex << " " << word(*frame, x, 24);
    EXPECT_TRUE(near(word(*frame, 36, 24), 0xFF0000FF)) << std::hex << word(*frame, 36, 24);
    EXPECT_TRUE(near(word(*frame, 18, 15), 0xFF0000FF)) << std::hex << word(*frame, 18, 15);
}

TEST(FilterPixels, AGlowSurroundsTheObjectInItsColour) {
    HeadlessEngine gpu(64, 64);
    auto quad = addQuad(gpu, 24, 24, 16, 0xFFFFFF);
    quad->setFilter(BlurFilter::createGlow(0xFFFF00, 1.0, 1.0, 1.0));
    auto frame = gpu.frame();
    EXPECT_TRUE(near(word(*frame, 32, 32), 0xFFFFFFFF));
    const std::uint32_t edge = word(*frame, 40, 32);  // one pixel right of the quad
    const int r = int((edge >> 16) & 0xFF), g = int((edge >> 8) & 0xFF), b = int(edge & 0xFF);
    EXPECT_GT(r, 40) << std::hex << edge;
    EXPECT_NEAR(r, g, 2) << std::hex << edge;
    EXPECT_LE(b, 2) << std::hex << edge;
    EXPECT_TRUE(near(word(*frame, 50, 32), 0xFF000000)) << std::hex << word(*frame, 50, 32);
}

namespace {

// One blur pass on the CPU as the GPU does it: five taps, the paired ones read by linear
// interpolation between neighbouring texels, clamped at the edges; premultiplied channels.
std::vector<double> blurPass(const std::vector<double>& alpha, int size, bool horizontal, const BlurFilter& filter) {
    const double w0 = filter.weights()[0], w1 = filter.weights()[1], w2 = filter.weights()[2];
    const double o1 = (horizontal ? filter.offsets()[0] : filter.offsets()[1]) * size;
    const double o2 = (horizontal ? filter.offsets()[2] : filter.offsets()[3]) * size;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, size - 1);
        y = std::clamp(y, 0, size - 1);
        return alpha[std::size_t(y * size + x)];
    };
    auto sample = [&](int x, int y, double d) {
        const double p = d;
        const int i = int(std::floor(p));
        const double f = p - i;
        if (horizontal) return at(x + i, y) * (1 - f) + at(x + i + 1, y) * f;
        return at(x, y + i) * (1 - f) + at(x, y + i + 1) * f;
    };
    std::vector<double> out(alpha.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out[std::size_t(y * size + x)] = w0 * at(x, y) + w1 * (sample(x, y, -o1) + sample(x, y, o1)) +
                                             w2 * (sample(x, y, -o2) + sample(x, y, o2));
    return out;
}

}  // namespace

TEST(FilterPixels, ASoftShadowMatchesTheTwoPassesOnTheCpu) {
    HeadlessEngine gpu(64, 64);
    gpu.engine->stage()->setColor(0xFFFFFF);
    // A 10 x 10 quad at (20, 20): with margins of 4 the pass texture covers (16, 16) to (80, 80).
    auto quad = addQuad(gpu, 20, 20, 10, 0x0000FF);
    auto filter = BlurFilter::createDropShadow(3, 0, 0x000000, 1.0, 1.0, 1.0);
    quad->setFilter(filter);
    auto frame = gpu.frame();

    const int size = 64;
    std::vector<double> alpha(size * size, 0.0);
    for (int y = 4; y < 14; ++y)
        for (int x = 4; x < 14; ++x) alpha[std::size_t(y * size + x)] = 1.0;
    filter->updateParameters(0, size, size);
    alpha = blurPass(alpha, size, true, *filter);
    filter->updateParameters(1, size, size);
    alpha = blurPass(alpha, size, false, *filter);

    // The shadow lies 3 points right; the passes are clipped to the object's bounds with margins
    // (16 to 34), so its right edge shows between the quad and the clip, blurred both ways.
    int compared = 0;
    for (int y = 16; y < 34; ++y) {
        for (int x = 30; x < 34; ++x) {
            const double a = alpha[std::size_t((y - 16) * size + (x - 16 - 3))];
            const int expected = int(std::lround(255 * (1 - a)));  // black over white
            const std::uint32_t pixel = word(*frame, x, y);
            EXPECT_NEAR(int(pixel & 0xFF), expected, 3) << x << ", " << y << std::hex << " " << pixel;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 72);
}
