// A scroll text on screen (headless GPU with the native layer composed over it): HTML text on a
// dark skin, dragged up by the mouse, compared with a reference picture under tests/data/lattice/.
// ZAV_WRITE_REFERENCE=1 writes the reference instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/controls/ScrollText.h"
#include "lattice/controls/supportClasses/TextFieldViewPort.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

using lattice::controls::ScrollText;

TEST(ScrollTextPixelTest, HtmlTextAfterADrag) {
    zavtest::HeadlessEngine gpu(240, 160);
    gpu.engine->start();
    auto step = [&gpu] {
        gpu.host.dispatchEvents();
        gpu.host.waitNextFrame(16);
        gpu.engine->nextFrame();
    };
    auto scrollText = std::make_shared<ScrollText>();
    scrollText->setBackgroundSkin(std::make_shared<engine::display::Quad>(10, 10, 0x203048));
    scrollText->setX(20);
    scrollText->setY(20);
    scrollText->setSize(200, 120);
    scrollText->setPadding(6);
    scrollText->setTextFormat(std::make_shared<platform::text::TextFormat>("DejaVu Sans", 14, 0xFFFFFF));
    scrollText->setIsHTML(true);
    scrollText->setText(
        "<p><b>Line one</b> starts here</p><p>Line two</p><p><font color=\"#FFCC66\">Line three</font></p>"
        "<p>Line four</p><p><font size=\"20\">Line five</font></p><p>Line six</p><p>Line seven</p>"
        "<p>Line eight</p>");
    gpu.root().addChild(scrollText);
    step();
    step();

    // Drag up by 60 pixels, hold still so that the release throws nothing, release.
    gpu.host.injectMouseDown(120, 130);
    step();
    for (int i = 1; i <= 6; ++i) {
        gpu.host.injectMouseMove(120, 130 - 10 * i);
        step();
    }
    for (int i = 0; i < 10; ++i) step();
    gpu.host.injectMouseUp(120, 70);
    step();
    for (int i = 0; i < 120 && scrollText->isScrolling(); ++i) step();
    step();

    ASSERT_GT(scrollText->verticalScrollPosition(), 30);
    ASSERT_TRUE(scrollText->textViewPort()->textFieldContainer()->visible);
    EXPECT_EQ(scrollText->textViewPort()->textFieldContainer()->scrollRect()->y, scrollText->verticalScrollPosition());
    zavtest::compareWithReference(*gpu.host.readScreen(), "lattice/scroll-text-html-dragged.png");
}

}  // namespace
