// The text field view port: measuring against the stage and its limits, paddings, scrolling by the
// container's scroll rectangle, following the parent on the native stage every frame (position,
// scale, rotation, alpha, visibility), showing only in frames in which it rendered, and leaving
// the native stage on removal and disposal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/support/FakeHost.h"
#include "lattice/controls/supportClasses/TextFieldViewPort.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/NativeEvent.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

using lattice::controls::supportClasses::TextFieldViewPort;
using platform::text::TextFormat;

// NaN never compares equal, even to itself, so tests that expect it use std::isnan. As a visible
// width it stands for "none given".
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// An engine of a 640 x 960 stage on a recording GPU; the view port sits in a holder sprite (its
// parent) on the stage.
struct TextFieldViewPortTest : testing::Test {
    std::shared_ptr<platform::gpu::RecordingGpuStage> gpuStage = std::make_shared<platform::gpu::RecordingGpuStage>();
    // The engine gets this host as a raw pointer, so it has to outlive the engine. Members are
    // destroyed in reverse order, which the declaration order here makes use of.
    zavtest::FakeHost host{2048, 2048};
    std::unique_ptr<engine::core::Engine> engine;
    std::shared_ptr<engine::display::Sprite> holder = std::make_shared<engine::display::Sprite>();
    // Declared after the engine and the host, so a test can rely on all three until the destructor
    // body has run.
    std::shared_ptr<TextFieldViewPort> viewPort = std::make_shared<TextFieldViewPort>();

    // Leaves the holder off the stage, so a test can set properties first and see them all applied
    // by its call of show().
    TextFieldViewPortTest() {
        const platform::geom::Rectangle area(0, 0, 640, 960);
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &area, gpuStage, "auto",
            "baseline");
        gpuStage->deliverPending();
        engine->start();
        engine->makeCurrent();
        holder->addChild(viewPort);
    }
    // Disposes the view port while the engine and the host still exist, as it may still have a
    // container on the host. A test may already have disposed it, so a second dispose() has to be
    // harmless.
    ~TextFieldViewPortTest() override {
        viewPort->dispose();
        engine->dispose();
    }

    // One frame: enter-frame and validation, then rendering.
    void frame() {
        // The host's clock and the engine's time move by the same step, 16 on the one and 0.016
        // seconds on the other. Changing one alone would let them drift apart.
        host.manualClock().advance(16);
        engine->advanceTime(0.016);
        engine->render();
    }
    // Adding the holder brings the view port onto the stage and so creates its native objects; the
    // frame then validates, places and shows them. It may be called again while the holder is
    // already there.
    void show() {
        engine->stage()->addChild(holder);
        frame();
    }
    // Dereferences a pointer that is null until the view port has first been on the stage, so call
    // it, like field(), only after show().
    platform::display::Sprite& container() { return *viewPort->textFieldContainer(); }
    platform::text::TextField& field() { return *viewPort->textField(); }
    // The fake host is itself the native stage. A container not yet created counts as not being on
    // it, so this can be called at any time.
    bool onNativeStage() {
        return viewPort->textFieldContainer() && viewPort->textFieldContainer()->stage() == &host;
    }
};

TEST_F(TextFieldViewPortTest, NoNativeObjectsExistBeforeTheFirstAdditionToTheStage) {
    EXPECT_FALSE(viewPort->textFieldContainer());
    // The step comes from the field's line metrics, so it has no number before there is a field.
    EXPECT_TRUE(std::isnan(viewPort->verticalScrollStep()));
    show();
    ASSERT_TRUE(viewPort->textField());
    EXPECT_TRUE(onNativeStage());
    // The field hangs in the container, which is what moves, clips and hides it; the tests below
    // read placement from the container and text settings from the field.
    EXPECT_EQ(field().parent(), viewPort->textFieldContainer().get());
    EXPECT_EQ(field().autoSize(), "left");
    EXPECT_TRUE(field().wordWrap());
    EXPECT_TRUE(field().multiline());
    EXPECT_FALSE(field().selectable());
}

// No text is set here. The paddings differ, so that leaving one out or counting one twice would
// show in the height.
TEST_F(TextFieldViewPortTest, AnEmptyTextStillHasLineZeroForTheScrollStepAndTheHeight) {
    viewPort->setPaddingTop(5);
    viewPort->setPaddingBottom(7);
    show();
    const double lineHeight = field().getLineMetrics(0).height;
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(viewPort->verticalScrollStep(), lineHeight);
    EXPECT_EQ(viewPort->horizontalScrollStep(), lineHeight);
    // The 12 is the top padding of 5 plus the bottom padding of 7.
    EXPECT_EQ(viewPort->actualHeight(), field().height() + 12);
    EXPECT_EQ(viewPort->contentX(), 0);
    EXPECT_EQ(viewPort->contentY(), 0);
}

TEST_F(TextFieldViewPortTest, NullOrEmptyTextIsStoredAsTheEmptyString) {
    viewPort->setText("abc");
    viewPort->setText(std::string());
    EXPECT_EQ(viewPort->text(), "");
}

// Without a given width (NaN) the view port starts from the stage's 640 and applies the limits to
// it.
struct WidthCase {
    const char* name;
    double visibleWidth, minVisibleWidth, maxVisibleWidth;
    double expected;
};

class VisibleWidth : public TextFieldViewPortTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(VisibleWidth, OnA640WideStage) {
    const WidthCase& c = GetParam();
    // The setters run one after another, so the crossed cases pass through a minimum above the
    // maximum; the setters have to accept that and leave the decision to validation.
    viewPort->setVisibleWidth(c.visibleWidth);
    viewPort->setMinVisibleWidth(c.minVisibleWidth);
    viewPort->setMaxVisibleWidth(c.maxVisibleWidth);
    show();
    EXPECT_EQ(viewPort->actualWidth(), c.expected);
    EXPECT_EQ(field().width(), c.expected);
    // Without paddings the field, the reported width and the clipping window all agree.
    EXPECT_EQ(container().scrollRect()->width, c.expected);
}

// The minimum is tried first and the maximum only if the minimum did not apply. With limits 700
// and 500, 640 is below 700 and gives 700. With 600 and 500, 640 is not below 600 but is above 500
// and gives 500. A clamp that applied both limits in turn would fail one of these two cases.
INSTANTIATE_TEST_SUITE_P(
    TextFieldViewPort, VisibleWidth,
    testing::Values(WidthCase{"StageWidth", NaN, 0, Infinity, 640}, WidthCase{"Maximum", NaN, 0, 300, 300},
                    WidthCase{"Minimum", NaN, 800, Infinity, 800},
                    WidthCase{"CrossedStageBelowMinimum", NaN, 700, 500, 700},
                    WidthCase{"CrossedStageAboveMinimum", NaN, 600, 500, 500},
                    WidthCase{"GivenWidthIgnoresTheLimits", 250, 300, 400, 250}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST_F(TextFieldViewPortTest, PaddingsNarrowAndPlaceTheFieldInsideTheContainer) {
    viewPort->setVisibleWidth(300);
    viewPort->setPaddingLeft(10);
    viewPort->setPaddingRight(20);
    viewPort->setPaddingTop(4);
    show();
    // 300 less the paddings of 10 and 20 leaves 270 for the text, while the view port still
    // reports the full 300.
    EXPECT_EQ(field().width(), 270);
    EXPECT_EQ(field().x(), 10);
    EXPECT_EQ(field().y(), 4);
    EXPECT_EQ(viewPort->actualWidth(), 300);
}

TEST_F(TextFieldViewPortTest, TheFieldWrapsAndTheContentFollowsItsHeight) {
    viewPort->setVisibleWidth(120);
    viewPort->setVisibleHeight(40);
    viewPort->setText("one two three four five six seven eight nine ten eleven twelve");
    show();
    // The content scale factor is 1 here, so the step is exactly one line height and serves as the
    // unit for counting lines.
    const double oneLine = viewPort->verticalScrollStep();
    EXPECT_GT(field().height(), 2 * oneLine);
    EXPECT_EQ(viewPort->actualHeight(), field().height());
    // The window is what the scroller gave, the content is the whole text.
    EXPECT_EQ(container().scrollRect()->height, 40);
}

// No visible height is given, so the window takes the height of the text, here several lines at a
// width of 100, and the limits cut or stretch it.
TEST_F(TextFieldViewPortTest, AMeasuredHeightStaysWithinItsLimits) {
    viewPort->setText("one two three four five six seven eight nine ten eleven twelve");
    viewPort->setVisibleWidth(100);
    viewPort->setMaxVisibleHeight(30);
    show();
    EXPECT_EQ(container().scrollRect()->height, 30);
    // Lifts the old limit of 30 so that only the minimum is at work in the second half.
    viewPort->setMaxVisibleHeight(Infinity);
    viewPort->setMinVisibleHeight(5000);
    frame();
    EXPECT_EQ(container().scrollRect()->height, 5000);
}

// The text moves because the window into the container moves. If the container's position changed
// as well, the text would be shifted twice.
TEST_F(TextFieldViewPortTest, AScrollPositionMovesOnlyTheScrollRectangle) {
    viewPort->setText("a\nb\nc\nd\ne\nf\ng\nh");
    show();
    const double x = container().x(), y = container().y();
    viewPort->setVerticalScrollPosition(50);
    viewPort->setHorizontalScrollPosition(3);
    frame();
    EXPECT_EQ(container().scrollRect()->y, 50);
    EXPECT_EQ(container().scrollRect()->x, 3);
    EXPECT_EQ(container().x(), x);
    EXPECT_EQ(container().y(), y);
}

// Runs the same check over four setter and getter pairs through member pointers; a new limit needs
// only another row.
TEST_F(TextFieldViewPortTest, NaNLimitsAreRefusedAndKeepTheStoredValue) {
    struct Case {
        void (TextFieldViewPort::*set)(double);
        double (TextFieldViewPort::*get)() const noexcept;
        const char* message;
    };
    const Case cases[] = {
        {&TextFieldViewPort::setMinVisibleWidth, &TextFieldViewPort::minVisibleWidth, "minVisibleWidth cannot be NaN"},
        {&TextFieldViewPort::setMaxVisibleWidth, &TextFieldViewPort::maxVisibleWidth, "maxVisibleWidth cannot be NaN"},
        {&TextFieldViewPort::setMinVisibleHeight, &TextFieldViewPort::minVisibleHeight, "minVisibleHeight cannot be NaN"},
        {&TextFieldViewPort::setMaxVisibleHeight, &TextFieldViewPort::maxVisibleHeight, "maxVisibleHeight cannot be NaN"},
    };
    // Storing 42 first gives the refused call a known value to preserve.
    for (const Case& c : cases) {
        ((*viewPort).*c.set)(42);
        try {
            ((*viewPort).*c.set)(NaN);
            // Reached only if the setter did not throw; without it a setter that accepted NaN
            // would skip the check of the message unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const platform::errors::ArgumentError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_EQ(((*viewPort).*c.get)(), 42) << c.message;
    }
}

TEST_F(TextFieldViewPortTest, TheContainerFollowsTheParentOnTheNativeStage) {
    // An offset that differs in x and y shows that the engine's view port is added to the parent's
    // position: 100 + 7 = 107 and 50 + 9 = 59.
    engine->setViewPort(platform::geom::Rectangle(7, 9, 640, 960));
    holder->setX(100);
    holder->setY(50);
    viewPort->setX(-30);  // the scroller's placement: no effect on the native text
    show();
    EXPECT_TRUE(container().visible);
    EXPECT_EQ(container().x(), 107);
    EXPECT_EQ(container().y(), 59);
    EXPECT_EQ(container().scaleX(), 1);
    EXPECT_EQ(container().rotation(), 0);
    // Only the parent moves and nothing on the view port is set, so the container has to be placed
    // again in each frame: 80 + 9 = 89.
    holder->setY(80);
    frame();
    EXPECT_EQ(container().y(), 89);
}

struct TransformCase {
    const char* name;
    double scaleX, scaleY, rotationDegrees;
    double expectedScaleX, expectedScaleY, expectedRotation;
};

class ParentTransform : public TextFieldViewPortTest, public testing::WithParamInterface<TransformCase> {};

TEST_P(ParentTransform, ReachesTheContainer) {
    const TransformCase& c = GetParam();
    holder->setScaleX(c.scaleX);
    holder->setScaleY(c.scaleY);
    // The engine's rotation is in radians and the native container's in degrees, so an expected 30
    // is set as about 0.5236.
    holder->setRotation(c.rotationDegrees * M_PI / 180);
    show();
    EXPECT_NEAR(container().scaleX(), c.expectedScaleX, 1e-9);
    EXPECT_NEAR(container().scaleY(), c.expectedScaleY, 1e-9);
    // A tolerance is needed because pi is inexact in a double: the sine of a half turn comes out
    // near 1.2e-16 and not 0.
    EXPECT_NEAR(container().rotation(), c.expectedRotation, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(TextFieldViewPort, ParentTransform,
                         testing::Values(TransformCase{"ScaledBy2", 2, 2, 0, 2, 2, 0},
                                         TransformCase{"ScaledUnevenly", 3, 0.5, 0, 3, 0.5, 0},
                                         TransformCase{"TurnedBy30", 1, 1, 30, 1, 1, 30},
                                         // The angle comes from c and d only: a half turn reads as none.
                                         TransformCase{"TurnedBy180", 1, 1, 180, 1, 1, 0}),
                         [](const testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

// A view port twice the stage's width: two screen pixels per stage point.
struct DenseViewPort : TextFieldViewPortTest {
    // 1280 pixels over a stage width of 640 give the factor 2. The explicit update applies the new
    // view port before the test body runs, without waiting for a frame.
    DenseViewPort() {
        engine->setViewPort(platform::geom::Rectangle(0, 0, 1280, 1920));
        engine->updateViewPort();
    }
};

TEST_F(DenseViewPort, TheContentScaleFactorScalesTheContainerUnlessTheScreenIsAsDense) {
    holder->setX(10);
    show();
    // A static call, which answers for the current engine; the fixture made its own engine
    // current.
    ASSERT_EQ(engine::core::Engine::contentScaleFactor(), 2);
    EXPECT_EQ(container().scaleX(), 2);
    // The parent's x is scaled along with the content: 10 * 2 = 20.
    EXPECT_EQ(container().x(), 20);
    // The scroll step is in native pixels.
    EXPECT_EQ(viewPort->verticalScrollStep(), 2 * field().getLineMetrics(0).height);

    // A screen of two native pixels per point with high resolutions on: one stage unit is one
    // native unit.
    host.setContentsScaleFactor(2);
    // Both settings are needed: the screen's factor of 2 counts only with high resolutions on. It
    // then divides the content scale, 2 / 2 = 1, and x falls back from 20 to 10.
    engine->setSupportHighResolutions(true);
    frame();
    EXPECT_EQ(container().scaleX(), 1);
    EXPECT_EQ(container().x(), 10);
}

TEST_F(TextFieldViewPortTest, HidingTheViewPortRendersItOnceMoreToHideTheContainer) {
    show();
    ASSERT_TRUE(container().visible);
    viewPort->setVisible(false);
    EXPECT_TRUE(viewPort->hasPendingRenderChange());
    // A hidden object would normally be passed over in rendering, and the container would then
    // stay on screen. Reporting a visible area while the change is pending gets it the one render
    // it needs.
    EXPECT_TRUE(viewPort->hasVisibleArea());
    frame();
    EXPECT_FALSE(container().visible);
    EXPECT_FALSE(viewPort->hasPendingRenderChange());
    EXPECT_FALSE(viewPort->hasVisibleArea());  // no further render
    viewPort->setVisible(true);
    frame();
    EXPECT_TRUE(container().visible);
}

// Setting an alpha marks a change only if the value passed differs from the one held, and the
// comparison comes before the limiting: 1.5 marks a change although 1 is stored again.
TEST_F(TextFieldViewPortTest, AlphaIsLimitedAndCombinedWithTheParents) {
    show();
    viewPort->setAlpha(1.5);
    EXPECT_EQ(viewPort->alpha(), 1);
    EXPECT_TRUE(viewPort->hasPendingRenderChange());  // 1.5 differs from the alpha held
    frame();
    viewPort->setAlpha(1);
    EXPECT_FALSE(viewPort->hasPendingRenderChange());
    viewPort->setAlpha(0.5);
    EXPECT_TRUE(viewPort->hasPendingRenderChange());
    frame();
    viewPort->setAlpha(0.5);
    EXPECT_FALSE(viewPort->hasPendingRenderChange());
    holder->setAlpha(0.5);
    frame();
    // The view port's 0.5 times the holder's 0.5. The holder's change reaches the container
    // without a pending change on the view port.
    EXPECT_DOUBLE_EQ(container().alpha, 0.25);
    // Faded out: one more render gives the container alpha 0.
    viewPort->setAlpha(0);
    frame();
    EXPECT_EQ(container().alpha, 0);
    EXPECT_FALSE(viewPort->hasVisibleArea());
}

// Under a hidden ancestor the view port is not rendered at all, so it cannot hide the container
// while rendering; a frame without a render has to do it.
TEST_F(TextFieldViewPortTest, AHiddenOrFadedAncestorHidesTheContainerInTheNextFrame) {
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the braced list needs a single one.
    for (auto hide : {+[](engine::display::Sprite& s) { s.setVisible(false); },
                      +[](engine::display::Sprite& s) { s.setAlpha(0); }}) {
        show();
        ASSERT_TRUE(container().visible);
        hide(*holder);
        frame();
        EXPECT_FALSE(container().visible);
        // Hidden is not removed: the container stays on the native stage, ready to be shown again.
        EXPECT_TRUE(onNativeStage());
        // Restores both properties, whichever was changed, so the next pass starts from a visible
        // container.
        holder->setVisible(true);
        holder->setAlpha(1);
        frame();
        EXPECT_TRUE(container().visible);
    }
}

TEST_F(TextFieldViewPortTest, RemovalTakesTheContainerOffTheNativeStageAtOnceAndAdditionPutsItBack) {
    show();
    auto containerBefore = viewPort->textFieldContainer();
    holder->removeFromParent();
    // No frame runs between the removal and this check, since the native text would otherwise stay
    // on screen after its parent has gone.
    EXPECT_FALSE(onNativeStage());
    engine->stage()->addChild(holder);
    EXPECT_TRUE(onNativeStage());
    EXPECT_EQ(viewPort->textFieldContainer(), containerBefore);  // initialize ran once
    // Addition alone puts the container back on the stage; a frame has to render before its
    // visibility is certain.
    frame();
    EXPECT_TRUE(container().visible);
}

TEST_F(TextFieldViewPortTest, DisposalTakesTheContainerOffTheNativeStage) {
    show();
    // The holder stays on the stage, so it is disposal itself and not a removal that takes the
    // container off.
    viewPort->dispose();
    EXPECT_FALSE(onNativeStage());
}

// The two formats differ in colour alone, so the field's colour tells which one was applied.
TEST_F(TextFieldViewPortTest, TheFormatFollowsTheEnabledState) {
    auto enabled = std::make_shared<TextFormat>("DejaVu Sans", 14, 0x112233);
    auto disabled = std::make_shared<TextFormat>("DejaVu Sans", 14, 0x999999);
    viewPort->setTextFormat(enabled);
    viewPort->setDisabledTextFormat(disabled);
    viewPort->setText("abc");
    show();
    EXPECT_EQ(field().getTextFormat().color, 0x112233u);
    // A change of the enabled state alone chooses the format again.
    viewPort->setIsEnabled(false);
    frame();
    EXPECT_EQ(field().getTextFormat().color, 0x999999u);
    viewPort->setIsEnabled(true);
    frame();
    EXPECT_EQ(field().getTextFormat().color, 0x112233u);
    // Without a disabled format the enabled one stays.
    viewPort->setDisabledTextFormat(nullptr);
    viewPort->setIsEnabled(false);
    frame();
    EXPECT_EQ(field().getTextFormat().color, 0x112233u);
}

TEST_F(TextFieldViewPortTest, HtmlTextReachesTheFieldAsHtml) {
    viewPort->setText("<b>bold</b> text");
    show();
    EXPECT_EQ(field().text(), "<b>bold</b> text");
    // Only the flag changes, not the text, so the flag alone has to make the field take the text
    // again. Before that the tags are ordinary characters.
    viewPort->setIsHTML(true);
    frame();
    EXPECT_EQ(field().text(), "bold text");
    EXPECT_TRUE(field().getTextFormat().bold);
}

TEST_F(TextFieldViewPortTest, RenderingSettingsReachTheFieldAtTheNextValidation) {
    show();
    viewPort->setSharpness(120);
    viewPort->setThickness(-50);
    viewPort->setBorder(true);
    viewPort->setBorderColor(0x336699);
    viewPort->setGridFitType("subpixel");
    // The setters only store their values; the field keeps its old ones until the frame validates
    // the view port.
    EXPECT_EQ(field().sharpness(), 0);
    frame();
    EXPECT_EQ(field().sharpness(), 120);
    EXPECT_EQ(field().thickness(), -50);
    EXPECT_TRUE(field().border());
    EXPECT_EQ(field().borderColor(), 0x336699u);
    EXPECT_EQ(field().gridFitType(), "subpixel");
    EXPECT_FALSE(field().mouseWheelEnabled());
}

TEST_F(TextFieldViewPortTest, AStyleSheetStylesTheTextInsteadOfTheFormat) {
    auto sheet = std::make_shared<platform::text::StyleSheet>();
    sheet->parseCSS(".warn { color: #D23939; }");
    viewPort->setTextFormat(std::make_shared<TextFormat>("DejaVu Sans", 14, 0x112233));
    viewPort->setStyleSheet(sheet);
    viewPort->setIsHTML(true);
    viewPort->setText("<span class=\"warn\">careful</span>");
    show();
    EXPECT_EQ(field().styleSheet(), sheet);
    EXPECT_EQ(field().getTextFormat().color, 0xD23939u);
    // The format is still set on the view port but must not become the field's default while a
    // style sheet is in use.
    EXPECT_NE(field().defaultTextFormat().color, 0x112233u);
    // Without the sheet the format applies again.
    viewPort->setStyleSheet(nullptr);
    // The text carries no markup now, so its colour can only come from the format.
    viewPort->setText("plain");
    frame();
    EXPECT_FALSE(field().styleSheet());
    EXPECT_EQ(field().getTextFormat().color, 0x112233u);
}

// Takes real mouse positions through the host, so it also covers the container's placement and the
// padding.
TEST_F(TextFieldViewPortTest, AnActivatedLinkDispatchesOneTriggeredWithItsText) {
    viewPort->setIsHTML(true);
    viewPort->setText("<a href=\"event:hero:7\">Open the hero</a> and more words after it");
    viewPort->setPaddingLeft(10);
    holder->setX(30);
    holder->setY(40);
    show();
    std::vector<std::string> got;
    // Notes the type, the data and whether the event bubbles in one string, so a single comparison
    // checks all three. The link's "event:" prefix is not part of the data.
    auto record = engine::events::listen([&got](engine::events::Event* e, const platform::Value& data) {
        got.push_back(std::string(e->type()) + (e->bubbles() ? " bubbling" : "") + ":" + data.toString());
    });
    viewPort->addEventListener(engine::events::Event::TRIGGERED, record);
    auto tap = [this](double x, double y) {
        host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, x, y));
        host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseUp, x, y));
    };
    // The index counts displayed characters, not markup: 3 is the "n" of "Open", inside the link.
    const auto box = field().getCharBoundaries(3);
    ASSERT_TRUE(box);
    // Sums the container's place, the field's padding and the character's box, aiming at its
    // middle. No scale is applied, which holds because the container's scale is 1 here.
    const double y = container().y() + field().y() + box->y + box->height / 2;
    tap(container().x() + field().x() + box->x + box->width / 2, y);
    EXPECT_EQ(got, std::vector<std::string>{"triggered:hero:7"});
    // Character 20 is the "r" of "more", past the link's end at 13. The same y is used again, so
    // both characters have to lie on the first line.
    const auto outside = field().getCharBoundaries(20);
    ASSERT_TRUE(outside);
    tap(container().x() + field().x() + outside->x + outside->width / 2, y);
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
