// The native text input on the native display list: its border, its stage text's view port, the
// listener routing, freezing, and typing into it through the headless host.
#include "native/text/NativeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/geom/Rectangle.h"
#include "platform/support/EventQueueHost.h"
#include "platform/text/StageText.h"
#include "platform/text/TextField.h"

using native::text::NativeText;
using platform::NativeEvent;
using platform::display::Graphics;
using platform::geom::Rectangle;

namespace {

// A field whose font measures 30 pixels from ascent to descent, as in the worked example (real
// fonts measure fractions).
class Measured30 : public NativeText {
public:
    using NativeText::NativeText;

protected:
    // Fixes the one input that depends on installed fonts, so the heights derived from it can be
    // compared exactly.
    double getTotalFontHeight() override { return 30; }
};

struct NativeTextFixture : testing::Test {
    zavtest::EventQueueHost host{640, 480};

    // Builds a field 300 wide at (100, 200) with a border of 2, the basis of the numbers in the
    // tests below. It joins the stage last, after all setters, unless the test wants to add it
    // itself. Only realFont gives a field that measures its font.
    std::shared_ptr<NativeText> make(unsigned lines = 1, bool onStage = true, bool realFont = false) {
        auto t = realFont ? std::make_shared<NativeText>(lines) : std::make_shared<Measured30>(lines);
        t->setFontFamily("DejaVu Sans");
        t->setFontSize(24);
        t->setBorderThickness(2);
        t->setBorderColor(0xFFFFFF);
        t->setX(100);
        t->setY(200);
        t->setWidth(300);
        if (onStage) host.stageRoot().addChild(t);
        return t;
    }
    // Finds the border among the recorded drawing commands. The rectangle of -1 means that none
    // was drawn and equals no real border.
    static Rectangle borderOf(const NativeText& t) {
        for (const Graphics::Command& c : t.graphics().commands())
            if (c.kind == Graphics::Command::Kind::RoundRect) return Rectangle(c.a, c.b, c.c, c.d);
        return Rectangle(-1, -1, -1, -1);
    }
    // Injecting only queues the event; dispatchEvents delivers it. Coordinates are those of the
    // host's stage.
    void press(double x, double y) {
        host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, x, y));
        host.dispatchEvents();
    }
    // Text goes to whatever has the focus, so a test must press or focus the field first.
    void type(const std::string& text) {
        host.inject(NativeEvent::textInput(text));
        host.dispatchEvents();
    }
};

TEST_F(NativeTextFixture, TheWorkedExample) {
    auto t = make();
    EXPECT_EQ(t->height(), 38);  // 30 + 2 x 2 + 4
    // The view port starts inside the border, 100 + 2 and 200 + 2. Its height comes from the font
    // alone, 2 x 30 - 24 = 36, and not from the field's 38.
    EXPECT_EQ(t->stageText().viewPort(), Rectangle(102, 202, 295, 36));  // nearest(2 x 30 - 24)
    EXPECT_EQ(borderOf(*t), Rectangle(0, 0, 298, 38));
    EXPECT_EQ(t->stageText().stage(), &host);
}

TEST_F(NativeTextFixture, LinesDecideTheFieldKindAndTheHeights) {
    struct Case {
        unsigned lines;
        bool multiline;
        double height;
        double viewPortHeight;
    };
    // Heights are lines x 30 + 8 and view ports lines x 36: three lines give 98 and 108. Zero
    // lines leave just the border and gutter, 8, and count as a single-line field.
    for (const Case& c : {Case{1, false, 38, 36}, Case{3, true, 98, 108}, Case{0, false, 8, 0}}) {
        auto t = make(c.lines);
        EXPECT_EQ(t->multiline(), c.multiline) << c.lines;
        EXPECT_EQ(t->height(), c.height) << c.lines;
        EXPECT_EQ(t->stageText().viewPort().height, c.viewPortHeight) << c.lines;
        host.stageRoot().removeChild(t);
    }
}

TEST_F(NativeTextFixture, WidthIsWholePixelsHeightCannotBeSet) {
    auto t = make();
    // The fraction is cut off, not rounded: 250.9 becomes 250. The view port is 5 narrower at this
    // border thickness.
    t->setWidth(250.9);
    EXPECT_EQ(t->width(), 250);
    EXPECT_EQ(t->stageText().viewPort().width, 245);
    t->setWidth(-5);
    EXPECT_EQ(t->width(), 0);
    EXPECT_EQ(t->stageText().viewPort().width, 0);  // narrower than its border: no room, no error
    t->setWidth(NAN);
    EXPECT_EQ(t->width(), 0);
    // The height follows from lines, font and border, so the value set is ignored.
    t->setHeight(500);
    EXPECT_EQ(t->height(), 38);
}

TEST_F(NativeTextFixture, StageTextListenersGoToTheFieldOthersToTheSprite) {
    auto t = make();
    auto& st = t->stageText();
    int heard = 0;
    // The returned handle is what removeEventListener needs later to take off this very listener.
    const auto focusIn = t->addEventListener("focusIn", [&](platform::events::Event&) { ++heard; });
    const auto keyDown = t->addEventListener("keyDown", [&](platform::events::Event&) { ++heard; });
    t->addEventListener("addedToStage", [&](platform::events::Event&) { ++heard; });
    t->addEventListener("click", [&](platform::events::Event&) { ++heard; });
    EXPECT_TRUE(st.hasEventListener("focusIn"));
    EXPECT_TRUE(st.hasEventListener("keyDown"));
    EXPECT_FALSE(st.hasEventListener("click"));
    EXPECT_FALSE(st.hasEventListener("addedToStage"));
    // The qualified call asks the sprite's own listeners, bypassing the field's routing.
    EXPECT_TRUE(t->Sprite::hasEventListener("click"));
    EXPECT_FALSE(t->Sprite::hasEventListener("focusIn"));
    t->removeEventListener("keyDown", keyDown);
    EXPECT_FALSE(st.hasEventListener("keyDown"));
    t->removeEventListener("focusIn", focusIn);
    EXPECT_FALSE(st.hasEventListener("focusIn"));
    for (const char* type : {"change", "focusIn", "focusOut", "keyDown", "keyUp", "softKeyboardActivate",
                             "softKeyboardActivating", "softKeyboardDeactivate"})
        EXPECT_TRUE(NativeText::isEventTypeStageTextSpecific(type)) << type;
    EXPECT_FALSE(NativeText::isEventTypeStageTextSpecific("complete"));
}

TEST_F(NativeTextFixture, HidingHidesOnlyTheField) {
    auto t = make();
    // The setter reaches the stage text; the sprite's own visible flag stays true and the border
    // stays drawn.
    t->setVisible(false);
    EXPECT_FALSE(t->stageText().visible());
    EXPECT_TRUE(t->visible);
    EXPECT_EQ(borderOf(*t), Rectangle(0, 0, 298, 38));
}

TEST_F(NativeTextFixture, AFontChangeWaitsForTheNextRender) {
    // Needs the real font: the fixed measure of 30 would hide any change of family.
    auto t = make(1, true, true);
    const double height = t->height(), viewPortHeight = t->stageText().viewPort().height;
    EXPECT_GT(height, 30);  // one line of 24-pixel text, the border and the gutter
    t->setFontFamily("Noto Sans CJK SC");  // taller lines
    t->setFontWeight("bold");
    EXPECT_EQ(t->height(), height);
    EXPECT_EQ(t->stageText().viewPort().height, viewPortHeight);
    // The same x as before, so even an unchanged value must trigger the new measuring.
    t->setX(100);  // any redrawing setter measures again
    EXPECT_GT(t->height(), height);
    EXPECT_GT(t->stageText().viewPort().height, viewPortHeight);
}

// Off the stage nothing is laid out, hence the height of 0. Adding the field must then give the
// same numbers as setting it up on the stage.
TEST_F(NativeTextFixture, SettersOffTheStageTakeEffectWhenAdded) {
    auto t = make(1, false);
    EXPECT_EQ(t->height(), 0);
    EXPECT_EQ(t->stageText().stage(), nullptr);
    host.stageRoot().addChild(t);
    EXPECT_EQ(t->height(), 38);
    EXPECT_EQ(t->stageText().viewPort(), Rectangle(102, 202, 295, 36));
}

TEST_F(NativeTextFixture, FreezeShowsAPictureUnfreezeTheFieldASecondFreezeReplacesIt) {
    auto t = make();
    t->unfreeze();  // nothing frozen: nothing happens
    EXPECT_EQ(t->numChildren(), 0);
    EXPECT_TRUE(t->stageText().visible());
    t->freeze();
    ASSERT_TRUE(t->snapshot());
    // The picture sits in the field's own coordinates, inset by the border of 2, and is as wide as
    // the view port. The live text is hidden so that the two do not show together.
    EXPECT_EQ(t->snapshot()->x(), 2);
    EXPECT_EQ(t->snapshot()->y(), 2);
    EXPECT_EQ(t->snapshot()->width(), 295);
    EXPECT_FALSE(t->stageText().visible());
    // Freezing twice without unfreezing must leave one child, not two pictures on top of each
    // other.
    t->freeze();
    EXPECT_EQ(t->numChildren(), 1);
    t->unfreeze();
    EXPECT_EQ(t->numChildren(), 0);  // no stale picture over the live field
    EXPECT_TRUE(t->stageText().visible());
}

TEST_F(NativeTextFixture, ABorderThicknessOfZeroClearsTheBorder) {
    auto t = make();
    // Makes sure there was a border to clear, or the check after it would prove nothing.
    ASSERT_FALSE(t->graphics().empty());
    t->setBorderThickness(0);
    EXPECT_TRUE(t->graphics().empty());
    // Without a border the view port fills the field's whole width from its corner; the height of
    // 36 does not depend on the border.
    EXPECT_EQ(t->stageText().viewPort(), Rectangle(100, 200, 300, 36));
}

TEST_F(NativeTextFixture, TypedTextArrivesWithChange) {
    auto t = make();
    std::vector<std::string> heard;
    for (const char* type : {"change", "focusIn", "focusOut", "softKeyboardActivate", "softKeyboardDeactivate"})
        t->addEventListener(type, [&heard](platform::events::Event& e) { heard.push_back(e.type); });
    // (150, 215) lies in the view port, which spans 102 to 397 across and 202 to 238 down; (10,
    // 10) lies outside and takes the focus away. The three letters arrive as one input event and
    // so give one change. The order of the list is part of the check.
    press(150, 215);
    type("zav");
    EXPECT_EQ(t->text(), "zav");
    press(10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"focusIn", "softKeyboardActivate", "change", "focusOut",
                                               "softKeyboardDeactivate"}));
}

TEST_F(NativeTextFixture, ARemovedAndReaddedFieldAcceptsTypedTextAgain) {
    auto t = make();
    t->setText("first");
    t->assignFocus();
    EXPECT_TRUE(host.textInputActive());
    std::vector<std::string> heard;
    t->addEventListener("focusOut", [&heard](platform::events::Event& e) { heard.push_back(e.type); });
    // Removed while it has the focus: the field must report focusOut once and end the host's text
    // input, yet keep its text for the return.
    host.stageRoot().removeChild(t);
    EXPECT_EQ(heard, std::vector<std::string>{"focusOut"});
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(t->stageText().stage(), nullptr);
    EXPECT_EQ(host.stageRoot().numChildren(), 0);  // the field went with the sprite
    EXPECT_EQ(t->text(), "first");

    host.stageRoot().addChild(t);
    EXPECT_EQ(t->stageText().viewPort(), Rectangle(102, 202, 295, 36));
    // The press gives the focus back, which adding alone is not relied on to do. The expected
    // "first!" also needs the caret to land after the last letter.
    press(150, 215);
    type("!");
    EXPECT_EQ(t->text(), "first!");
}

// Masks may depend on the number of characters only. "WWW" and "iii" differ greatly in width, so
// equal pictures show that neither the letters nor their widths come through.
TEST_F(NativeTextFixture, ThePasswordFieldDrawsMasksNeverItsCharacters) {
    auto plain = make();
    plain->setText("WWW");
    host.updateNativeLayer();
    auto masked = make();
    masked->setDisplayAsPassword(true);
    masked->setText("WWW");
    auto other = make();
    other->setDisplayAsPassword(true);
    other->setText("iii");
    auto shot = [](platform::text::StageText& st) {
        // The size of the view port, so pixels match one to one.
        platform::display::BitmapData b(295, 36, true, 0);
        st.drawViewPortToBitmapData(&b);
        return b;
    };
    const auto a = shot(masked->stageText()), b = shot(other->stageText()), c = shot(plain->stageText());
    int same = 0, differ = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 295; ++x) {
            // Adds 1 for each matching pixel; all 295 x 36 = 10620 must match, while the plain
            // text must differ from its mask in more than 20.
            same += a.getPixel32(x, y) == b.getPixel32(x, y);
            differ += a.getPixel32(x, y) != c.getPixel32(x, y);
        }
    EXPECT_EQ(same, 295 * 36);
    EXPECT_GT(differ, 20);
}

TEST_F(NativeTextFixture, DisposedWithItsOwner) {
    // Held weakly, so the test itself does not keep the text field alive.
    std::weak_ptr<platform::text::TextField> field;
    {
        auto t = make();
        field = t->stageText().textField();
        // Drops the display list's hold; t is then released at the end of the block. If anything
        // else still owned the inner field, the weak pointer would not have expired.
        host.stageRoot().removeChild(t);
    }
    EXPECT_TRUE(field.expired());
}

}  // namespace
