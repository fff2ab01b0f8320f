// The pictures of what a frame opens, drawn over a look: each stays inside its rectangle and shows
// there, clear of the lower fifth where the frame's name plate lies.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Painter.h"
#include "platform/display/BitmapData.h"

namespace standin {
namespace {

int grey(std::uint32_t argb) {
    return int(0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF));
}

TEST(Subjects, EachIsDrawnInsideItsRectangleAboveTheNamePlate) {
    constexpr int kW = 200, kH = 160, kX = 30, kY = 20, kSubW = 140, kSubH = 120;
    Look plain;
    plain.group = "bg-main";
    plain.name = "home";
    const auto before = Painter::picture(kW, kH, 1, plain);
    for (const char* what : {"draw", "heroes", "souls", "shop", "equip", "hall"}) {
        ASSERT_TRUE(Painter::knowsSubject(what)) << what;
        Look look = plain;
        look.subjects.push_back({what, kX, kY, kSubW, kSubH});
        const auto after = Painter::picture(kW, kH, 1, look);
        int outside = 0, inside = 0, plate = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t was = before->getPixel32(x, y), is = after->getPixel32(x, y);
                if (was == is) continue;
                const bool in = x >= kX && x < kX + kSubW && y >= kY && y < kY + kSubH;
                if (!in) ++outside;
                else if (y < kY + kSubH * 4 / 5) ++inside;
                else if (grey(is) - grey(was) > 48 || grey(was) - grey(is) > 48) ++plate;  // more than a glow
            }
        EXPECT_EQ(outside, 0) << what;
        EXPECT_GT(inside, kSubW * kSubH / 10) << what << ": too little of it shows";
        EXPECT_LT(plate, kSubW * kSubH / 5 / 10) << what << ": it lies under the name plate";
    }
    EXPECT_FALSE(Painter::knowsSubject("dragons"));
}

}  // namespace
}  // namespace standin
