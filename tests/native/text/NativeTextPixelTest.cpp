// Two native text fields over a GPU scene, as a screenshot shows them: one bordered with typed
// text, one a password. Compared with tests/data/native/two-fields.png (run with
// ZAV_WRITE_REFERENCE=1 to write the reference anew after a deliberate change). And an emoji in a
// native field and in the game's own texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/text/TextField.h"
#include "lattice/controls/text/TextFieldTextRenderer.h"
#include "native/text/NativeText.h"
#include "platform/display/BitmapData.h"
#include "platform/text/StageText.h"
#include "platform/text/TextFormat.h"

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

// An emoji typed into a native field is drawn as the game's own texts draw it, in colour through
// the system's colour emoji font, not as a missing-glyph box (a box is drawn in the text's colour
// only). The font is a package scripts/setup installs; without it the test says so and skips.
namespace {

bool colourEmojiFontInstalled() {
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             "/usr/share/fonts", std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename().string().find("ColorEmoji") != std::string::npos) return true;
    return false;
}

// Pixels of warm colour (the fox's orange), which neither white or black text nor the blue ground
// nor a blend of them has.
int warmPixels(const platform::display::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::uint32_t c = b.getPixel32(x, y);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), bl = int(c & 0xFF);
            n += r > bl + 60 && g > bl + 20;
        }
    return n;
}

const char* const FOX = "A \xF0\x9F\xA6\x8A";  // "A", a space and U+1F98A

struct EmojiCase {
    const char* name;
    std::function<void(zavtest::HeadlessEngine&)> show;
};

}  // namespace

class EmojiPixels : public testing::TestWithParam<EmojiCase> {};

TEST_P(EmojiPixels, AnEmojiIsDrawnInColourNotAsABox) {
    if (!colourEmojiFontInstalled())
        GTEST_SKIP() << "no colour emoji font installed (scripts/setup installs fonts-noto-color-emoji)";
    zavtest::HeadlessEngine gpu(200, 60);
    gpu.root().addChild(std::make_shared<engine::display::Quad>(200, 60, 0x336699));
    GetParam().show(gpu);
    gpu.frame();
    const auto shot = gpu.host.readScreen();
    ASSERT_TRUE(shot);
    EXPECT_GT(warmPixels(*shot), 20) << "the emoji is drawn without its colours: a missing-glyph box";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EmojiPixels,
    testing::Values(
        // Typed into a native field whose family is not installed, as the login screen's are.
        EmojiCase{"TypedIntoANativeField",
                  [](zavtest::HeadlessEngine& gpu) {
                      auto field = std::make_shared<NativeText>();
                      field->setFontFamily("Microsoft YaHei Bold");
                      field->setFontSize(24);
                      field->setColor(0xFFFFFF);
                      field->setX(10);
                      field->setY(10);
                      field->setWidth(180);
                      gpu.host.stageRoot().addChild(field);
                      field->assignFocus();
                      gpu.host.injectText(FOX);
                      gpu.host.dispatchEvents();
                      gpu.host.setFocus(nullptr);
                      ASSERT_EQ(field->text(), FOX);
                  }},
        // The game's own texts: the UI kit's text renderer and the engine's text field.
        EmojiCase{"InTheTextRenderer",
                  [](zavtest::HeadlessEngine& gpu) {
                      auto renderer = std::make_shared<lattice::controls::text::TextFieldTextRenderer>();
                      renderer->setTextFormat(std::make_shared<platform::text::TextFormat>("DejaVu Sans", 24, 0xFFFFFF));
                      renderer->setText(FOX);
                      renderer->setX(10);
                      renderer->setY(10);
                      gpu.root().addChild(renderer);
                      // Validated in one frame, drawn on the next.
                      gpu.engine->advanceTime(1.0 / 60);
                      gpu.engine->advanceTime(1.0 / 60);
                  }},
        EmojiCase{"InTheEngineTextField",
                  [](zavtest::HeadlessEngine& gpu) {
                      auto field = std::make_shared<engine::text::TextField>(180, 40, FOX, "DejaVu Sans", 24, 0xFFFFFF);
                      field->setHAlign("left");
                      field->setX(10);
                      field->setY(10);
                      gpu.root().addChild(field);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });
