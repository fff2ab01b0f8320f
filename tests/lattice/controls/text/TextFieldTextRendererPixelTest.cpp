// The native-field text renderer on screen (headless GPU): a plain line and an HTML line with two
// sizes, a colour and bold, compared with a reference picture under tests/data/lattice/.
// ZAV_WRITE_REFERENCE=1 writes the reference instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/controls/text/TextFieldTextRenderer.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextFormat.h"

namespace {

using lattice::controls::text::TextFieldTextRenderer;

TEST(TextFieldTextRendererPixelTest, PlainAndHtmlText) {
    zavtest::HeadlessEngine gpu(220, 70);
    auto format = std::make_shared<platform::text::TextFormat>("DejaVu Sans", 16, 0xFFFFFF);

    auto plain = std::make_shared<TextFieldTextRenderer>();
    plain->setTextFormat(format);
    plain->setText("Plain text 123");
    plain->setX(5.4);  // snapped to a whole pixel
    plain->setY(4);
    gpu.root().addChild(plain);

    auto html = std::make_shared<TextFieldTextRenderer>();
    html->setTextFormat(format);
    html->setIsHTML(true);
    html->setText("<font size=\"24\" color=\"#FFCC00\"><b>Bold</b></font> and <font size=\"12\">small</font>");
    html->setX(5);
    html->setY(30);
    gpu.root().addChild(html);

    gpu.engine->advanceTime(1.0 / 60);
    gpu.engine->advanceTime(1.0 / 60);
    const auto frame = gpu.frame();

    zavtest::compareWithReference(*frame, "lattice/text-field-renderer.png");
}

}  // namespace
