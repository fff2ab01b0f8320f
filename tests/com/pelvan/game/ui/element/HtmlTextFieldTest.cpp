// The HTML text field: defaults, lazy redraws, resizing without scaling, the render scale of the
// desktop build, link areas (two equal link texts, nested markup, replaced on a new text), the
// built-in bitmap font, alignment checks, markup it cannot read, and what a tap on a link opens.
#include "com/pelvan/game/ui/element/HtmlTextField.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/core/HiddenDrawing.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/Texture.h"
#include "platform/DesktopOpener.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::element::HtmlTextField;

// Gives each test a headless engine with a 320 by 200 stage and fields that are drawn in one known
// font family.
struct HtmlTextFieldTest : testing::Test {
    zavtest::HeadlessEngine gpu{320, 200};
    HtmlTextFieldTest() { platform::text::TextField::registerEmbeddedFamily("DejaVu Sans"); }
    // The body runs while the engine member is still alive, so the fields can be disposed of
    // properly. It also puts back the statics that tests change: the render scale to 1, and the
    // opener, whose launcher may refer to locals of a finished test.
    ~HtmlTextFieldTest() override {
        gpu.root().removeChildren(0, -1, true);
        GlobalData::s_mStage_Engine_h = 1;
        platform::DesktopOpener::resetForTests();
    }
    // The field is placed on the stage at (0, 0), so its own coordinates equal stage coordinates.
    // It stays there until the test or the destructor removes it.
    std::shared_ptr<HtmlTextField> field(const std::string& text, bool html = true, int w = 300, int h = 60) {
        auto f = std::make_shared<HtmlTextField>(w, h, text, html, "DejaVu Sans", 16, 0xFFFFFF);
        gpu.root().addChild(f);
        return f;
    }
};

TEST_F(HtmlTextFieldTest, NewFieldDefaultsAndAFullSizedInvisibleHitArea) {
    auto f = std::make_shared<HtmlTextField>(200, 40, "");
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(f->html());
    EXPECT_EQ(f->fontName(), "Verdana");
    EXPECT_EQ(f->fontSize(), 12);
    EXPECT_EQ(f->color(), 0u);
    EXPECT_FALSE(f->bold());
    EXPECT_EQ(f->hAlign(), "center");
    EXPECT_EQ(f->vAlign(), "center");
    EXPECT_TRUE(f->kerning());
    EXPECT_FALSE(f->border());
    EXPECT_TRUE(f->requiresRedraw());
    EXPECT_TRUE(f->isRenderedText());
    // Before the first drawing the hit area is the one child. It is invisible at alpha 0 yet spans
    // the whole box, which gives the field its 200 by 40 bounds without a drawn text.
    ASSERT_EQ(f->numChildren(), 1);
    EXPECT_EQ(f->getChildAt(0), f->hitArea());
    EXPECT_EQ(f->hitArea()->alpha(), 0);
    const auto bounds = f->getBounds(f.get());
    EXPECT_EQ(bounds.width, 200);
    EXPECT_EQ(bounds.height, 40);

    f->setText("x");
    // A null text is stored as an empty one, so text() can be read afterwards.
    f->setText(nullptr);
    EXPECT_EQ(f->text(), "");
    f->dispose();   // neither an image nor a glyph batch yet
}

TEST_F(HtmlTextFieldTest, OnlyChangedValuesMarkARedraw) {
    auto f = field("Hello");
    // Draws first to clear the redraw mark that a new field carries. The setters that follow
    // repeat the values given by field(), so the mark must stay off.
    f->redrawContents();
    ASSERT_FALSE(f->requiresRedraw());
    f->setText("Hello");
    f->setFontSize(16);
    f->setColor(0xFFFFFF);
    f->setHAlign("center");
    f->setBold(false);
    f->setKerning(true);
    f->setFontName("DejaVu Sans");
    EXPECT_FALSE(f->requiresRedraw());
    f->setFontSize(17);
    EXPECT_TRUE(f->requiresRedraw());
    f->redrawContents();
    // Unlike the other setters this one redraws inside the call, so no mark is left although the
    // value changed from true to false.
    f->setHtml(false);   // draws at once
    EXPECT_FALSE(f->requiresRedraw());
}

// A field whose contents are to be redrawn, under an opaque quad drawn after it: the stage's walk
// redraws it before the drawing (as its render would have), so the quad hides it and it is left out
// of the frame; beside the quad it is drawn.
TEST_F(HtmlTextFieldTest, AFieldToBeRedrawnIsRedrawnBeforeTheDrawingAndHiddenByACoverDrawnAfterIt) {
    for (const bool covered : {true, false}) {
        gpu.root().removeChildren(0, -1, true);
        auto f = field("Hello");
        // The cover spans the whole stage of 320. The other quad is 10 wide at x 310 and so misses
        // the field, which ends at x 300.
        auto quad = std::make_shared<engine::display::Quad>(covered ? 320 : 10, 200, 0x204060);
        if (!covered) quad->setX(310);
        gpu.root().addChild(quad);
        ASSERT_TRUE(f->requiresRedraw());
        // The number is worked out before drawing: the frame is expected to run in the pass after
        // the one that nextPass() hands out here.
        const std::uint64_t pass = engine::core::HiddenDrawing::nextPass() + 1;
        gpu.frame();
        EXPECT_FALSE(f->requiresRedraw()) << covered;
        // One comparison checks both ways: the covered field was left out in this very pass, the
        // uncovered one was not.
        EXPECT_EQ(f->leftOutInPass() == pass, covered) << covered;
    }
}

TEST_F(HtmlTextFieldTest, AWiderBoxRewrapsTheTextWithoutScalingIt) {
    auto f = field("one two three four five six seven eight nine ten eleven twelve", false, 200, 100);
    f->setHAlign("left");
    const auto narrow = f->textBounds();
    // The box loses 2 on each side to the gutter, so 196 of its 200 remain for the text.
    EXPECT_LE(narrow.width, 200 - 4);
    // A new width changes the box and not the scale. The text then wraps into fewer, longer lines,
    // which makes its bounds wider and lower.
    f->setWidth(300);
    EXPECT_EQ(f->scaleX(), 1);
    EXPECT_EQ(f->getBounds(f.get()).width, 300);
    EXPECT_TRUE(f->requiresRedraw());
    // Asking for the text bounds redraws a marked field, which is why the image has the new width
    // of 300 below without a call to redrawContents().
    const auto wide = f->textBounds();
    EXPECT_GT(wide.width, narrow.width);
    EXPECT_LT(wide.height, narrow.height);
    EXPECT_EQ(f->image()->texture()->width(), 300);
    EXPECT_EQ(f->image()->scaleX(), 1);
}

TEST_F(HtmlTextFieldTest, TheDesktopRenderScaleHoldsWhateverTheWindowsSwitchSays) {
    for (bool windows : {false, true}) {
        com::pelvan::global::MainConfig::s_isWindows = windows;
        // With two screen pixels per stage unit as the divisor, a box of 200 gets a texture of 200
        // / 2 = 100 native pixels. Its logical width and the field's bounds stay at 200.
        GlobalData::s_mStage_Engine_h = 2;   // screen pixels per stage unit
        auto f = field("Scaled", false, 200, 40);
        f->redrawContents();
        EXPECT_EQ(f->image()->texture()->nativeWidth(), 100) << windows;
        EXPECT_EQ(f->image()->texture()->width(), 200) << windows;
        EXPECT_EQ(f->getBounds(f.get()).width, 200) << windows;
    }
    // The fixture's destructor does not reset this switch, so the test does it itself.
    com::pelvan::global::MainConfig::s_isWindows = false;
}

TEST_F(HtmlTextFieldTest, LinkAreas) {
    struct Case {
        const char* name;
        const char* html;
        std::vector<std::string> addresses;
    };
    // Areas are expected for links with plain text. A link with nested markup or without text gets
    // none, and an entity in the address is decoded, so "a=1&amp;b=2" becomes "a=1&b=2".
    const Case cases[] = {
        {"two links with the same text", "<a href=\"http://a.example/1\">more</a> or <a href=\"http://a.example/2\">more</a>",
         {"http://a.example/1", "http://a.example/2"}},
        {"a link with nested markup", "<a href=\"http://a.example/n\">see <font color=\"#FF0000\">this</font></a>", {}},
        {"entities in the text and the address", "<a href=\"http://a.example/?a=1&amp;b=2\">A &amp; B</a>",
         {"http://a.example/?a=1&b=2"}},
        {"an empty link", "text <a href=\"http://a.example/e\"></a>", {}},
        {"plain markup without links", "<b>bold</b> and <i>italic</i>", {}},
    };
    for (const Case& c : cases) {
        auto f = field(c.html);
        f->setVAlign("top");
        f->redrawContents();
        // Collected in the order of linkAreas(), which has to match the order of the links in the
        // text.
        std::vector<std::string> addresses;
        for (const auto& [quad, address] : f->linkAreas()) {
            addresses.push_back(address);
            EXPECT_EQ(quad->alpha(), 0) << c.name;
            EXPECT_EQ(quad->parent(), f.get()) << c.name;
            EXPECT_GT(quad->width(), 0) << c.name;
        }
        EXPECT_EQ(addresses, c.addresses) << c.name;
        // Removes and disposes of the field of this case, so fields do not pile up on the stage.
        f->removeFromParent(true);
    }
}

TEST_F(HtmlTextFieldTest, TheTwoEqualLinkTextsLieEachOverItsOwnWord) {
    auto f = field("<a href=\"http://a.example/1\">more</a> or <a href=\"http://a.example/2\">more</a>");
    f->setHAlign("left");
    f->setVAlign("top");
    f->redrawContents();
    ASSERT_EQ(f->linkAreas().size(), 2u);
    auto& first = *f->linkAreas()[0].first;
    auto& second = *f->linkAreas()[1].first;
    EXPECT_NEAR(first.x(), 2, 1);   // the native field's gutter
    // The second area must start behind the end of the first. Finding links by their text alone
    // would put both areas over the first "more".
    EXPECT_GT(second.x(), first.x() + first.width());
    EXPECT_NEAR(second.width(), first.width(), 0.5);
    EXPECT_EQ(second.y(), first.y());
    // Over the drawn text, which lies within the text bounds.
    const auto text = f->textBounds();
    EXPECT_LE(second.x() + second.width(), text.x + text.width + 1);
}

// A link area lies over its drawn words whatever the vertical alignment and the render scale.
TEST_F(HtmlTextFieldTest, ALinkAreaFollowsTheVerticalAlignmentAndTheRenderScale) {
    for (double screenToStage : {1.0, 2.0}) {
        for (const char* align : {"top", "center", "bottom"}) {
            // The scale changes the texture's pixels, while the areas are compared in stage units.
            // They have to agree at both scales.
            GlobalData::s_mStage_Engine_h = screenToStage;
            // One line in a box 90 high leaves much free space, so top, center and bottom lie
            // clearly apart and an area that ignored the alignment would miss the tolerance of 3.
            auto f = field("<a href=\"http://a.example/v\">one line</a>", true, 300, 90);
            f->setVAlign(align);
            f->redrawContents();
            ASSERT_EQ(f->linkAreas().size(), 1u) << align;
            auto& quad = *f->linkAreas()[0].first;
            const auto text = f->textBounds();
            const std::string where = std::string(align) + " at " + std::to_string(screenToStage);
            EXPECT_NEAR(quad.y() + quad.height() / 2, text.y + text.height / 2, 3) << where;
            EXPECT_NEAR(quad.height(), text.height, 3) << where;
            EXPECT_NEAR(quad.width(), text.width, 3) << where;
            f->removeFromParent(true);
        }
    }
}

TEST_F(HtmlTextFieldTest, ANewTextReplacesTheLinkAreas) {
    auto f = field("<a href=\"http://a.example/old\">old</a>");
    f->redrawContents();
    ASSERT_EQ(f->linkAreas().size(), 1u);
    // Holding the old quad keeps it alive after the field lets go of it, so its missing parent can
    // be checked.
    auto old = f->linkAreas()[0].first;
    f->setText("<a href=\"http://a.example/new1\">new</a> <a href=\"http://a.example/new2\">newer</a>");
    f->redrawContents();
    ASSERT_EQ(f->linkAreas().size(), 2u);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(f->getChildIndex(old.get()), -1);
    EXPECT_EQ(f->linkAreas()[0].second, "http://a.example/new1");
    // Hit area, image, then the links on top.
    EXPECT_EQ(f->numChildren(), 4);
    EXPECT_EQ(f->getChildIndex(f->image().get()), 1);
}

// Reading broken markup must neither throw nor leave the field blank: a text width above 0 shows
// that something was drawn.
TEST_F(HtmlTextFieldTest, MarkupItCannotReadShowsAsText) {
    for (const char* text : {"a < b and c > d", "<b>never closed", "<<>>", "</a>stray closing tags</font>", "<a href=\"http://x.example\">open"}) {
        auto f = field(text);
        EXPECT_NO_THROW(f->redrawContents()) << text;
        EXPECT_GT(f->textBounds().width, 0) << text;
        f->removeFromParent(true);
    }
}

TEST_F(HtmlTextFieldTest, MiniRegistersTheBuiltInFontAndComposesGlyphs) {
    // The font registry outlasts a single field. The test relies on "mini" not being there yet and
    // takes it out again further down.
    ASSERT_EQ(HtmlTextField::getBitmapFont("mini"), nullptr);
    // Draws with a rendered font first, so there is an image that the change to glyphs has to
    // remove.
    auto f = field("HELLO", false, 100, 20);
    f->redrawContents();
    ASSERT_TRUE(f->image());
    // Naming the font is enough to register it; nothing is drawn until the bounds are asked for.
    f->setFontName("mini");
    auto font = HtmlTextField::getBitmapFont("mini");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "mini");
    EXPECT_FALSE(f->isRenderedText());
    const auto bounds = f->textBounds();
    EXPECT_FALSE(f->image());
    ASSERT_TRUE(f->quadBatch());
    EXPECT_GT(f->quadBatch()->numQuads(), 0);
    EXPECT_GT(bounds.width, 0);
    EXPECT_EQ(bounds.width, f->quadBatch()->getBounds(f->quadBatch().get()).width);

    // A font unregistered while still named cannot be drawn.
    HtmlTextField::unregisterBitmapFont("mini");
    // A different text is needed to mark the field for redrawing. The drawing then looks the font
    // up again and raises the error.
    f->setText("OTHER");
    try {
        f->redrawContents();
        FAIL() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "Bitmap font not registered: mini");
    }
}

TEST_F(HtmlTextFieldTest, AnInvalidAlignmentRaisesAndKeepsTheOldOne) {
    auto f = field("x");
    f->setHAlign("right");
    // Clears the redraw mark, so the check after the rejected value shows that a refused setter
    // neither stores nor marks anything.
    f->redrawContents();
    try {
        f->setHAlign("justify");
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid horizontal align: justify");
    }
    EXPECT_EQ(f->hAlign(), "right");
    EXPECT_FALSE(f->requiresRedraw());
    try {
        // "middle" is refused here; the accepted word for the vertical centre is "center", as on
        // the horizontal axis.
        f->setVAlign("middle");
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid vertical align: middle");
    }
    EXPECT_EQ(f->vAlign(), "center");
}

TEST_F(HtmlTextFieldTest, AutoScaleShrinksOnlyATextThatDoesNotFit) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    const Case cases[] = {
        {"Fits", false},
        {"a text far too long for a box this small, which never fits however it wraps", true},
    };
    for (const Case& c : cases) {
        // Two fields with equal text, box and font size differ in auto scale alone. A text that
        // fits must keep its exact bounds, one that does not must come out lower.
        auto plain = field(c.text, false, 80, 24);
        auto scaled = field(c.text, false, 80, 24);
        scaled->setAutoScale(true);
        const auto a = plain->textBounds();
        const auto b = scaled->textBounds();
        if (c.shrinks) {
            EXPECT_LT(b.height, a.height) << c.text;
        } else {
            EXPECT_EQ(b.width, a.width) << c.text;
            EXPECT_EQ(b.height, a.height) << c.text;
        }
    }
}

// Shrinking in fixed steps would never end here: infinity minus 1 is still infinity, and 1e300
// minus 1 rounds back to 1e300. The test demands that the search ends with a text no higher than
// the box.
TEST_F(HtmlTextFieldTest, AutoScaleEndsFromAnEndlessOrHugeSize) {
    for (const double size : {std::numeric_limits<double>::infinity(), 1e300}) {
        auto f = std::make_shared<HtmlTextField>(80, 24, "a text too long for its box", false, "DejaVu Sans", size, 0xFFFFFF);
        gpu.root().addChild(f);
        f->setAutoScale(true);
        const auto bounds = f->textBounds();
        EXPECT_LE(bounds.height, 24) << size;
    }
}

TEST_F(HtmlTextFieldTest, AutoScaleKeepsTheLinks) {
    // The text has to be drawn smaller to fit, and the link must still have exactly one area
    // afterwards.
    auto f = field("<a href=\"http://a.example/k\">a link in a text far too long for its small box</a>", true, 80, 24);
    f->setAutoScale(true);
    f->redrawContents();
    ASSERT_EQ(f->linkAreas().size(), 1u);
    EXPECT_EQ(f->linkAreas()[0].second, "http://a.example/k");
}

TEST_F(HtmlTextFieldTest, ATapOnALinkOpensOnlyWebAddresses) {
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Started> started;
    // Records each start instead of running a program, and reports success. It refers to the local
    // list above, and the fixture's destructor takes it out again.
    platform::DesktopOpener::setLauncher([&](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program, arguments});
        return true;
    });
    zavtest::TraceCapture trace;
    gpu.engine->start();
    // One turn of the loop: take in the injected input, wait for the frame, then let the engine
    // advance. Press and release each get a turn of their own, so they are not handled in the same
    // frame.
    auto step = [this] {
        gpu.host.dispatchEvents();
        gpu.host.waitNextFrame(16);
        gpu.engine->nextFrame();
    };
    const std::vector<std::string> addresses = {"http://127.0.0.1:8080/news", "https://a.example/x?y=1 2",
                                                "javascript:alert(1)", "file:///etc/passwd", "zavgame://gift/7"};
    std::string html;
    // Every link gets its own paragraph and so its own line, which keeps the five tap points
    // apart.
    for (std::size_t i = 0; i < addresses.size(); ++i)
        html += "<p><a href=\"" + addresses[i] + "\">link number " + std::to_string(i) + "</a></p>";
    auto f = field(html, true, 300, 190);
    f->setHAlign("left");
    f->setVAlign("top");
    // This first turn draws the field and creates the link areas that the taps aim at.
    step();
    ASSERT_EQ(f->linkAreas().size(), addresses.size());
    for (const auto& [quad, address] : f->linkAreas()) {
        const double x = quad->x() + quad->width() / 2;
        const double y = quad->y() + quad->height() / 2;
        gpu.host.injectMouseDown(x, y);
        step();
        // After the press alone this address must not have been opened yet. Opening belongs to the
        // release.
        EXPECT_TRUE(started.empty() || started.back().arguments[0] != address);
        gpu.host.injectMouseUp(x, y);
        step();
    }
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].program, "xdg-open");
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{"http://127.0.0.1:8080/news"});
    // The address with a space arrives as one argument and is not split.
    EXPECT_EQ(started[1].arguments, std::vector<std::string>{"https://a.example/x?y=1 2"});
    int refused = 0;
    for (const std::string& line : trace.lines)
        if (line.find("[Opener] refused") != std::string::npos) ++refused;
    // Of the five addresses the http and https ones start a program. The other three each leave
    // one refusal line in the trace: 5 - 2 = 3.
    EXPECT_EQ(refused, 3);
}

}  // namespace
