/*
 * Exercises text fields along their two drawing paths: text in a registered bitmap font is
 * composed into a quad batch, while text in a system font is rendered into a bitmap and shown as
 * an image. Setters mark the field, and it is drawn by redraw() or when a getter such as width()
 * needs the result, so the tests watch requiresRedraw(), image() and quadBatch() to see what took
 * place. Font registration and the switch for bounds without drawing go through static functions
 * and are not tied to one field.
 */
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/errors/AbstractClassError.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/support/TraceCapture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextFieldAutoSize.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Trace.h"

using engine::text::BitmapFont;
using engine::text::TextField;

namespace {

const char* kFontXml = R"(<font>
  <info face="Test" size="10"/>
  <common lineHeight="10" base="8"/>
  <chars>
    <char id="65" x="0" y="0" width="6" height="8" xoffset="0" yoffset="1" xadvance="7"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4"/>
  </chars>
</font>)";

using zavtest::TraceCapture;

class TextFieldFixture : public testing::Test {
protected:
    zavtest::RecordingEngine gpu;

    // The description is a local that ends with this function, so the font has to take what it
    // needs from it while it is being built.
    std::shared_ptr<BitmapFont> makeFont() {
        auto texture = engine::textures::Texture::empty(64, 16, true, false, false, 1.0);
        const auto xml = platform::XmlNode::parse(kFontXml);
        return std::make_shared<BitmapFont>(texture, &xml);
    }
    std::shared_ptr<TextField> field(const std::string& text, const std::string& font = "Verdana", int w = 100,
                                     int h = 30) {
        return std::make_shared<TextField>(w, h, text, font, 12, 0xFFFFFF);
    }
};

// Repeating the values after the first redraw also fixes the defaults: centred both ways, not
// bold, not italic, with kerning. Width and height mark the field even when the value stays the
// same, and a refused alignment leaves the old one in place.
TEST_F(TextFieldFixture, SameValuesDoNotMarkTheFieldButWidthAndHeightDo) {
    auto f = field("hi");
    f->redraw();
    f->setText("hi");
    f->setFontName("Verdana");
    f->setFontSize(12);
    f->setColor(0xFFFFFF);
    f->setHAlign("center");
    f->setVAlign("center");
    f->setBold(false);
    f->setItalic(false);
    f->setKerning(true);
    f->setBatchable(true);
    f->setBorder(true);
    EXPECT_FALSE(f->requiresRedraw());
    f->setWidth(f->width());
    EXPECT_TRUE(f->requiresRedraw());
    f->redraw();
    f->setHeight(30);
    EXPECT_TRUE(f->requiresRedraw());
    f->redraw();
    f->setItalic(true);
    EXPECT_TRUE(f->requiresRedraw());
    EXPECT_THROW(f->setHAlign("middle"), platform::errors::ArgumentError);
    EXPECT_EQ(f->hAlign(), "center");
    EXPECT_THROW(f->setVAlign("left"), platform::errors::ArgumentError);
    EXPECT_THROW(engine::text::TextFieldAutoSize(), engine::errors::AbstractClassError);
}

// The test never registers the mini font: once a field has named it, it can be looked up, and a
// second field naming it in capitals does not replace it. Two letters give two quads and no image,
// and native filters are refused for composed text.
TEST_F(TextFieldFixture, MiniRegistersOnceAndDrawsComposedText) {
    auto a = field("AB", "mini");
    const auto font = TextField::getBitmapFont("mini");
    ASSERT_TRUE(font);
    auto b = field("AB", "MINI");
    EXPECT_EQ(TextField::getBitmapFont("mini"), font);
    EXPECT_FALSE(a->isRenderedText());
    a->redraw();
    ASSERT_TRUE(a->quadBatch());
    EXPECT_EQ(a->quadBatch()->numQuads(), 2);
    EXPECT_FALSE(a->image());
    EXPECT_THROW(a->setNativeFilters({}), platform::errors::Error);
}

// Whether a field is composed or rendered depends on the fonts registered when it is made, so the
// earlier field stays rendered. Lookup ignores case, but registration returns the name as it was
// given.
TEST_F(TextFieldFixture, AFontRegisteredLaterServesOnlyLaterFields) {
    auto before = field("A", "test");
    EXPECT_EQ(TextField::registerBitmapFont(makeFont(), "TeSt"), "TeSt");
    auto after = field("A", "TEST");
    EXPECT_TRUE(before->isRenderedText());
    EXPECT_FALSE(after->isRenderedText());
    EXPECT_EQ(TextField::registerBitmapFont(makeFont()), "Test");  // the font's own name
}

TEST_F(TextFieldFixture, SystemFontAutoSizeMeasuresThroughTheNativeField) {
    auto f = field("Hello there", "DejaVu Sans", 10, 10);
    f->setAutoSize(engine::text::TextFieldAutoSize::BOTH_DIRECTIONS);
    f->setHAlign("right");
    f->redraw();
    platform::text::TextField probe;
    platform::text::TextFormat format("DejaVu Sans", 12, 0xFFFFFF);
    format.kerning = true;
    probe.setDefaultTextFormat(format);
    // The probe is so wide that the words stay on one line. The field's box is that measure plus 5
    // across and 4 down, rounded up.
    probe.setWidth(100000);
    probe.setWordWrap(true);
    probe.setText("Hello there");
    EXPECT_EQ(f->width(), std::ceil(probe.textWidth() + 5));
    EXPECT_EQ(f->height(), std::ceil(probe.textHeight() + 4));
    EXPECT_EQ(f->textBounds().x, 2);  // left-aligned whatever hAlign says
    EXPECT_EQ(f->textBounds().y, 2);
}

// A rendered field's texture knows where its words' texels are: inside the bitmap, around the
// text's bounds, the field's clear margins outside (core::HiddenDrawing draws only there).
TEST_F(TextFieldFixture, ARenderedFieldsTextureKnowsTheAreaOfItsInk) {
    auto f = field("Hello there", "DejaVu Sans", 200, 40);
    f->setHAlign("center");
    f->redraw();
    ASSERT_TRUE(f->image());
    const auto* root = f->image()->texture()->root();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->inkArea());
    const auto ink = *root->inkArea();
    const auto& text = f->textBounds();
    EXPECT_GT(ink.x0, 20);     // centred: clear on both sides
    EXPECT_LT(ink.x1, 180);
    EXPECT_LT(ink.x0, ink.x1);
    EXPECT_LT(ink.y0, ink.y1);
    EXPECT_GE(ink.y0, 0);
    EXPECT_LE(ink.y1, 40);
    // The words' texels lie about the text's bounds (a pixel or two of anti-aliasing beyond).
    EXPECT_NEAR(ink.x0, text.x, 3);
    EXPECT_NEAR(ink.x1, text.x + text.width, 3);
    // Drawn again with other words: the area follows them.
    f->setText("Hi");
    f->redraw();
    const auto* again = f->image()->texture()->root()->inkArea();
    ASSERT_TRUE(again);
    EXPECT_GT(again->x0, ink.x0);
    EXPECT_LT(again->x1, ink.x1);
}

TEST_F(TextFieldFixture, AutoScaleShrinksAShortWordRatherThanCutIt) {
    // A button label: "Revenge" at 25 is wider than the box, and wrapping alone would break it
    // into two lines that fit the height.
    auto label = std::make_shared<TextField>(85, 60, "Revenge", "DejaVu Sans", 25, 0xFFFFFF);
    label->setAutoScale(true);
    label->redraw();
    EXPECT_LT(label->textBounds().height, 32) << "one line";
    // The limit of 81 is the box of 85 less 2 on each side. The lower limit of 60 catches
    // shrinking that goes on after the word already fits.
    EXPECT_LE(label->textBounds().width, 81);
    EXPECT_GT(label->textBounds().width, 60) << "no smaller than it needs";

    // A word far too long for the box even at a much smaller size stays at its fitted size, cut.
    auto long_ = std::make_shared<TextField>(85, 200, "Incomprehensibilities", "DejaVu Sans", 25, 0xFFFFFF);
    long_->setAutoScale(true);
    long_->redraw();
    EXPECT_GT(long_->textBounds().height, 80) << "several lines at 25, not one tiny line";
}

// A label shown again (a screen built anew) takes the size chosen the first time; the same words in
// another box, size or weight are fitted afresh. Each case is drawn three times: a new field, the
// same again, the same in another colour; their text and bitmap sizes are equal.
TEST_F(TextFieldFixture, AutoScaleOfALabelShownAgainIsTheSameAsTheFirstTime) {
    struct Case {
        const char* text;
        int width, height, size;
        bool bold;
    };
    const Case cases[] = {
        {"Revenge", 85, 60, 25, false},               // shrinks to one line
        {"Revenge", 60, 60, 25, false},               // narrower: smaller still
        {"Revenge", 85, 60, 25, true},                // bold: wider glyphs
        {"Revenge", 200, 60, 25, false},              // fits as it is
        {"Incomprehensibilities", 85, 200, 25, false}, // cut at its fitted size
        {"Gate of Dawn", 120, 30, 22, false},         // two words, one line
        {"", 40, 40, 20, false},
    };
    std::vector<double> widths;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<platform::geom::Rectangle> bounds;
        std::vector<int> sides;
        for (unsigned colour : {0xFFFFFFu, 0xFFFFFFu, 0x123456u}) {
            auto label = std::make_shared<TextField>(c.width, c.height, c.text, "DejaVu Sans", c.size, colour, c.bold);
            label->setAutoScale(true);
            label->redraw();
            bounds.push_back(label->textBounds());
            // Packs both sides into one number so that one comparison covers them: 85 by 60 gives
            // 850060. This stays unambiguous while heights are below 10000.
            sides.push_back(label->image()->texture()->nativeWidth() * 10000 + label->image()->texture()->nativeHeight());
        }
        for (std::size_t i = 1; i < bounds.size(); ++i) {
            EXPECT_EQ(bounds[i].x, bounds[0].x);
            EXPECT_EQ(bounds[i].y, bounds[0].y);
            EXPECT_EQ(bounds[i].width, bounds[0].width);
            EXPECT_EQ(bounds[i].height, bounds[0].height);
            EXPECT_EQ(sides[i], sides[0]);
        }
        // The empty text and the word that is cut are left out, as the latter need not fit across.
        // The others must fit the box less 4, such as 81 of 85.
        if (*c.text && std::string(c.text) != "Incomprehensibilities") {
            EXPECT_LE(bounds[0].width, c.width - 4);
        }
        widths.push_back(bounds[0].width);
    }
    // These indexes follow the order of the cases: 0 is the box of 85, 1 the box of 60 and 3 the
    // box of 200. Inserting a case before them shifts the numbers.
    EXPECT_LT(widths[1], widths[0]) << "the narrower box is fitted afresh";
    EXPECT_GT(widths[3], widths[0]) << "the wide box keeps the size as it is";
}

// At scale 2, 100.3 points are 200.6 pixels, of which 200 are kept, so the width reads 100. A side
// of 0.2 points would be 0.4 pixels and is raised to 1. Empty text still gets a bitmap as wide as
// its box, 100 * 2 = 200 pixels.
TEST_F(TextFieldFixture, RenderedBoxesSnapToWholePixels) {
    gpu.setBackBufferSize(800, 600);  // scale 2
    ASSERT_EQ(engine::core::Engine::contentScaleFactor(), 2);
    auto f = field("x");
    f->setWidth(100.3);
    EXPECT_EQ(f->width(), 100);
    auto tiny = field("x");
    tiny->setWidth(0.2);
    tiny->setHeight(0.2);
    tiny->redraw();
    EXPECT_EQ(tiny->image()->texture()->nativeWidth(), 1);
    EXPECT_EQ(tiny->image()->texture()->nativeHeight(), 1);
    auto empty = field("");
    empty->redraw();
    EXPECT_EQ(empty->image()->texture()->nativeWidth(), 200);
}

// The bounds of a label whose box does not depend on its words come without drawing it (the
// drawing waits for the frame that shows it); an auto-sized box, or one off the whole pixels, is
// drawn to be measured. Either way the bounds are what the drawing leaves.
TEST_F(TextFieldFixture, BoundsOfABoxOnWholePixelsComeWithoutDrawingTheLabel) {
    struct Case {
        const char* name;
        double w, h;
        const char* autoSize;
        int backBufferWidth;   // 400: scale 1, 800: scale 2
        bool boundingWithoutDrawing;
        bool drawn;
        // A value of -1 stands for a size that depends on the words; it is compared only between
        // the two measurements.
        double width, height;
    };
    // At scale 2, 100.5 points are exactly 201 pixels, so that box needs no drawing. At scale 1,
    // 100.3 falls between pixels and the drawing cuts it to 100.
    const Case cases[] = {
        {"a whole box", 100, 30, "none", 400, true, false, 100, 30},
        {"a whole box at scale 2", 100, 30, "none", 800, true, false, 100, 30},
        {"half points at scale 2 fall on whole pixels", 100.5, 30, "none", 800, true, false, 100.5, 30},
        {"a box off the whole pixels", 100.3, 30, "none", 400, true, true, 100, 30},
        {"sized by the words across", 100, 30, engine::text::TextFieldAutoSize::HORIZONTAL, 400, true, true, -1, 30},
        {"sized by the words down", 100, 30, engine::text::TextFieldAutoSize::VERTICAL, 400, true, true, 100, -1},
        {"the old rule", 100, 30, "none", 400, false, true, 100, 30},
    };
    // The switch outlives this test, so a destructor puts it back, which also works when the body
    // is left early.
    struct Restore {
        ~Restore() { TextField::setBoundingWithoutDrawing(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gpu.setBackBufferSize(c.backBufferWidth, c.backBufferWidth * 3 / 4);
        TextField::setBoundingWithoutDrawing(c.boundingWithoutDrawing);
        auto f = field("Hello there", "DejaVu Sans", 10, 10);
        f->setAutoSize(c.autoSize);
        f->setWidth(c.w);
        f->setHeight(c.h);
        // Asked before the explicit redraw, so the next two checks tell whether measuring drew the
        // label: only then is there an image and no mark left.
        const auto asked = f->getBounds(f.get());
        EXPECT_EQ(f->image() != nullptr, c.drawn);
        EXPECT_EQ(f->requiresRedraw(), !c.drawn);
        f->redraw();
        const auto drawn = f->getBounds(f.get());
        EXPECT_EQ(asked.width, drawn.width);
        EXPECT_EQ(asked.height, drawn.height);
        if (c.width >= 0) {
            EXPECT_EQ(drawn.width, c.width);
        }
        if (c.height >= 0) {
            EXPECT_EQ(drawn.height, c.height);
        }
    }
}

TEST_F(TextFieldFixture, DropShadowShiftsLeftAlignedTextButNeverCentredText) {
    auto shadow = std::make_shared<platform::filters::DropShadowFilter>(4, 135, 0, 1, 4, 4);
    auto left = field("Hi");
    left->setHAlign("left");
    left->setNativeFilters({shadow});
    const double shifted = left->textBounds().x;
    EXPECT_GT(shifted, 2);
    // The shift adds the shadow's reach to the left, -cos(135 degrees) * 4 = 2.83, and half the
    // widened blur, 4 * 1.33 / 2 = 2.66, so the text moves from 2 to about 7.49.
    EXPECT_NEAR(shifted, 2 + (-std::cos(135 / 180.0 * M_PI) * 4 + 4 * 1.33 / 2), 1e-9);

    auto centred = field("Hi");
    const double plainX = centred->textBounds().x;
    centred->setNativeFilters({shadow});
    EXPECT_EQ(centred->textBounds().x, plainX);
}

// Without dispose, unregistering only takes the name away: the font lives on and is registered
// again here under another name. With dispose, the font and its texture both go.
TEST_F(TextFieldFixture, UnregisteringWithAndWithoutDispose) {
    auto font = makeFont();
    TextField::registerBitmapFont(font, "keep");
    auto f = field("A", "keep");
    f->redraw();
    TextField::unregisterBitmapFont("KEEP", false);
    EXPECT_FALSE(TextField::getBitmapFont("keep"));
    EXPECT_FALSE(font->disposed());
    TextField::registerBitmapFont(font, "gone");
    TextField::unregisterBitmapFont("gone", true);
    EXPECT_TRUE(font->disposed());
    EXPECT_TRUE(font->texture()->isDisposed());
}

TEST_F(TextFieldFixture, AFieldWhoseFontWasUnregisteredFallsBackToASystemFontOnce) {
    TextField::registerBitmapFont(makeFont(), "lost");
    auto f = field("A", "lost");
    f->redraw();
    ASSERT_TRUE(f->quadBatch());
    TextField::unregisterBitmapFont("lost");
    f->setText("AA");
    TraceCapture trace;
    // Reading the width draws the marked field, and this is where the loss of the font takes
    // effect: the field turns into rendered text and swaps its quad batch for an image.
    EXPECT_NO_THROW(f->width());
    EXPECT_FALSE(f->requiresRedraw());
    EXPECT_TRUE(f->isRenderedText());
    EXPECT_TRUE(f->image());
    EXPECT_FALSE(f->quadBatch());
    auto g = field("A", "lost");
    TextField::registerBitmapFont(makeFont(), "lost");
    auto h = field("A", "lost");
    TextField::unregisterBitmapFont("lost");
    h->redraw();
    // (The native text's own line about a family it draws in the default family is not counted.)
    std::vector<std::string> lines;
    for (const auto& line : trace.lines)
        if (line.rfind("[Text] ", 0) != 0) lines.push_back(line);
    // Both f and h lose the font under this name, yet there is a single line: the warning is not
    // repeated for h.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Bitmap font not registered: lost");
}

// The glyphs would fit on one line, 9000 * 7 * 1.2 = 75600 in a box of 100000, so it is their
// number that fails. The field handles the error itself and counts as drawn, with no quads. A
// second long text fails without another log line, and a short one then draws as usual.
TEST_F(TextFieldFixture, TooManyGlyphsLeaveTheBatchEmptyAndAreLoggedOnce) {
    TextField::registerBitmapFont(makeFont(), "many");
    auto f = field(std::string(9000, 'A'), "many", 100000, 100000);
    TraceCapture trace;
    EXPECT_NO_THROW(f->redraw());
    EXPECT_FALSE(f->requiresRedraw());
    EXPECT_EQ(f->quadBatch()->numQuads(), 0);
    f->setText(std::string(9001, 'A'));
    f->redraw();
    EXPECT_EQ(trace.lines.size(), 1u);
    f->setText("AA");
    f->redraw();
    EXPECT_EQ(f->quadBatch()->numQuads(), 2);
}

// At scale 1 the box asks for a bitmap 5000 pixels wide, which is cut to the largest side the
// context takes.
TEST_F(TextFieldFixture, ABitmapBeyondTheLargestTextureSideIsClipped) {
    auto f = field("wide", "Verdana", 5000, 20);
    TraceCapture trace;
    f->redraw();
    EXPECT_EQ(f->image()->texture()->nativeWidth(), platform::gpu::RecordingGpuContext::MAX_TEXTURE_SIZE);
}

TEST_F(TextFieldFixture, ComposedAutoSizeFollowsTheGlyphs) {
    TextField::registerBitmapFont(makeFont(), "grow");
    auto f = field("A A", "grow", 5, 5);
    f->setAutoSize(engine::text::TextFieldAutoSize::BOTH_DIRECTIONS);
    // Size -1 is the font's native size, so the numbers below are plain glyph units. The starting
    // box of 5 by 5 is too small even for one A and must not limit the layout.
    f->setFontSize(-1);
    EXPECT_EQ(f->width(), 17);   // the right edge of the second A (11 + 6)
    EXPECT_EQ(f->height(), 9);   // its bottom (1 + 8)
}

}  // namespace
