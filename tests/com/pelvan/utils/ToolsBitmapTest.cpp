// Tools on native display objects and platform bitmaps: the even bitmap sizes and the placement of
// drawn symbols, margins, the circle cut, the grey conversions, the colour offsets, alignment and
// stopping clips. Everything here is drawn by the native renderer; nothing needs a GPU.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/utils/Tools.h"
#include "engine/display/Quad.h"
#include "platform/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/TypeError.h"
#include "platform/geom/Rectangle.h"

using com::pelvan::utils::Tools;
using platform::Value;
using platform::display::BitmapData;
using platform::display::MovieClip;
using platform::display::Sprite;
using platform::geom::Rectangle;

namespace {

// An opaque rectangle drawn at an offset inside the sprite: its bounds start at x, y while the
// sprite's own position stays 0, 0. Tests use this to tell bounds from position.
std::shared_ptr<Sprite> block(double x, double y, double w, double h, std::uint32_t colour = 0xFF0000) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(colour, 1);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Pixels are ARGB, so the top byte is the alpha.
std::uint32_t alphaAt(const BitmapData& b, int x, int y) { return b.getPixel32(x, y) >> 24; }

struct SizeCase {
    const char* name;
    double width;
    std::uint32_t margin;
    int expected;
};

class FormatBitmapDataSize : public ::testing::TestWithParam<SizeCase> {};

// The fraction is dropped, the margin added, and the sum raised to the next even number above it,
// even when it is even already. 100.5 with margin 1 gives 101 and then 102; 101 with margin 1
// gives 102 and then 104; 100 with no margin gives 102.
TEST_P(FormatBitmapDataSize, IsTheWholeSidePlusMarginMadeEven) {
    auto shape = block(0, 0, 10, 10);
    const SizeCase& c = GetParam();
    auto data = Tools::formatBitmapData(*shape, Rectangle(0, 0, c.width, c.width), c.margin);
    EXPECT_EQ(data->width(), c.expected);
    EXPECT_EQ(data->height(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, FormatBitmapDataSize,
                         ::testing::Values(SizeCase{"w100", 100, 1, 102}, SizeCase{"w100_5", 100.5, 1, 102},
                                           SizeCase{"w101", 101, 1, 104}, SizeCase{"w0", 0, 1, 2},
                                           SizeCase{"w100_margin0", 100, 0, 102}, SizeCase{"w99_margin0", 99, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolsBitmap, FormatBitmapDataPutsTheRectangleCornerAtTheOriginAndKeepsTheRestTransparent) {
    auto shape = block(5, 7, 10, 4);
    auto data = Tools::formatBitmapData(*shape, Rectangle(5, 7, 10, 4));
    ASSERT_EQ(data->width(), 12);
    EXPECT_EQ(data->getPixel32(0, 0), 0xFFFF0000u);
    // The last covered pixel: a 10 by 4 block moved to the origin fills columns 0 to 9 and rows 0
    // to 3.
    EXPECT_EQ(data->getPixel32(9, 3), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(*data, 10, 0), 0u);   // the extra width stays empty
    EXPECT_EQ(alphaAt(*data, 0, 4), 0u);
}

TEST(ToolsBitmap, GetBitmapDataDrawsTheObjectsOwnBoundsEvenWhenTheyReachIntoNegativeCoordinates) {
    auto shape = block(-10, -5, 40, 20);
    auto data = Tools::getBitmapData(*shape);
    EXPECT_EQ(data->width(), 42);
    EXPECT_EQ(data->height(), 22);
    EXPECT_EQ(data->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(data->getPixel32(39, 19), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(*data, 40, 19), 0u);

    // The record keeps the true bounds, 40 by 20 from -10, -5, while the bitmap is 42 wide. Pixel
    // 0, 0 shows the point -10, -5, so x and y tell where the bitmap belongs.
    auto withRect = Tools::getBitmapDataAndRec(*shape);
    EXPECT_EQ(withRect.x, -10);
    EXPECT_EQ(withRect.y, -5);
    EXPECT_EQ(withRect.width, 40);
    EXPECT_EQ(withRect.height, 20);
    EXPECT_EQ(withRect.bitmapData->width(), 42);
}

TEST(ToolsBitmap, GetBitmapLeavesTheMarginOnEverySide) {
    auto shape = block(-10, -5, 40, 20);
    // The cast makes the argument's static type DisplayObject, which is what the choice of
    // overload goes by.
    auto bitmap = Tools::getBitmap(*static_cast<platform::display::DisplayObject*>(shape.get()), 1);
    const BitmapData& data = *bitmap->bitmapData();
    ASSERT_EQ(data.width(), 42);
    ASSERT_EQ(data.height(), 22);
    EXPECT_EQ(alphaAt(data, 0, 5), 0u);
    EXPECT_EQ(alphaAt(data, 5, 0), 0u);
    // With one pixel free on each side the 40 by 20 drawing fills columns 1 to 40 and rows 1 to 20
    // of the 42 by 22 bitmap.
    EXPECT_EQ(data.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(data.getPixel32(40, 20), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(data, 41, 21), 0u);
}

TEST(ToolsBitmap, FormatBitmapDataScaleAndNoRecTakeTheirSizesFromTheRecord) {
    auto shape = block(0, 0, 10, 10);
    // Scale 2 turns the 10 wide block into 20, placed from 4, 3, so it covers columns 4 to 23 and
    // rows 3 to 22. The height of 25 is used as given and not made even.
    auto scaled = Tools::formatBitmapDataScale(
        *shape, Value::newObject({{"width", 30}, {"height", 25}, {"scale", 2}, {"x", 4}, {"y", 3}}));
    ASSERT_EQ(scaled->width(), 30);
    ASSERT_EQ(scaled->height(), 25);
    EXPECT_EQ(alphaAt(*scaled, 3, 3), 0u);
    EXPECT_EQ(scaled->getPixel32(4, 3), 0xFFFF0000u);
    EXPECT_EQ(scaled->getPixel32(23, 22), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(*scaled, 24, 22), 0u);

    // The bitmap is smaller than the shape in one direction and larger in the other: the block is
    // cut off after column 5, and rows 10 and 11 stay empty.
    auto plain = Tools::getBitmapDataNoRec(*shape, Value::newObject({{"w", 6}, {"h", 12}}));
    EXPECT_EQ(plain->width(), 6);
    EXPECT_EQ(plain->height(), 12);
    EXPECT_EQ(plain->getPixel32(5, 9), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(*plain, 5, 10), 0u);

    // A width of zero is refused with an ArgumentError, and a null record fails with a TypeError
    // before there is any size to use.
    EXPECT_THROW(Tools::getBitmapDataNoRec(*shape, Value::newObject({{"w", 0}, {"h", 12}})),
                 platform::errors::ArgumentError);
    EXPECT_THROW(Tools::formatBitmapDataScale(*shape, Value::null()), platform::errors::TypeError);
}

TEST(ToolsBitmap, FormatBitmapCircleLeavesTheCornersEmptyAndKeepsTheSource) {
    BitmapData square(100, 100, true, 0xFF0000FF);
    auto circle = Tools::formatBitmapCircle(square);
    ASSERT_EQ(circle->width(), 100);
    ASSERT_EQ(circle->height(), 100);
    // The point 10, 10 lies about 56 from the centre, outside the radius of 50, so it tests the
    // round edge and not just the outermost corners. The point 50, 2 lies 48 away and is kept.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 0}, {0, 99}, {99, 99}, {10, 10}})
        EXPECT_EQ(alphaAt(*circle, x, y), 0u) << x << "," << y;
    EXPECT_EQ(circle->getPixel32(50, 50), 0xFF0000FFu);
    EXPECT_EQ(circle->getPixel32(50, 2), 0xFF0000FFu);
    EXPECT_EQ(square.getPixel32(0, 0), 0xFF0000FFu);

    // The 60 wide cut holds the central circle of the source: its quarter marks land on the edges.
    BitmapData marked(100, 100, true, 0xFF0000FF);
    marked.fillRect(Rectangle(48, 20, 4, 2), 0xFFFF0000);   // 2 in from the top of the central circle
    marked.fillRect(Rectangle(0, 0, 20, 20), 0xFF00FF00);   // outside it
    auto cut = Tools::formatBitmapCircle(marked, 60);
    ASSERT_EQ(cut->width(), 60);
    // The cut starts at (100 - 60) / 2 = 20 in the source, so the mark at 48, 20 lands at 28, 0
    // and covers columns 28 to 31 of rows 0 and 1.
    EXPECT_EQ(cut->getPixel32(30, 1), 0xFFFF0000u);
    EXPECT_EQ(cut->getPixel32(30, 30), 0xFF0000FFu);
    EXPECT_EQ(alphaAt(*cut, 0, 0), 0u);
    // Neither the blue ground nor the red mark has any green in it, so a single green byte would
    // mean that the cut took pixels from outside the centre.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ((cut->getPixel32(x, y) >> 8) & 0xFF, 0u) << x << "," << y;
}

TEST(ToolsBitmap, GreyConversions) {
    // The plain mean of the channels: (51 + 102 + 153) / 3 = 102, which is 0x66, with full alpha
    // added.
    EXPECT_EQ(Tools::setRGBtoGray(0x336699), 0xFF666666u);
    // This one weighs the channels and gives 92 instead of the mean 102. Multiplying by 0x10101
    // copies it into all three channels and leaves the alpha bits at zero.
    EXPECT_EQ(Tools::setRGBtoGray2(0x336699), 92u * 0x10101u);
    // Alpha bits are or-ed into the blue channel, as the conversion has always done.
    EXPECT_EQ(Tools::setRGBtoGray(0x80336699), 0xFF6666E6u);
    EXPECT_EQ(Tools::setRGBtoGray2(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(Tools::setRGBtoGray2(0), 0u);

    BitmapData b(2, 1, true, 0);
    b.setPixel32(0, 0, 0xFF336699);
    b.setPixel32(1, 0, 0x80204060);
    Tools::setBitmapDataToGray(b);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF666666u);
    EXPECT_EQ(b.getPixel32(1, 0) >> 24, 0x80u);
    const std::uint32_t half = b.getPixel32(1, 0) & 0xFFFFFF;
    EXPECT_EQ(half >> 16, half & 0xFF);
    // The mean of 32, 64 and 96 is 64, or 0x40. The tolerance leaves room for rounding in a pixel
    // that is half transparent.
    EXPECT_NEAR(int(half >> 16), 0x40, 2);
}

TEST(ToolsBitmap, NewQuadWithOnlyASizeIsBlackAtTheOrigin) {
    auto quad = Tools::newQuad(30, 20);
    EXPECT_EQ(quad->color(), 0u);
    EXPECT_EQ(quad->x(), 0);
    EXPECT_EQ(quad->y(), 0);
    EXPECT_DOUBLE_EQ(quad->width(), 30);
    EXPECT_DOUBLE_EQ(quad->height(), 20);
    // The order is width, height, x, y, colour, so the size comes before the position.
    auto placed = Tools::newQuad(5, 6, 7, 8, 0xFF00FF);
    EXPECT_EQ(placed->color(), 0xFF00FFu);
    EXPECT_EQ(placed->x(), 7);
    EXPECT_EQ(placed->y(), 8);
}

TEST(ToolsBitmap, DrawRectAndColorChangeToLight) {
    auto rect = Tools::drawRect(2, 3, 4, 5, 0xFF8040, 1);
    Tools::colorChangeToLight(rect.get());
    auto data = Tools::getBitmapDataNoRec(*rect, Value::newObject({{"w", 10}, {"h", 10}}));
    EXPECT_EQ(alphaAt(*data, 1, 3), 0u);   // uncovered pixels stay empty
    const std::uint32_t lit = data->getPixel32(2, 3);
    // Alpha and red fall from 255 to about 127, while green at 128 and blue at 64 end at 0. This
    // fits a drop of 128 per channel that stops at zero.
    EXPECT_NEAR(int(lit >> 24), 0x7F, 1);
    EXPECT_NEAR(int((lit >> 16) & 0xFF), 0x7F, 2);
    EXPECT_EQ((lit >> 8) & 0xFF, 0u);
    EXPECT_EQ(lit & 0xFF, 0u);
    EXPECT_NO_THROW(Tools::colorChangeToLight(nullptr));
}

TEST(ToolsBitmap, StopAllMcReachesClipsThreeLevelsDeepAndPlaysThemAgain) {
    auto outer = std::make_shared<MovieClip>(5);
    auto middle = std::make_shared<Sprite>();
    auto inner = std::make_shared<MovieClip>(3);
    auto deepest = std::make_shared<MovieClip>(2);
    // The sprite between the clips cannot play itself, so the walk must go on through children
    // that are not clips to reach inner and deepest.
    outer->addChild(middle);
    middle->addChild(inner);
    inner->addChild(deepest);
    outer->addChild(block(0, 0, 1, 1));
    // Clips play from the start, so finding them stopped later is the work of stopAllMc.
    ASSERT_TRUE(deepest->isPlaying());

    Tools::stopAllMc(outer.get());
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_FALSE(deepest->isPlaying());

    // Starts below outer, which therefore stays stopped: the call works downwards and leaves
    // parents alone.
    Tools::stopAllMc(middle.get(), true);
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_TRUE(inner->isPlaying());
    EXPECT_TRUE(deepest->isPlaying());
    EXPECT_NO_THROW(Tools::stopAllMc(nullptr));
}

TEST(ToolsBitmap, AlignPlacesTheTargetsBoundsInTheSource) {
    auto root = std::make_shared<Sprite>();
    auto src = block(0, 0, 200, 100, 0x0000FF);
    src->setX(50);
    src->setY(30);
    auto target = block(-5, -5, 20, 10);
    // Both share one parent, so their positions can be compared directly in its coordinates.
    root->addChild(src);
    root->addChild(target);
    Tools::align(target.get(), src.get());
    // The target's box (its bounds start at -5, -5) centred on the source.
    EXPECT_DOUBLE_EQ(target->x() - 5, 50 + 90);
    // The free height is 100 - 10 = 90, and half of it puts the box at 30 + 45 = 75. As the bounds
    // start 5 above the target's origin, y becomes 80.
    EXPECT_DOUBLE_EQ(target->y() - 5, 30 + 45);

    // The first two numbers are shares of the free space, the last two are offsets in pixels.
    // Across, 50 + 0 + 10 = 60 is the left edge; down, the box sits at the bottom, 130, less 10,
    // so it ends at 120.
    const std::vector<double> bottomLeft = {0, 1, 10, -10};
    Tools::align(target.get(), src.get(), &bottomLeft);
    EXPECT_DOUBLE_EQ(target->x() - 5, 50 + 10);
    EXPECT_DOUBLE_EQ(target->y() - 5 + 10, 30 + 100 - 10);
    // A null target is an error here, whereas stopAllMc and colorChangeToLight let null pass.
    EXPECT_THROW(Tools::align(nullptr, src.get()), platform::errors::TypeError);
}

}  // namespace
