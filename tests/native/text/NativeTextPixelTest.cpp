// Two native text fields over a GPU scene, as a screenshot shows them: one bordered with typed
// text, one a password. Compared with tests/data/native/two-fields.png (run with
// ZAV_WRITE_REFERENCE=1 to write the reference anew after a deliberate change).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "native/text/NativeText.h"
#include "platform/text/StageText.h"

using native::text::NativeText;

TEST(NativeTextPixelTest, TwoFieldsOverTheGpuPicture) {
    zavtest::HeadlessEngine gpu(320, 140);
    gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 140, 0x336699));

    auto name = std::make_shared<NativeText>();
    name->setFontFamily("DejaVu Sans");
    name->setFontSize(20);
    name->setColor(0xFFFFFF);
    name->setBorderThickness(2);
    name->setBorderColor(0xFFCC00);
    name->setBorderCornerSize(10);
    name->setX(20);
    name->setY(20);
    name->setWidth(280);
    gpu.host.stageRoot().addChild(name);
    name->assignFocus();
    gpu.host.injectText("Typed name");
    gpu.host.dispatchEvents();
    gpu.host.setFocus(nullptr);  // no caret in the picture
    ASSERT_EQ(name->text(), "Typed name");

    auto password = std::make_shared<NativeText>();
    password->setFontFamily("DejaVu Sans");
    password->setFontSize(20);
    password->setColor(0xFFFFFF);
    password->setBorderThickness(1);
    password->setBorderColor(0xFFFFFF);
    password->setDisplayAsPassword(true);
    password->setText("secret");
    password->setX(20);
    password->setY(80);
    password->setWidth(280);
    gpu.host.stageRoot().addChild(password);

    gpu.frame();
    const auto shot = gpu.host.readScreen();
    ASSERT_TRUE(shot);
    zavtest::compareWithReference(*shot, "native/two-fields.png");
    // Outside the fields the GPU picture shows unchanged.
    EXPECT_EQ(shot->getPixel32(5, 5), 0xFF336699u);
    EXPECT_EQ(shot->getPixel32(310, 130), 0xFF336699u);
}
