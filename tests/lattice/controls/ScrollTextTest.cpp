// The scroll text: its text properties reach the native field through its one view port in its own
// validation, paddings are the text's, `visible` hides only the text and `alpha` fades skin, bars
// and text once each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/controls/ScrollText.h"
#include "lattice/controls/supportClasses/TextFieldViewPort.h"
#include "platform/display/Sprite.h"
#include "platform/NativeEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace {

using lattice::controls::Scroller;
using lattice::controls::ScrollText;

// A scroll text of 200 x 100 with a skin, not yet on the stage, so a test can set properties
// before or after the first validation. The engine is declared first and therefore destroyed last,
// after the control that uses it.
struct ScrollTextTest : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<ScrollText> scrollText = std::make_shared<ScrollText>();
    std::shared_ptr<engine::display::Quad> skin = std::make_shared<engine::display::Quad>(10, 10, 0x336699);

    ScrollTextTest() {
        rec.engine->start();
        rec.engine->makeCurrent();
        scrollText->setBackgroundSkin(skin);
        scrollText->setSize(200, 100);
    }
    // Runs before the members are destroyed, so the control is disposed while the engine still
    // exists.
    ~ScrollTextTest() override { scrollText->dispose(); }

    // The host clock and the engine advance by the same 16 ms, so both agree on the time, and the
    // draw follows the validation.
    void frame() {
        rec.host.manualClock().advance(16);
        rec.engine->advanceTime(0.016);
        rec.engine->render();
    }
    // Whatever was set before this call reaches the view port in this first frame.
    void show() {
        rec.stage->addChild(scrollText);
        frame();
    }
    // This and the two accessors below look the object up anew on each call and hold nothing. They
    // dereference without a check, so the control must still have its view port.
    lattice::controls::supportClasses::TextFieldViewPort& viewPort() { return *scrollText->textViewPort(); }
    platform::text::TextField& field() { return *viewPort().textField(); }
    platform::display::Sprite& container() { return *viewPort().textFieldContainer(); }
};

TEST_F(ScrollTextTest, TheViewPortIsTheScrollersOnlyViewPort) {
    // The general getter and the typed one return the same object, so settings made through either
    // reach one view port.
    EXPECT_EQ(scrollText->viewPort(), scrollText->textViewPort());
    EXPECT_EQ(viewPort().parent(), scrollText.get());
}

// The text is set before the HTML switch on purpose. Had it been passed on at once, the field
// would first have taken the tags as plain characters; both values wait and arrive together.
TEST_F(ScrollTextTest, TextThenTheHtmlSwitchReachTheFieldAsHtmlInOneValidation) {
    show();
    scrollText->setText("<b>Bold</b> and plain");
    scrollText->setIsHTML(true);
    EXPECT_EQ(viewPort().text(), "");  // handed over in the control's validation
    frame();
    EXPECT_EQ(viewPort().text(), "<b>Bold</b> and plain");
    EXPECT_TRUE(viewPort().isHTML());
    // The view port keeps the source with its tags, while the field reports the text they produce.
    EXPECT_EQ(field().text(), "Bold and plain");
    EXPECT_TRUE(field().getTextFormat().bold);
}

TEST_F(ScrollTextTest, TheFormatReachesTheField) {
    auto format = std::make_shared<platform::text::TextFormat>("DejaVu Sans", 20, 0xD23939);
    scrollText->setTextFormat(format);
    scrollText->setText("warning");
    show();
    // The very same format object is handed on, not a copy.
    EXPECT_EQ(viewPort().textFormat(), format);
    EXPECT_EQ(field().getTextFormat().color, 0xD23939u);
    EXPECT_EQ(field().getTextFormat().size, 20);
}

TEST_F(ScrollTextTest, PaddingGoesToTheTextWhileTheScrollersOwnStayZero) {
    scrollText->setPadding(8);
    EXPECT_EQ(scrollText->padding(), 8);
    EXPECT_EQ(scrollText->paddingTop(), 8);
    EXPECT_EQ(scrollText->paddingRight(), 8);
    EXPECT_EQ(scrollText->paddingBottom(), 8);
    EXPECT_EQ(scrollText->paddingLeft(), 8);
    // The qualified call reads the base class's own padding. If both layers held the 8, the text
    // would be inset by 16.
    EXPECT_EQ(scrollText->Scroller::paddingTop(), 0);
    EXPECT_EQ(scrollText->Scroller::paddingLeft(), 0);
    show();
    EXPECT_EQ(viewPort().paddingTop(), 8);
    EXPECT_EQ(viewPort().paddingLeft(), 8);
    EXPECT_EQ(field().x(), 8);
    EXPECT_EQ(field().y(), 8);
    // The view port fills the scroller's window; the field is 16 narrower.
    EXPECT_EQ(viewPort().actualWidth(), 200);
    // 200 - 8 - 8 = 184.
    EXPECT_EQ(field().width(), 184);
    EXPECT_EQ(viewPort().x(), 0);
}

TEST_F(ScrollTextTest, HidingHidesOnlyTheText) {
    show();
    ASSERT_TRUE(container().visible);
    scrollText->setVisible(false);
    // The control's own visible() reports what was set for the text, while the base class's flag,
    // read below, stays true.
    EXPECT_FALSE(scrollText->visible());
    frame();
    EXPECT_FALSE(container().visible);
    // The control itself, and so its skin, is still drawn.
    EXPECT_TRUE(scrollText->DisplayObject::visible());
    // With a visible area left, the control is still drawn, and the skin with it.
    EXPECT_TRUE(scrollText->hasVisibleArea());
    EXPECT_TRUE(skin->visible());
    EXPECT_EQ(skin->parent(), scrollText.get());
    scrollText->setVisible(true);
    frame();
    EXPECT_TRUE(container().visible);
}

TEST_F(ScrollTextTest, AlphaFadesSkinBarsAndTextOnce) {
    show();
    scrollText->setAlpha(0.5);
    frame();
    // The skin and bars take the control's alpha from it as their parent; so does the text.
    EXPECT_EQ(scrollText->DisplayObject::alpha(), 0.5);
    // The control's alpha already applies to the view port as its child. Set here too, it would
    // count twice: 0.5 x 0.5 = 0.25.
    EXPECT_EQ(viewPort().alpha(), 1);
    EXPECT_EQ(container().alpha, 0.5);

    scrollText->setAlpha(1.5);
    frame();
    // The control returns the value as it was set; the native container gets it limited to 1.
    EXPECT_EQ(scrollText->alpha(), 1.5);
    EXPECT_EQ(viewPort().alpha(), 1);
    EXPECT_EQ(container().alpha, 1);
}

TEST_F(ScrollTextTest, AFadedOutControlStillRendersAndFadesTheTextOut) {
    show();
    scrollText->setAlpha(0);
    frame();
    // A control skipped by the draw could not pass the zero on, and the native text would stay at
    // its last alpha.
    EXPECT_TRUE(scrollText->hasVisibleArea());
    EXPECT_EQ(container().alpha, 0);
}

TEST_F(ScrollTextTest, RemovingTheControlTakesTheTextOffTheNativeStage) {
    show();
    ASSERT_EQ(container().stage(), &rec.host);
    scrollText->removeFromParent();
    // No frame runs in between: the native text goes at the moment of removal, without waiting for
    // a draw.
    EXPECT_EQ(container().stage(), nullptr);
}

// The field already exists when the values change, so this covers an update and not the first
// setup.
TEST_F(ScrollTextTest, ASharpnessOrThicknessChangeReachesTheFieldAtTheNextValidation) {
    show();
    scrollText->setSharpness(-100);
    scrollText->setThickness(75);
    frame();
    EXPECT_EQ(field().sharpness(), -100);
    EXPECT_EQ(field().thickness(), 75);
}

TEST_F(ScrollTextTest, OneTriggeredPerActivatedLink) {
    scrollText->setIsHTML(true);
    scrollText->setText("<a href=\"event:first\">First</a><br><a href=\"event:second\">Second</a>");
    show();
    std::vector<std::string> got;
    auto record = engine::events::listen([&got](engine::events::Event* e, const platform::Value& data) {
        // The type, a mark for bubbling and the link's data form one string, so the comparison at
        // the end also shows that the events do not bubble and that no extra one arrived.
        got.push_back(std::string(e->type()) + (e->bubbles() ? " bubbling" : "") + ":" + data.toString());
    });
    scrollText->addEventListener(engine::events::Event::TRIGGERED, record);
    // Presses and releases at the centre of a character. The box is relative to the field, so the
    // offsets of the field and its container are added to get stage coordinates.
    auto tapChar = [this](int index) {
        const auto box = field().getCharBoundaries(index);
        // Inside a lambda this leaves the lambda alone; the test goes on and fails on the missing
        // entry as well.
        ASSERT_TRUE(box);
        const double x = container().x() + field().x() + box->x + box->width / 2;
        const double y = container().y() + field().y() + box->y + box->height / 2;
        rec.host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseDown, x, y));
        rec.host.push(platform::NativeEvent::mouse(platform::NativeEvent::Type::MouseUp, x, y));
    };
    // Indices count the displayed characters, not the markup: "First" takes 0 to 4, so 1 lies in
    // it and 8 lies beyond the break, inside "Second".
    tapChar(1);
    tapChar(8);
    EXPECT_EQ(got, (std::vector<std::string>{"triggered:first", "triggered:second"}));
}

}  // namespace
