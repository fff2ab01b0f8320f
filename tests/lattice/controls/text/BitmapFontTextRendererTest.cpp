/*
 * Checks how the bitmap font text renderer picks a format, measures, wraps, aligns and draws its
 * text. Expected sizes are built from the font's own advances and line height, so they do not
 * depend on particular glyph sizes. Measuring works on a renderer that is off the stage, while
 * drawn sizes, quads and colours are read after the renderer is on the stage and a frame has run.
 * The last test renders real pixels and compares them with the font's own layout.
 */
#include "lattice/controls/text/BitmapFontTextRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/BitmapFont.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/text/BitmapFontTextFormat.h"
#include "platform/Boxed.h"

namespace {

using lattice::controls::text::BitmapFontTextRenderer;
using lattice::text::BitmapFontTextFormat;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct RendererTest : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<BitmapFontTextRenderer> renderer = std::make_shared<BitmapFontTextRenderer>();

    // Works before a format is set, because the current format then falls back to the built-in
    // one. It follows the format in use, so tests that switch formats keep their own pointer to
    // the font.
    engine::text::BitmapFont& font() { return *renderer->currentTextFormat()->font; }
    // The unscaled advance, valid for expectations only while the format's size is NaN. The font
    // must have the character, as the result is dereferenced unchecked.
    double advance(char c) { return font().getChar(c)->xAdvance(); }
    void frame() { rec.engine->advanceTime(1.0 / 60); }
};

TEST_F(RendererTest, WithoutAFormatItUsesTheBuiltInFontInWhite) {
    const auto& format = renderer->currentTextFormat();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->fontName(), "mini");
    EXPECT_EQ(format->color, 0xFFFFFFu);
    // NaN stands for the font's own size.
    EXPECT_TRUE(std::isnan(format->size));
}

// The space at a line break is not counted: at a limit of 6 advances "AAAA AAAA" breaks into two
// lines of 4 and reports 4. A word that is too long is not broken, but the reported width is cut
// to the limit, 3 instead of 8. An explicit width is reported as given, 6, even though the lines
// are only 4 wide.
TEST_F(RendererTest, MeasureTextWrapsAtTheAvailableWidthAndReportsTheLaidOutSize) {
    const double a = advance('A'), space = advance(' '), line = font().lineHeight();
    struct Case {
        const char* name;
        std::string text;
        double maxWidth, explicitWidth;
        double width, height;
    };
    const double Inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"one line", "AAAA", Inf, NaN, 4 * a, line},
        {"two words wrap", "AAAA AAAA", 6 * a, NaN, 4 * a, 2 * line},
        {"two words fit", "AAAA AAAA", 20 * a, NaN, 8 * a + space, line},
        {"a long word stays whole, the size within the limit", "AAAAAAAA", 3 * a, NaN, 3 * a, line},
        {"line feeds", "A\nAA\rA", Inf, NaN, 2 * a, 3 * line},
        {"three lines", "AA AA AA", 3 * a, NaN, 2 * a, 3 * line},
        {"explicit width wins and wraps", "AAAA AAAA", Inf, 6 * a, 6 * a, 2 * line},
        {"empty", "", Inf, NaN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer for each case keeps limits and layouts of the previous one out of the
        // measurement.
        auto r = std::make_shared<BitmapFontTextRenderer>();
        r->setText(c.text);
        r->setMaxWidth(c.maxWidth);
        r->setWidth(c.explicitWidth);
        // Starts at values no case expects, so a result left unwritten shows up even for the empty
        // text, whose size is 0 by 0.
        platform::geom::Point result(-1, -1);
        const platform::geom::Point size = r->measureText(&result);
        EXPECT_DOUBLE_EQ(size.x, c.width);
        EXPECT_DOUBLE_EQ(size.y, c.height);
        EXPECT_EQ(result, size);
    }
}

TEST_F(RendererTest, TheDrawnSizeIsTheMeasuredSize) {
    renderer->setText("AAAA AAAA");
    renderer->setMaxWidth(6 * advance('A'));
    rec.stage->addChild(renderer);
    frame();
    EXPECT_DOUBLE_EQ(renderer->width(), 4 * advance('A'));
    EXPECT_DOUBLE_EQ(renderer->height(), 2 * font().lineHeight());
    // One quad for each of the eight letters; the space draws none.
    EXPECT_EQ(renderer->characterBatch()->numQuads(), 8);
    renderer->setText("AA");
    frame();
    EXPECT_DOUBLE_EQ(renderer->width(), 2 * advance('A'));
    // The batch is refilled and not added to, otherwise the old eight quads would still count.
    EXPECT_EQ(renderer->characterBatch()->numQuads(), 2);
}

TEST_F(RendererTest, BaselineOfOneLineFollowsTheFormatsSize) {
    // No text is set and the renderer is off the stage, so the baseline has to come from the
    // format alone.
    EXPECT_DOUBLE_EQ(renderer->baseline(), font().baseline());
    auto mini = renderer->currentTextFormat()->font;
    renderer->setTextFormat(std::make_shared<BitmapFontTextFormat>(mini, mini->size() * 2));
    EXPECT_DOUBLE_EQ(renderer->baseline(), mini->baseline() * 2);
    renderer->setText("A");
    EXPECT_DOUBLE_EQ(renderer->measureText().y, mini->lineHeight() * 2);
}

TEST_F(RendererTest, TheDisabledFormatDrawsWhileDisabled) {
    auto mini = renderer->currentTextFormat()->font;
    auto enabled = std::make_shared<BitmapFontTextFormat>(mini, NaN, 0x00FF00);
    // Twice the size as well as another colour, so the switch has to lay the text out again and
    // not just tint it.
    auto disabled = std::make_shared<BitmapFontTextFormat>(mini, mini->size() * 2, 0x808080);
    renderer->setTextFormat(enabled);
    renderer->setDisabledTextFormat(disabled);
    renderer->setText("AB");
    rec.stage->addChild(renderer);
    frame();
    // The mask keeps the three colour bytes and drops the one above them.
    EXPECT_EQ(renderer->characterBatch()->getVertexColor(0, 0) & 0xFFFFFF, 0x00FF00u);
    const double enabledHeight = renderer->height();

    renderer->setIsEnabled(false);
    // The current format changes at once; the drawn colour and height follow with the next frame.
    EXPECT_EQ(renderer->currentTextFormat(), disabled);
    frame();
    EXPECT_EQ(renderer->characterBatch()->getVertexColor(0, 0) & 0xFFFFFF, 0x808080u);
    EXPECT_DOUBLE_EQ(renderer->height(), enabledHeight * 2);

    renderer->setIsEnabled(true);
    frame();
    EXPECT_EQ(renderer->characterBatch()->getVertexColor(0, 0) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(RendererTest, LinesAlignWithinTheExplicitWidthOrTheWidestLine) {
    auto mini = renderer->currentTextFormat()->font;
    const double a = advance('A');
    // Where the glyphs of the renderer's text begin, for an alignment.
    auto glyphsLeft = [&](const char* align, const char* text, double width) {
        auto r = std::make_shared<BitmapFontTextRenderer>();
        r->setTextFormat(std::make_shared<BitmapFontTextFormat>(mini, NaN, 0xFFFFFF, align));
        r->setText(text);
        r->setWidth(width);
        rec.stage->addChild(r);
        frame();
        // Measured in the renderer's own space, so earlier renderers left on the stage have no
        // effect.
        return r->characterBatch()->getBounds(r.get()).x;
    };
    const double left = glyphsLeft("left", "A", 10 * a);
    EXPECT_DOUBLE_EQ(glyphsLeft("right", "A", 10 * a) - left, 9 * a);
    EXPECT_DOUBLE_EQ(glyphsLeft("center", "A", 10 * a) - left, std::round(4.5 * a));
    // Without an explicit width the widest line is the box: the one-glyph line moves right.
    EXPECT_DOUBLE_EQ(glyphsLeft("right", "AAAA\nA", NaN), left);
    EXPECT_DOUBLE_EQ(glyphsLeft("right", "A\nA", NaN), left);
}

// The bag holds untyped values: the number 42 arrives as the text "42", and the format pointer
// travels in a box of exactly the renderer's pointer type.
TEST_F(RendererTest, APropertyBagSetsTextFormatsAndLimits) {
    auto mini = renderer->currentTextFormat()->font;
    auto format = std::make_shared<BitmapFontTextFormat>(mini, NaN, 0x00FF00);
    lattice::core::PropertyProxy proxy;
    proxy.setProperty("text", 42);
    proxy.setProperty("textFormat", std::make_shared<platform::Boxed<BitmapFontTextRenderer::FormatPtr>>(format));
    proxy.setProperty("maxWidth", 30);
    proxy.setProperty("isEnabled", false);
    proxy.applyTo(platform::Value(std::static_pointer_cast<platform::Object>(renderer)));
    EXPECT_EQ(renderer->text(), "42");
    EXPECT_EQ(renderer->textFormat(), format);
    EXPECT_DOUBLE_EQ(renderer->maxWidth(), 30);
    EXPECT_FALSE(renderer->isEnabled());
    // A null value clears the format; it is not passed over as if the property were missing.
    proxy.setProperty("textFormat", nullptr);
    proxy.applyTo(platform::Value(std::static_pointer_cast<platform::Object>(renderer)));
    EXPECT_EQ(renderer->textFormat(), nullptr);
}

TEST_F(RendererTest, TheDefaultFactoryMakesOne) {
    auto made = lattice::core::LatticeControl::defaultTextRendererFactory();
    // The cast gives null for a renderer of another type, which fails the check.
    EXPECT_TRUE(std::dynamic_pointer_cast<BitmapFontTextRenderer>(made));
}

TEST(BitmapFontTextRendererPixelTest, AShortTextLooksLikeTheFontsOwnLayout) {
    zavtest::HeadlessEngine gpu(128, 32);
    auto renderer = std::make_shared<BitmapFontTextRenderer>();
    renderer->setText("Hi 42!");
    renderer->setX(3);
    renderer->setY(5);
    gpu.root().addChild(renderer);
    gpu.engine->advanceTime(1.0 / 60);
    const auto frame = gpu.frame();

    // The renderer leaves the stage before the reference is drawn, so the second frame shows the
    // reference alone. The shared pointer keeps it alive for its font.
    gpu.root().removeChildren();
    auto reference = std::make_shared<engine::display::QuadBatch>();
    renderer->currentTextFormat()->font->fillQuadBatch(*reference, 120, 20, "Hi 42!", -1, 0xFFFFFF, "left", "top",
                                                         false, true);
    reference->setX(3);
    reference->setY(5);
    gpu.root().addChild(reference);
    const auto expected = gpu.frame();

    zavtest::expectCloseToReference(*frame, *expected);
    // Two blank frames would also match each other, so enough bright pixels have to be there for
    // the comparison to mean something.
    int lit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) lit += (zavtest::word(*frame, x, y) & 0xFF) > 0x80;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(zavtest::word(*frame, 1, 1) & 0xFFFFFF, 0u);  // nothing drawn before its position
}

}  // namespace
