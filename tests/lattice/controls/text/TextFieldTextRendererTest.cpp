// The native-field text renderer: snapshot sizes and tiles, drawing once per frame on the next
// frame, textures uploaded in place or made anew, pixel snapping of every tile, lost contexts,
// removal from the stage, and its measurements.
#include "lattice/controls/text/TextFieldTextRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "lattice/core/PropertiesByName.h"
#include "platform/Value.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

using lattice::controls::text::TextFieldTextRenderer;
using platform::text::TextFormat;
// Passed to setSize, it means that this side has no explicit size and has to be measured.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Counts the drawings of the snapshot (and shows that a subclass can take part in them).
class CountingRenderer : public TextFieldTextRenderer {
public:
    int drawings = 0;
    using TextFieldTextRenderer::isInvalid;

protected:
    // One call stands for one drawing of the whole text, however many tiles it is cut into. The
    // base call must stay, or no snapshot would appear and only the counter would move.
    void refreshSnapshot() override {
        ++drawings;
        TextFieldTextRenderer::refreshSnapshot();
    }
};

struct TextRendererTest : testing::Test {
    zavtest::HeadlessEngine gpu{256, 128, true};
    std::shared_ptr<CountingRenderer> renderer = std::make_shared<CountingRenderer>();
    std::shared_ptr<TextFormat> format = std::make_shared<TextFormat>("DejaVu Sans", 16, 0xFFFFFF);

    // The renderer gets its format and text but is not added to the stage, so each test can change
    // sizes and flags before the first validation.
    TextRendererTest() {
        renderer->setTextFormat(format);
        renderer->setText("Hello");
    }
    void frame() { gpu.engine->advanceTime(1.0 / 60); }
    // Validation in one frame, the drawing in the next.
    void settle() {
        frame();
        frame();
    }
    void show() {
        gpu.root().addChild(renderer);
        settle();
    }
    // Every image of the snapshot, the first one first.
    std::vector<std::shared_ptr<engine::display::Image>> images() const {
        std::vector<std::shared_ptr<engine::display::Image>> all;
        if (renderer->textSnapshot()) all.push_back(renderer->textSnapshot());
        for (const auto& image : renderer->textSnapshots()) all.push_back(image);
        return all;
    }
    // The lists are compared by address: equal lists mean that the same texture objects were kept,
    // and not merely textures of the same size.
    std::vector<engine::textures::Texture*> textures() const {
        std::vector<engine::textures::Texture*> all;
        for (const auto& image : images()) all.push_back(image->texture().get());
        return all;
    }
    // Changes the stage's size in points while the engine keeps its 256 by 128 pixels. With a
    // scale of 2 the stage is 128 by 64 points, so each point covers two pixels. It has to run
    // before the renderer is shown, so that the first snapshot is already made at that scale.
    void useScale(double scale) {
        gpu.engine->stage()->setStageWidth(int(256 / scale));
        gpu.engine->stage()->setStageHeight(int(128 / scale));
    }
};

struct Tile {
    double x, y;  // points
    int width, height;  // pixels
};

// Mixes two units: what goes in and where the images lie is in points, while the snapshot and its
// textures are in pixels. They agree only at scale 1.
struct SnapshotCase {
    const char* name;
    double scale;
    double width, height;  // points
    int snapshotWidth, snapshotHeight;
    std::vector<Tile> tiles;
    double firstImageWidth;  // points
};

class TextRendererSnapshot : public TextRendererTest, public testing::WithParamInterface<SnapshotCase> {};

// The snapshot's size is the sum of its tiles along each axis, not the size of the text. A width
// of 3000 gives a full tile of 2048 and a rest of 952, which rounds up to 1024, so the snapshot is
// 3072 wide.
TEST_P(TextRendererSnapshot, CutsTheTextIntoPowerOfTwoTilesOfAtMostTheMaximum) {
    const SnapshotCase& c = GetParam();
    useScale(c.scale);
    renderer->setSize(c.width, c.height);
    show();
    EXPECT_EQ(renderer->snapshotWidth(), c.snapshotWidth);
    EXPECT_EQ(renderer->snapshotHeight(), c.snapshotHeight);
    const auto all = images();
    ASSERT_EQ(all.size(), c.tiles.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* root = all[i]->texture()->root();
        EXPECT_EQ(root->nativeWidth(), c.tiles[i].width);
        EXPECT_EQ(root->nativeHeight(), c.tiles[i].height);
        EXPECT_DOUBLE_EQ(all[i]->x(), c.tiles[i].x);
        EXPECT_DOUBLE_EQ(all[i]->y(), c.tiles[i].y);
    }
    // An image is as wide as its texture divided by the scale: in the case with scale 2, 300
    // points are 600 pixels, the texture is 1024 pixels wide and the image 512 points.
    EXPECT_DOUBLE_EQ(all[0]->width(), c.firstImageWidth);
    // Several tiles still come from a single drawing.
    EXPECT_EQ(renderer->drawings, 1);
}

// Sizes are rounded up per tile: 100.5 becomes 128, and a height of 2100 leaves 52 below the first
// 2048, which becomes 64. Exactly 2048 stays one tile, whereas 4096 gets a third column one pixel
// wide, so its snapshot width is 4097.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRendererSnapshot,
    testing::Values(SnapshotCase{"Fraction", 1, 100.5, 20, 128, 32, {{0, 0, 128, 32}}, 128},
                    SnapshotCase{"ContentScale2", 2, 300, 30, 1024, 64, {{0, 0, 1024, 64}}, 512},
                    SnapshotCase{"TwoColumns", 1, 3000, 20, 3072, 32, {{0, 0, 2048, 32}, {2048, 0, 1024, 32}}, 2048},
                    SnapshotCase{"ExactlyTheMaximum", 1, 2048, 20, 2048, 32, {{0, 0, 2048, 32}}, 2048},
                    SnapshotCase{"TwiceTheMaximumAddsAOnePixelColumn", 1, 4096, 20, 4097, 32,
                                 {{0, 0, 2048, 32}, {2048, 0, 2048, 32}, {4096, 0, 1, 32}}, 2048},
                    SnapshotCase{"TwoRows", 1, 20, 2100, 32, 2112, {{0, 0, 32, 2048}, {0, 2048, 32, 64}}, 32}),
    [](const auto& info) { return std::string(info.param.name); });

struct MaxCase {
    const char* name;
    int value;
    int stored;
};

class TextRendererMaxTexture : public TextRendererTest, public testing::WithParamInterface<MaxCase> {};

TEST_P(TextRendererMaxTexture, RoundsUpToAPowerOfTwo) {
    renderer->setMaxTextureDimensions(GetParam().value);
    EXPECT_EQ(renderer->maxTextureDimensions(), GetParam().stored);
}

// Zero and negative values end at 1, the smallest power of two, so the stored maximum stays
// positive. A value that is a power of two already, such as 512, is kept.
INSTANTIATE_TEST_SUITE_P(Cases, TextRendererMaxTexture,
                         testing::Values(MaxCase{"Thousand", 1000, 1024}, MaxCase{"Zero", 0, 1},
                                         MaxCase{"Negative", -3, 1}, MaxCase{"PowerOfTwo", 512, 512}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, TheStoredMaximumAgainChangesNothingAndANewOneMakesNewTextures) {
    renderer->setSize(100, 20);
    show();
    const auto before = textures();
    // 2048 is the maximum in force from the start, so this call must leave the renderer valid.
    renderer->setMaxTextureDimensions(2048);
    EXPECT_FALSE(renderer->isInvalid());
    // Stored as 1024, which differs from 2048, and so the size is invalidated. The text of 100 by
    // 20 fits one tile of 128 by 32 under either maximum, yet its texture is replaced.
    renderer->setMaxTextureDimensions(1000);
    EXPECT_TRUE(renderer->isInvalid(TextFieldTextRenderer::INVALIDATION_FLAG_SIZE));
    settle();
    EXPECT_NE(textures(), before);
}

TEST_F(TextRendererTest, DrawsOnTheFrameAfterAChangeOnceForSeveralChangesAndUploadsInPlace) {
    renderer->setSize(100, 20);
    gpu.root().addChild(renderer);
    // The first frame only validates. The drawing waits for the next one, so there is no image
    // yet.
    frame();
    EXPECT_EQ(renderer->drawings, 0);  // validated, not drawn yet
    EXPECT_FALSE(renderer->textSnapshot());
    frame();
    EXPECT_EQ(renderer->drawings, 1);
    const auto before = textures();

    renderer->setText("World");
    renderer->setBackground(true);
    renderer->setSharpness(100);
    settle();
    // One frame more than the change needs, to show that the drawing does not repeat itself: the
    // count stays at 2, one for the first text and one for the three changes together.
    frame();
    EXPECT_EQ(renderer->drawings, 2);
    EXPECT_EQ(textures(), before);  // same size: the pixels went into the same texture
    EXPECT_EQ(renderer->textField()->sharpness(), 100);
    EXPECT_TRUE(renderer->textField()->background());
}

TEST_F(TextRendererTest, ATiledTextMakesNewTexturesOnEverySizeInvalidation) {
    renderer->setSize(3000, 20);
    show();
    const auto first = textures();
    ASSERT_EQ(first.size(), 2u);
    // Only the flag is raised and the size stays at 3000 by 20. Even so both tiles get new
    // textures, so code holding on to a tile's texture must not expect it to survive this.
    renderer->invalidate(TextFieldTextRenderer::INVALIDATION_FLAG_SIZE);
    settle();
    const auto second = textures();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_NE(second[1], first[1]);

    // Narrower: the second column goes, with its texture (held here, so it can still be asked).
    const std::shared_ptr<engine::textures::Texture> secondColumn = images()[1]->texture();
    renderer->setSize(1000, 20);
    settle();
    EXPECT_EQ(images().size(), 1u);
    // The spare image is taken out of the children and not just hidden, unlike the image of a text
    // that becomes empty.
    EXPECT_EQ(renderer->numChildren(), 1);
    EXPECT_TRUE(secondColumn->isDisposed());
}

// A frame as the engine runs it: its steps (enter-frame, then the juggler, which validates), then
// the drawing, read back.
struct FirstFrameCase {
    const char* name;
    const char* shownBefore;  // the text on screen before; null: the renderer joins the stage in the frame
    const char* text;
};

class TextRendererFirstFrame : public TextRendererTest, public testing::WithParamInterface<FirstFrameCase> {
protected:
    std::shared_ptr<platform::display::BitmapData> drawnFrame() {
        frame();
        return gpu.frame();
    }
    // Counts pixels whose lowest byte, the blue part, is above half. The format is white, so its
    // glyphs count, and a result of 0 means that no text is on screen.
    static int lit(const platform::display::BitmapData& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += (zavtest::word(b, x, y) & 0xFF) > 0x80;
        return n;
    }
    // Nearly equal pixels count as equal, so tiny rounding differences in the drawing do not
    // matter. The loops run over the first picture's size, so both must be equally large.
    static int differing(const platform::display::BitmapData& a, const platform::display::BitmapData& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += !zavtest::near(zavtest::word(a, x, y), zavtest::word(b, x, y));
        return n;
    }
};

// A text made or changed in a frame is validated after that frame's enter-frame step and drawn on
// the next one: the first drawn frame still shows what was there (nothing, or the old text), the
// second shows the new text, drawn once. Drawing the stage draws no snapshot (a subclass's drawing
// hook, where owners' callbacks run, never runs while the stage is drawn).
TEST_P(TextRendererFirstFrame, ShowsTheTextFromTheNextFrameOnAndDrawsItOnce) {
    const FirstFrameCase& c = GetParam();
    renderer->setSize(200, 40);
    // Stays null when the renderer is new on the stage. The checks below use that to tell the two
    // cases apart.
    std::shared_ptr<platform::display::BitmapData> shown;
    if (c.shownBefore) {
        renderer->setText(c.shownBefore);
        show();
        shown = gpu.frame();
    }
    // 0 for a renderer that is new and 1 for one already shown, so the counts below are relative
    // to it.
    const int before = renderer->drawings;
    renderer->setText(c.text);
    // Added only after the text is set, so joining the stage and the text fall into the same
    // frame.
    if (!c.shownBefore) gpu.root().addChild(renderer);
    const auto first = drawnFrame();
    EXPECT_EQ(renderer->drawings, before);
    if (shown) {
        EXPECT_EQ(differing(*first, *shown), 0);
    } else {
        EXPECT_EQ(lit(*first), 0);
    }
    const auto second = drawnFrame();
    EXPECT_EQ(renderer->drawings, before + 1);
    // Nothing changed since the second frame, so this one must neither draw the text again nor
    // look different.
    const auto later = drawnFrame();
    EXPECT_EQ(renderer->drawings, before + 1);
    EXPECT_GT(lit(*later), 20);
    EXPECT_EQ(differing(*second, *later), 0);
    if (shown) {
        // Without this check a renderer that went on showing the old text would pass, as the lit
        // pixels of "Shop" could satisfy the count above.
        EXPECT_GT(differing(*second, *shown), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRendererFirstFrame,
                         testing::Values(FirstFrameCase{"NewOnTheStage", nullptr, "Draw"},
                                         FirstFrameCase{"TextChanged", "Shop", "VIP Gifts"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A renderer the frame does not draw (hidden) draws its text on the next frame all the same.
TEST_F(TextRendererTest, AHiddenRendererDrawsOnTheNextFrame) {
    renderer->setSize(100, 20);
    renderer->setVisible(false);
    gpu.root().addChild(renderer);
    frame();
    // Draws the stage without a step of time, which must not trigger the pending drawing.
    gpu.frame();
    EXPECT_EQ(renderer->drawings, 0);
    frame();
    EXPECT_EQ(renderer->drawings, 1);
    ASSERT_TRUE(renderer->textSnapshot());
    renderer->setVisible(true);
    // Becoming visible needs no new drawing, because the snapshot was made while the renderer was
    // hidden.
    gpu.frame();
    EXPECT_EQ(renderer->drawings, 1);
}

// The two halves differ: a text that is empty from the start gets no image at all, while one
// emptied later keeps its image, set invisible, and the count stays at 1.
TEST_F(TextRendererTest, AnEmptyTextDrawsNothingAndHidesTheImages) {
    renderer->setText("");
    show();
    EXPECT_EQ(renderer->drawings, 0);
    EXPECT_FALSE(renderer->textSnapshot());

    renderer->setText("Hello");
    settle();
    ASSERT_TRUE(renderer->textSnapshot());
    EXPECT_TRUE(renderer->textSnapshot()->visible());
    renderer->setText("");
    settle();
    EXPECT_EQ(renderer->drawings, 1);
    EXPECT_FALSE(renderer->textSnapshot()->visible());

    // Set by name, the property can be given null, which a string cannot hold. It reads back as
    // the empty string.
    lattice::core::setPropertyByName(*renderer, "text", platform::Value::null());
    EXPECT_EQ(renderer->text(), "");
}

struct SnapCase {
    const char* name;
    double x;
    double offset;
};

class TextRendererSnapping : public TextRendererTest, public testing::WithParamInterface<SnapCase> {};

// The offset moves the tiles to the nearest whole pixel: 10.3 goes to 10 with -0.3, 10.5 goes up
// to 11 with 0.5, and 12 needs none. The second tile must get the same offset and stay 2048 from
// the first, or a seam would open between them.
TEST_P(TextRendererSnapping, MovesEveryTileByTheSameOffset) {
    renderer->setSize(3000, 20);
    renderer->setX(GetParam().x);
    renderer->setY(GetParam().x);
    show();
    gpu.frame();
    const auto all = images();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[0]->x(), GetParam().offset, 1e-9);
    EXPECT_NEAR(all[0]->y(), GetParam().offset, 1e-9);
    EXPECT_NEAR(all[1]->x(), 2048 + GetParam().offset, 1e-9);
    EXPECT_NEAR(all[1]->y(), GetParam().offset, 1e-9);

    // Switching it off must also take back the offset already applied: after one more drawing the
    // tiles are at 0 and 2048 again, with no step of time in between.
    renderer->setSnapToPixels(false);
    gpu.frame();
    EXPECT_EQ(all[0]->x(), 0);
    EXPECT_EQ(all[1]->x(), 2048);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRendererSnapping,
                         testing::Values(SnapCase{"Below", 10.3, -0.3}, SnapCase{"Half", 10.5, 0.5},
                                         SnapCase{"Whole", 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, MeasureTextBeforeInitialisationWithExplicitSizesAndFromTheField) {
    // Before the first validation there is nothing to measure with, so the answer is a zero point
    // and a zero baseline, not an error.
    EXPECT_EQ(renderer->measureText(), platform::geom::Point(0, 0));
    EXPECT_EQ(renderer->baseline(), 0);
    gpu.root().addChild(renderer);
    frame();

    // A bare field with the same format and text supplies the expected numbers, so the test does
    // not depend on the metrics of the installed font.
    platform::text::TextField reference;
    reference.setDefaultTextFormat(*format);
    reference.setText("Hello");
    platform::geom::Point size;
    renderer->measureText(&size);
    EXPECT_EQ(size.x, std::ceil(reference.textWidth() + 4));
    EXPECT_EQ(size.y, std::ceil(reference.textHeight() + 4));
    EXPECT_DOUBLE_EQ(renderer->baseline(), reference.getLineMetrics(0).ascent + 2);

    // Explicit sizes are returned as they are, without regard to the text.
    renderer->setSize(33, 44);
    EXPECT_EQ(renderer->measureText(), platform::geom::Point(33, 44));
    renderer->setSize(NaN, 44);
    // With the width open again, the text is measured and then capped: "Hello" at size 16 is wider
    // than 20, so the maximum wins, while the height stays at the explicit 44.
    renderer->setMaxWidth(20);
    EXPECT_EQ(renderer->measureText(), platform::geom::Point(20, 44));
}

// The text has four words and the limit is 80, so it needs more than two lines. Comparing with the
// height of a single line avoids a fixed pixel height.
TEST_F(TextRendererTest, WordWrapWrapsAtTheMaximumWidth) {
    renderer->setText("Hello Hello Hello Hello");
    renderer->setWordWrap(true);
    renderer->setMaxWidth(80);
    show();
    platform::text::TextField oneLine;
    oneLine.setDefaultTextFormat(*format);
    oneLine.setText("Hello");
    EXPECT_EQ(renderer->actualWidth(), 80);
    EXPECT_GT(renderer->actualHeight(), 2 * oneLine.textHeight());
}

TEST_F(TextRendererTest, DisablingWithADisabledFormatRedrawsInIt) {
    renderer->setDisabledTextFormat(std::make_shared<TextFormat>("DejaVu Sans", 16, 0xFF0000));
    renderer->setText("MMMM");
    show();
    // Asks for much red and little green, so white glyphs, which are high in both, do not count.
    // That is why the result is 0 before the renderer is disabled.
    auto reddish = [](const platform::display::BitmapData& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const std::uint32_t p = zavtest::word(b, x, y);
                n += ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) < 0x40;
            }
        return n;
    };
    EXPECT_EQ(reddish(*gpu.frame()), 0);
    renderer->setIsEnabled(false);
    settle();
    // One drawing in white and one in the disabled format: the change of state alone is enough to
    // draw the text again.
    EXPECT_EQ(renderer->drawings, 2);
    EXPECT_EQ(renderer->textField()->defaultTextFormat().color, 0xFF0000u);
    EXPECT_GT(reddish(*gpu.frame()), 20);
}

TEST_F(TextRendererTest, RemovalFreesTheTexturesAndReAddingDrawsIntoNewOnes) {
    show();
    const auto old = renderer->textSnapshot();
    ASSERT_TRUE(old);
    // Holding the texture keeps the object alive after the renderer lets go of it, so that its
    // disposal can be checked.
    const auto oldTexture = old->texture();
    renderer->removeFromParent();
    EXPECT_FALSE(renderer->textSnapshot());
    EXPECT_EQ(renderer->numChildren(), 0);
    EXPECT_TRUE(oldTexture->isDisposed());

    show();
    ASSERT_TRUE(renderer->textSnapshot());
    EXPECT_NE(renderer->textSnapshot()->texture(), oldTexture);
    EXPECT_FALSE(renderer->textSnapshot()->texture()->isDisposed());
}

// A single frame leaves the renderer validated with its drawing pending. Removal must cancel that,
// and with it the enter-frame listener, or a later frame would draw for a renderer that is off the
// stage.
TEST_F(TextRendererTest, ARemovalBeforeTheDrawingDropsIt) {
    gpu.root().addChild(renderer);
    frame();
    renderer->removeFromParent();
    frame();
    frame();
    EXPECT_EQ(renderer->drawings, 0);
    EXPECT_FALSE(renderer->hasEventListener("enterFrame"));
}

TEST_F(TextRendererTest, ALostContextRedrawsIntoTheRestoredTextures) {
    renderer->setText("MMMM");
    show();
    const auto before = gpu.frame();
    const auto texture = renderer->textSnapshot()->texture();
    const int drawings = renderer->drawings;
    gpu.loseContext();
    // The drawing happens within the loss and restoration itself, with no further frame. The count
    // only has to rise, by no fixed amount.
    EXPECT_GT(renderer->drawings, drawings);
    // The texture object stays the same and only its contents are filled again, so images that
    // refer to it remain valid.
    EXPECT_EQ(renderer->textSnapshot()->texture(), texture);
    const auto after = gpu.frame();
    int lit = 0, differing = 0;
    for (int y = 0; y < before->height(); ++y)
        for (int x = 0; x < before->width(); ++x) {
            lit += (zavtest::word(*before, x, y) & 0xFF) > 0x80;
            differing += !zavtest::near(zavtest::word(*before, x, y), zavtest::word(*after, x, y));
        }
    // Guards the comparison below: two blank pictures would be equal as well.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(differing, 0);
}

TEST_F(TextRendererTest, AStyleSheetStylesTheHtmlAndNoFormatIsApplied) {
    auto sheet = std::make_shared<platform::text::StyleSheet>();
    sheet->parseCSS(".warn { color: #ff0000; font-size: 30px }");
    renderer->setStyleSheet(sheet);
    renderer->setIsHTML(true);
    renderer->setText("<span class=\"warn\">Hot</span>");
    show();
    const platform::text::TextField& field = *renderer->textField();
    EXPECT_EQ(field.styleSheet(), sheet);
    EXPECT_EQ(field.getTextFormat().color, 0xFF0000u);
    EXPECT_EQ(field.getTextFormat().size, 30);
    // With a style sheet set, the field's default format is left alone, so the font is the field's
    // own and not the renderer's. Colour and size come from the sheet's rule.
    EXPECT_NE(field.defaultTextFormat().font, format->font);  // the renderer's format stayed out

    // Without the sheet the format comes back.
    renderer->setStyleSheet(nullptr);
    settle();
    EXPECT_EQ(field.styleSheet(), nullptr);
    EXPECT_EQ(field.getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(field.getTextFormat().size, 16);
}

// The removal frees the texture already, so dispose then runs on a renderer without a snapshot and
// must cope with that.
TEST_F(TextRendererTest, DisposingFreesTheTextures) {
    show();
    const auto texture = renderer->textSnapshot()->texture();
    renderer->removeFromParent();
    renderer->dispose();
    EXPECT_TRUE(texture->isDisposed());
    EXPECT_FALSE(renderer->textSnapshot());
}

}  // namespace
