// The HTML text renderer's one-shot layout callback (after the first drawing of a non-empty text
// on the stage, once, again only when armed again, never after dispose) and the scrolling text
// panel built on it: its size limits, one "event_rec" with the text's frame per build, rebuilding
// with reInit, new limits with setRecWH, and its content released and rebuilt with the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "engine/events/Event.h"
#include "engine/support/HeadlessEngine.h"
#include "platform/Boxed.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

using com::pelvan::display::ScrollScreenForTxt;
using com::pelvan::display::TextFieldHtmlRenderer;
using platform::geom::Rectangle;

// Shared base of both fixtures. Nothing validates or draws on its own: a test moves the engine by
// hand, 1/60 second a frame, so it can look between two frames. As a base class member, gpu is
// built before the members of the derived fixtures and destroyed after them.
struct HtmlTextFixture : testing::Test {
    zavtest::HeadlessEngine gpu{256, 128, true};
    void frame() { gpu.engine->advanceTime(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

struct HtmlRendererTest : HtmlTextFixture {
    std::shared_ptr<TextFieldHtmlRenderer> renderer = std::make_shared<TextFieldHtmlRenderer>();
    int calls = 0;
    // The wrap width of 120 is set before any text. The snapshot test relies on it to break its
    // ten words into at least two lines.
    HtmlRendererTest() {
        renderer->setTextFormat(std::make_shared<platform::text::TextFormat>("DejaVu Sans", 16, 0xFFFFFF));
        renderer->setWordWrap(true);
        renderer->setWidth(120);
    }
    // Puts a counting callback in the renderer's single slot. The slot is emptied when the
    // callback runs and by dispose(), so each further count needs another arm().
    void arm() {
        renderer->mLayoutFun = [this](const std::vector<platform::Value>&) { ++calls; };
    }
};

TEST_F(HtmlRendererTest, TheCallbackRunsOnceAfterTheFirstDrawingAndAgainOnlyWhenArmed) {
    renderer->setText("Hello");
    arm();
    gpu.root().addChild(renderer);
    // The two frames are stepped apart on purpose: one frames(2) would give the same final count
    // and hide a callback that ran too early, at validation.
    frame();   // validation
    EXPECT_EQ(calls, 0);
    frame();   // the drawing
    EXPECT_EQ(calls, 1);
    // An empty slot is how the renderer remembers that the callback was spent.
    EXPECT_EQ(renderer->mLayoutFun, nullptr);

    renderer->setText("Hello again");
    frames(3);
    EXPECT_EQ(calls, 1);   // redrawn without a callback armed

    // Armed before the text changes, so the callback is in place when the new drawing comes. Three
    // frames take the count from 1 to 2 and no further.
    arm();
    renderer->setText("Third text");
    frames(3);
    EXPECT_EQ(calls, 2);
    gpu.root().removeChildren();
}

TEST_F(HtmlRendererTest, AnEmptyTextNeverCallsBack) {
    renderer->setText("");
    // The callback is armed, so a count of 0 comes from the empty text. Four frames are twice what
    // "Hello" needs above.
    arm();
    gpu.root().addChild(renderer);
    frames(4);
    EXPECT_EQ(calls, 0);
    gpu.root().removeChildren();
}

TEST_F(HtmlRendererTest, DisposeDisarmsAndMayRunTwice) {
    renderer->setText("Hello");
    arm();
    gpu.root().addChild(renderer);
    // Just one frame: the text is validated but not drawn, so the callback is still waiting when
    // dispose() comes. Without dispose() the next frame would run it.
    frame();
    renderer->dispose();
    EXPECT_EQ(renderer->mLayoutFun, nullptr);
    EXPECT_NO_THROW(renderer->dispose());
    frames(3);
    EXPECT_EQ(calls, 0);
    gpu.root().removeChildren();
}

TEST_F(HtmlRendererTest, TheSnapshotFrameIsTheFieldsSizeAtTheOrigin) {
    renderer->setText("one two three four five six seven eight nine ten");
    gpu.root().addChild(renderer);
    Rectangle seen;
    // The frame is read inside the callback, when the layout is first known. The lambda refers to
    // a local, so it has to run within this test, which frames(2) sees to.
    renderer->mLayoutFun = [&](const std::vector<platform::Value>&) { seen = renderer->getTextSnapshotFrame(); };
    frames(2);
    auto* field = renderer->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(seen.x, 0);
    EXPECT_EQ(seen.y, 0);
    EXPECT_DOUBLE_EQ(seen.width, field->width());
    EXPECT_DOUBLE_EQ(seen.height, field->height());
    // Guards the height check: with a single line it would not show that the frame covers wrapped
    // text.
    EXPECT_GE(field->numLines(), 2);
    gpu.root().removeChildren();
}

struct ScrollTextTest : HtmlTextFixture {
    // The panel draws with embedded fonts only, as the game does once its fonts are registered.
    static void SetUpTestSuite() { ASSERT_TRUE(platform::text::TextField::registerEmbeddedFamily("DejaVu Sans")); }
    // One entry for each "event_rec" received, so its size is the number of builds that were
    // reported.
    std::vector<Rectangle> recs;
    // An event without a boxed rectangle is recorded as -1 in all four values. It still counts,
    // and the later size checks fail on it instead of reading a null box.
    engine::events::Listener onRec = engine::events::listen([this](engine::events::Event*, const platform::Value& data) {
        auto box = data["rec"].refAs<platform::Boxed<Rectangle>>();
        recs.push_back(box ? box->value : Rectangle(-1, -1, -1, -1));
    });

    // Each line ends with a break, so the height grows with the count: 36 lines at size 20 come to
    // about 720, well above the panel's limit of 300 and the 600 the test asks for.
    static std::string tallText(int lines) {
        std::string text = "<font face='DejaVu Sans' size='20'>";
        for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i) + "<br>";
        return text + "</font>";
    }
    // The listener is added before the panel is on the stage. The content is built there, so the
    // first report cannot be missed.
    std::shared_ptr<ScrollScreenForTxt> make(const std::string& text, double w = 400, double h = 300) {
        auto panel = std::make_shared<ScrollScreenForTxt>(text, w, h);
        panel->addEventListener(ScrollScreenForTxt::EVENT_REC, onRec);
        return panel;
    }
};

TEST_F(ScrollTextTest, ATallTextScrollsInsideTheLimitsAndReportsItsOwnHeightOnce) {
    auto panel = make(tallText(36));
    EXPECT_EQ(panel->getTextField(), nullptr);   // built on the stage only
    gpu.root().addChild(panel);
    frames(4);
    ASSERT_EQ(recs.size(), 1u);
    ASSERT_NE(panel->getTextField(), nullptr);
    const auto* field = panel->getTextField()->textField();
    EXPECT_DOUBLE_EQ(recs[0].height, field->height());
    EXPECT_DOUBLE_EQ(recs[0].width, field->width());
    EXPECT_GT(recs[0].height, 600);
    // The panel stays within 400 by 300 while the reported text is taller than 600. The difference
    // is what makes the scroll range positive.
    EXPECT_LE(panel->width(), 400);
    EXPECT_LE(panel->height(), 300);
    EXPECT_GT(panel->maxVerticalScrollPosition(), 0);
    ASSERT_TRUE(panel->getRect().has_value());
    EXPECT_DOUBLE_EQ(panel->getRect()->height, recs[0].height);
    frames(3);
    EXPECT_EQ(recs.size(), 1u);
    gpu.root().removeChildren();
}

TEST_F(ScrollTextTest, ReInitKeepsOrChangesSizesAndSendsOneMoreFrameEachTime) {
    auto panel = make(tallText(3));
    gpu.root().addChild(panel);
    frames(4);
    ASSERT_EQ(recs.size(), 1u);
    // Without sizes the limits stay at 400 by 300. The next call gives a width alone, so 200
    // replaces 400 and the height keeps its 300.
    panel->reInit(tallText(4));
    frames(4);
    EXPECT_EQ(recs.size(), 2u);
    EXPECT_EQ(panel->textWidth(), 400);
    EXPECT_EQ(panel->textHeight(), 300);
    panel->reInit(tallText(5), 200);
    frames(4);
    EXPECT_EQ(recs.size(), 3u);
    EXPECT_EQ(panel->textWidth(), 200);
    EXPECT_EQ(panel->textHeight(), 300);
    EXPECT_EQ(panel->maxWidth(), 200);
    // Zero is taken as a real width, as textWidth() shows afterwards. The empty text is never
    // drawn, so the count of reports stays at 3.
    panel->reInit("", 0, -1);
    frames(4);
    EXPECT_EQ(recs.size(), 3u);   // nothing drawn, nothing sent
    EXPECT_EQ(panel->textWidth(), 0);
    gpu.root().removeChildren();
}

TEST_F(ScrollTextTest, SetRecWHRaisesOnlyTheLimitsGiven) {
    auto panel = make(tallText(3));
    gpu.root().addChild(panel);
    frames(4);
    // The wrap width before the change. Raising only the height limit must not wrap the text anew,
    // so the same width is expected after two more frames.
    const double wrap = panel->getTextField()->width();
    panel->setRecWH(-1, 500);
    EXPECT_EQ(panel->maxHeight(), 500);
    EXPECT_EQ(panel->maxWidth(), 400);
    frames(2);
    EXPECT_DOUBLE_EQ(panel->getTextField()->width(), wrap);
    gpu.root().removeChildren();
}

TEST_F(ScrollTextTest, LeavingTheStageReleasesTheContentAndComingBackBuildsIt) {
    auto panel = make(tallText(3));
    gpu.root().addChild(panel);
    frames(4);
    auto first = panel->getTextField();
    ASSERT_NE(first, nullptr);
    gpu.root().removeChild(panel);
    // Checked without a frame in between: the content goes during removeChild() itself.
    EXPECT_EQ(panel->getTextField(), nullptr);
    EXPECT_TRUE(panel->getRect().has_value());   // the last frame stays
    gpu.root().addChild(panel);
    frames(4);
    ASSERT_NE(panel->getTextField(), nullptr);
    EXPECT_NE(panel->getTextField(), first);
    // One report for each build: the first, and the one after coming back.
    EXPECT_EQ(recs.size(), 2u);
    // The removal listener went with the first removal: the content now stays.
    gpu.root().removeChild(panel);
    EXPECT_NE(panel->getTextField(), nullptr);
}

}  // namespace
