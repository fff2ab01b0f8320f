// Labels on screen (headless GPU): system-font text matches what the native field draws, CJK text
// finds a font, bitmap-font text and borders show, the statistics display shows its figures, and a
// rendered label survives a lost context.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/NativeOverlay.h"
#include "engine/core/StatsDisplay.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/text/TextFieldAutoSize.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

using engine::text::TextField;

namespace {

// Counts the pixels of a box whose red, green or blue reaches minChannel; alpha plays no part. The
// box is half-open, so x1 and y1 are one past the last pixel looked at. With the default of 0x60 a
// pixel of 0x600000 counts and one of 0x5F5F5F does not, which keeps faint smoothed glyph edges
// out of the figures.
int inkIn(const platform::display::BitmapData& b, int x0, int y0, int x1, int y1, std::uint32_t minChannel = 0x60) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = zavtest::word(b, x, y);
            if (((p >> 16) & 0xFF) >= minChannel || ((p >> 8) & 0xFF) >= minChannel || (p & 0xFF) >= minChannel) ++n;
        }
    return n;
}

// Makes a white 16-pixel label. The left and top alignment puts the text at the box's own corner,
// so the expected places of its pixels follow from x and y alone, without knowing how wide or high
// the words come out.
std::shared_ptr<TextField> label(const std::string& text, const std::string& font, double x, double y, int w = 200,
                                 int h = 40) {
    auto f = std::make_shared<TextField>(w, h, text, font, 16, 0xFFFFFF);
    f->setHAlign("left");
    f->setVAlign("top");
    f->setX(x);
    f->setY(y);
    return f;
}

TEST(TextPixelTest, ALatinLabelShowsWhatTheNativeFieldDraws) {
    zavtest::HeadlessEngine gpu(256, 64);
    gpu.root().addChild(label("Hello, world", "DejaVu Sans", 0, 0));
    const auto frame = gpu.frame();

    // The reference repeats by hand the font, size, colour, text and box that label() hands to the
    // engine. Kerning and word wrap are set as well, since either one can move glyphs, and a shift
    // of one pixel would fail the comparison below.
    platform::text::TextField reference;
    platform::text::TextFormat format("DejaVu Sans", 16, 0xFFFFFF);
    format.kerning = true;
    reference.setDefaultTextFormat(format);
    reference.setWidth(200);
    reference.setHeight(40);
    reference.setMultiline(true);
    reference.setWordWrap(true);
    reference.setText("Hello, world");
    platform::display::BitmapData expected(200, 40, true, 0);
    reference.drawInto(expected, nullptr);

    int compared = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            // The bitmap is stored row by row, 200 words to a row. Both sides lose their alpha
            // byte here, because the frame and the transparent bitmap may differ in it while
            // showing the same colour.
            const std::uint32_t want = expected.data()[y * 200 + x] & 0xFFFFFF;  // over black
            const std::uint32_t got = zavtest::word(*frame, x, y) & 0xFFFFFF;
            // The assertion ends the test at the first differing pixel, so a shifted text gives
            // one message with its position and not thousands.
            ASSERT_TRUE(zavtest::near(got, want, 3)) << x << "," << y << std::hex << " got " << got << " want " << want;
            compared += want != 0;
        }
    // Guards against an empty match: if neither side drew anything, each comparison above would
    // still hold. Pixels that should be non-black are counted, and there must be more than 100 of
    // them.
    EXPECT_GT(compared, 100);
}

// Puts three labels into separate bands of one frame, starting at rows 0, 50 and 100, so each can
// be measured by its own box without ink from the others.
TEST(TextPixelTest, CjkMiniFontBitmapFontAndBorderedLabels) {
    zavtest::HeadlessEngine gpu(256, 200);
    gpu.root().addChild(label("\xE9\x87\x8D\xE6\x92\xAD", "Verdana", 0, 0));  // two ideographs
    auto mini = label("MINI 123", "mini", 0, 50);
    mini->setFontSize(-1);  // the font's own 8 pixels
    gpu.root().addChild(mini);
    // The text is empty, so whatever shows in this box comes from the border. The box takes
    // columns 10 to 109 and rows 100 to 149.
    auto bordered = label("", "Verdana", 10, 100, 100, 50);
    bordered->setColor(0xFF0000);
    bordered->setBorder(true);
    gpu.root().addChild(bordered);
    const auto frame = gpu.frame();
    EXPECT_GT(inkIn(*frame, 0, 0, 60, 30), 60);
    // Two glyphs of 16 pixels need about 32 columns, so ink from column 60 on would mean wider or
    // additional characters.
    EXPECT_EQ(inkIn(*frame, 60, 0, 256, 40), 0);
    EXPECT_GT(inkIn(*frame, 0, 50, 60, 60), 40);
    EXPECT_EQ(inkIn(*frame, 0, 60, 256, 90), 0);  // 8 pixels high
    // The border: one red pixel line around the box, nothing inside.
    EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 50, 100), 0xFFFF0000));
    // The last row is 100 + 50 - 1 = 149 and the last column 10 + 100 - 1 = 109: the border lies
    // inside the label's size, not around it.
    EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 50, 149), 0xFFFF0000));
    EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 10, 120), 0xFFFF0000));
    EXPECT_TRUE(zavtest::near(zavtest::word(*frame, 109, 120), 0xFFFF0000));
    // Starts and ends one pixel inside the border. A red pixel would count here too, because inkIn
    // accepts any one bright channel.
    EXPECT_EQ(inkIn(*frame, 11, 101, 109, 149), 0);
}

// Draws with the native field straight into a bitmap, with no engine involved. The default colour
// is white, which matches none of the three counted colours, so font tags that had no effect would
// leave all three counts at 0.
TEST(TextPixelTest, HtmlLineInThreeColoursThroughTheNativeField) {
    platform::text::TextField field;
    field.setDefaultTextFormat(platform::text::TextFormat("DejaVu Sans", 20, 0xFFFFFF));
    field.setWidth(300);
    field.setHeight(40);
    field.setHtmlText("<font color=\"#ff0000\">RRR</font><font color=\"#00ff00\">GGG</font><font color=\"#0000ff\">BBB</font>");
    platform::display::BitmapData b(300, 40, true, 0);
    field.drawInto(b, nullptr);
    int red = 0, green = 0, blue = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x) {
            const std::uint32_t p = b.getPixel32(x, y);
            // Smoothed edge pixels are partly transparent and their colour may be rounded, so the
            // exact comparisons below look at nearly opaque pixels alone.
            if ((p >> 24) < 0xF0) continue;
            red += (p & 0xFFFFFF) == 0xFF0000;
            green += (p & 0xFFFFFF) == 0x00FF00;
            blue += (p & 0xFFFFFF) == 0x0000FF;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_GT(blue, 20);
}

TEST(TextPixelTest, StatisticsDisplayShowsItsFigures) {
    zavtest::HeadlessEngine gpu(256, 128);
    // The display is requested before the frame is drawn, so that the frame holds it and the text
    // field read below has been through a rendering.
    gpu.engine->showStatsAt("left", "top", 1);
    const auto frame = gpu.frame();
    const auto& stats = gpu.engine->statsDisplay();
    ASSERT_TRUE(stats);
    ASSERT_TRUE(stats->textField());
    // Compares what the field shows with what the display reports about itself; the figures vary
    // from run to run and can't be written down here.
    EXPECT_EQ(stats->textField()->text(), stats->text());
    EXPECT_EQ(stats->textField()->fontName(), "mini");
    EXPECT_GT(inkIn(*frame, 0, 0, 50, 25), 50);
}

TEST(TextPixelTest, ARenderedLabelLooksTheSameAfterALostContext) {
    // The third argument turns on the handling of lost contexts; without it the loss ends in the
    // fatal message tested further down.
    zavtest::HeadlessEngine gpu(256, 64, true);
    gpu.root().addChild(label("Restore me", "DejaVu Sans", 0, 0));
    const auto before = gpu.frame();
    gpu.loseContext();
    const auto after = gpu.frame();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_TRUE(zavtest::near(zavtest::word(*before, x, y), zavtest::word(*after, x, y))) << x << "," << y;
    // Two black frames would also be equal, so the second one has to hold some ink.
    EXPECT_GT(inkIn(*after, 0, 0, 200, 40), 50);
}

TEST(TextPixelTest, TheLostContextFatalMessageShowsOverTheLastPicture) {
    zavtest::HeadlessEngine gpu(320, 200);  // lost contexts are not handled
    gpu.root().addChild(label("Behind", "DejaVu Sans", 0, 0));
    const auto before = gpu.frame();
    gpu.loseContext();
    // Asserted and not merely expected, because the next line takes element 0.
    ASSERT_EQ(gpu.engine->nativeOverlay().textFields().size(), 1u);
    const auto& field = gpu.engine->nativeOverlay().textFields()[0];
    EXPECT_EQ(field.text, "Fatal error: The application lost the device context!");
    const auto after = gpu.frame();  // draws nothing: the context is gone
    // The screen includes the native overlay on top of the GPU picture, whereas frame() gives the
    // GPU picture alone. The end of this test depends on that difference.
    const auto screen = gpu.host.readScreen();

    // The message box: three quarters of the width, centred, dark red, with white text inside.
    const int left = 40, right = 280;
    // A text box may begin and end between two pixel rows. Rounding inwards keeps just the rows it
    // covers fully: y = 90.5 with a height of 19 gives rows 91 to 108.
    const int top = int(std::ceil(field.y)), bottom = int(std::floor(field.y + field.height));
    ASSERT_GT(bottom - top, 10);
    EXPECT_EQ(screen->getPixel32(left, top) & 0xFFFFFF, 0x440000u);
    EXPECT_EQ(screen->getPixel32(right - 1, bottom - 1) & 0xFFFFFF, 0x440000u);
    int white = 0;
    // Green is enough to tell text from box: the background 0x440000 has none, white has 0xFF.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) white += ((screen->getPixel32(x, y) >> 8) & 0xFF) > 0x80;
    EXPECT_GT(white, 100);
    // Around it, the last picture as it was.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Leaves out the box and one pixel more on each side, which takes in the partly
            // covered rows that the rounding above cut off.
            if (x >= left - 1 && x <= right && y >= top - 1 && y <= bottom) continue;
            ASSERT_EQ(zavtest::word(*screen, x, y), zavtest::word(*before, x, y)) << x << "," << y;
        }
    // The GPU picture itself holds no message.
    EXPECT_EQ(zavtest::word(*after, 160, 100), zavtest::word(*before, 160, 100));
}

}  // namespace

// A label given new words and drawn again shows exactly what a new label with those words shows;
// where its pixel size stays, it keeps its texture (the upload covers it whole, padding included),
// and with the keeping off or at another size it makes a new one.
TEST(TextPixelTest, ALabelDrawnAgainShowsOnlyItsNewWordsAndKeepsItsTextureAtTheSameSize) {
    // One change of words: the box, the switch for keeping textures, and in kept whether the label
    // should still hold the same texture object afterwards.
    struct Case {
        const char* name;
        std::string first, second;
        int w, h;
        const char* autoSize;
        bool keeping;
        bool kept;
    };
    const Case cases[] = {
        {"a box of 200 x 40 (a corner of a larger texture)", "Loading 15%", "Loading 21%", 200, 40, "none", true, true},
        {"a box of 128 x 32 (the whole texture)", "Loading 15%", "Loading 9%", 128, 32, "none", true, true},
        {"shorter words over longer ones", "Heroes of one element fight", "x", 200, 40, "none", true, true},
        {"words to none", "Loading 96%", "", 200, 40, "none", true, true},
        {"an auto-sized label that grows", "abc", "abcdef ghijkl", 20, 20, engine::text::TextFieldAutoSize::BOTH_DIRECTIONS,
         true, false},
        {"keeping off", "Loading 15%", "Loading 21%", 200, 40, "none", false, false},
    };
    // The switch is static and so outlives this test. A destructor sets it back even when an
    // ASSERT leaves the function in the middle of the loop.
    struct Restore {
        ~Restore() { TextField::setKeepingTextures(true); }
    } restore;
    zavtest::HeadlessEngine gpu(256, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextField::setKeepingTextures(c.keeping);
        auto make = [&](const std::string& text) {
            auto f = label(text, "DejaVu Sans", 4, 6, c.w, c.h);
            f->setAutoSize(c.autoSize);
            return f;
        };
        auto changed = make(c.first);
        gpu.root().removeChildren();
        gpu.root().addChild(changed);
        gpu.frame();
        // Read after a frame has been drawn, when the label has its image. The address serves for
        // comparison alone; a label that makes a new texture may have let this one go.
        const engine::textures::Texture* before = changed->image()->texture().get();
        changed->setText(c.second);
        const auto shown = gpu.frame();
        EXPECT_EQ(changed->image()->texture().get() == before, c.kept);

        gpu.root().removeChildren();
        // The new label has the same place, box and settings, so any difference from the frame
        // above must come from the label's earlier words.
        gpu.root().addChild(make(c.second));
        const auto fresh = gpu.frame();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(zavtest::word(*shown, x, y), zavtest::word(*fresh, x, y)) << x << "," << y;
    }
}
