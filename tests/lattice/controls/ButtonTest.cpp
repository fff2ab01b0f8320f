/*
 * Drives a Button with simulated pointer, key and frame input and checks its state, events, skins,
 * label and layout. The fixture's recorders append to the shared `events` list, and a "triggered"
 * entry also carries the state the button had when the event went out, so one string checks both
 * the event and the order of the state change. Recorders belong to one button object, so a test
 * that swaps the button and still wants events must record again. Property changes mark the button
 * invalid, and a later frame or validate() call applies them. The parameterized part at the end
 * checks measured sizes and child positions.
 */
#include "lattice/controls/Button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/controls/support/FakeLabel.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/ArgumentError.h"

namespace {

using engine::display::Quad;
using lattice::controls::Button;
using platform::Value;
using Type = platform::NativeEvent::Type;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A quad that counts its disposals.
class CountingQuad : public Quad {
public:
    using Quad::Quad;
    // A count rather than a flag, so that a second disposal would show up as 2.
    int disposals = 0;
    void dispose() override {
        ++disposals;
        Quad::dispose();
    }
};

// Opens the protected focus handlers to the tests.
class FocusableButton : public Button {
public:
    // Both handlers get a null event, so these tests work only while the handlers can do without
    // one.
    void focusIn() { focusInHandler(nullptr); }
    void focusOut() { focusOutHandler(nullptr); }
};

// Holds the button under test. The member may be replaced during a test, and label() and the state
// recorder then follow the new object, because they read `button` when they run.
struct ButtonFixture : zavtest::UiFixture {
    std::shared_ptr<FocusableButton> button = std::make_shared<FocusableButton>();

    ButtonFixture() {
        // With 100 by 40 fixed, (50, 20) is the middle of the button when it sits at the stage
        // origin, and (300, 200) is well outside it. The tests use these two points for "in" and
        // "out".
        button->setSize(100, 40);
        // The lambda reads the state during dispatch. If the event went out before the state was
        // reset, the entry would be "triggered:down" instead of "triggered:up".
        record(*button, engine::events::Event::TRIGGERED, [this] { return button->currentState(); });
        record(*button, lattice::events::LatticeEventType::LONG_PRESS);
    }
    // Needs a renderer to exist, since the pointer is dereferenced without a check. A renderer of
    // another class makes the reference cast throw std::bad_cast. The reference must not be kept
    // across a change of label factory, which replaces the renderer.
    zavtest::FakeLabel& label() { return dynamic_cast<zavtest::FakeLabel&>(*button->labelTextRenderer()); }
};

TEST_F(ButtonFixture, FirstValidationAddsSkinAtZeroThenIconThenLabel) {
    auto skin = std::make_shared<Quad>(10, 10);
    auto icon = std::make_shared<Quad>(16, 16);
    button->setDefaultSkin(skin);
    button->setDefaultIcon(icon);
    rec.stage->addChild(button);
    EXPECT_EQ(button->numChildren(), 0);   // nothing before the first validation
    EXPECT_EQ(button->currentState(), "up");
    frame();
    ASSERT_EQ(button->numChildren(), 3);
    EXPECT_EQ(button->getChildAt(0), skin);
    EXPECT_EQ(button->getChildAt(1), icon);
    // The renderer is held through a different base type than the child list uses, so it is cast
    // to DisplayObject before the two addresses are compared.
    EXPECT_EQ(button->getChildAt(2).get(), dynamic_cast<engine::display::DisplayObject*>(&label()));
    EXPECT_TRUE(label().styleNameList().contains("lattice-button-label"));
    EXPECT_DOUBLE_EQ(skin->width(), 100);   // stretched over the button
    EXPECT_DOUBLE_EQ(skin->height(), 40);
}

TEST_F(ButtonFixture, AStateOutsideStateNamesIsRefusedAndLeavesTheState) {
    show(button);
    try {
        button->setCurrentState("pressed");
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid state: pressed.");
    }
    EXPECT_EQ(button->currentState(), "up");
    // Setting the current state again is a no-op: nothing is invalidated. The next call shows the
    // contrast, where a real change marks "state".
    button->setCurrentState("up");
    EXPECT_FALSE(button->isInvalid());
    button->setCurrentState("hover");
    EXPECT_TRUE(button->isInvalid("state"));
}

TEST_F(ButtonFixture, TouchesPressAndTrigger) {
    show(button);
    down(50, 20);
    EXPECT_EQ(button->currentState(), "down");
    // The mouse reports id 0, so 0 is a valid press. Only -1 means that no pointer is held, and a
    // test for "not zero" would miss this press.
    EXPECT_EQ(button->touchPointID(), 0);
    up(50, 20);
    EXPECT_EQ(events, std::vector<std::string>{"triggered:up"});   // after the state went back to "up"

    events.clear();
    down(50, 20);
    move(300, 200);
    EXPECT_EQ(button->currentState(), "up");   // rolled out
    move(60, 20);
    EXPECT_EQ(button->currentState(), "down");   // and back in
    move(300, 200);
    up(300, 200);
    EXPECT_TRUE(events.empty());   // ended outside
    EXPECT_EQ(button->touchPointID(), -1);

    // This option changes only the state shown while the pointer is outside. Releasing out there
    // still does not trigger.
    button->keepDownStateOnRollOut = true;
    down(50, 20);
    move(300, 200);
    EXPECT_EQ(button->currentState(), "down");
    up(300, 200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(button->currentState(), "up");

    // No button is held here, so moving in gives "hover" rather than "down".
    move(50, 20);
    EXPECT_EQ(button->currentState(), "hover");
    move(300, 200);
    EXPECT_EQ(button->currentState(), "up");
}

TEST_F(ButtonFixture, DisablingAPressedButtonForgetsThePress) {
    show(button);
    down(50, 20);
    // Disabling must clear the touch id at once. If it stayed at 0, the release below could still
    // be matched to the press and trigger.
    button->setIsEnabled(false);
    EXPECT_EQ(button->currentState(), "disabled");
    EXPECT_FALSE(button->touchable());
    EXPECT_EQ(button->touchPointID(), -1);
    up(50, 20);
    EXPECT_TRUE(events.empty());
    button->setIsEnabled(true);
    EXPECT_EQ(button->currentState(), "up");
    EXPECT_TRUE(button->touchable());
    // Validates away the changes made above, so the check below sees only what setting the same
    // value again does.
    frame();
    button->setIsEnabled(true);
    EXPECT_FALSE(button->isInvalid());
}

TEST_F(ButtonFixture, RemovalFromTheStageWhilePressedReleasesWithoutTrigger) {
    show(button);
    down(50, 20);
    // The release happens during the removal itself, with no frame in between. A button added
    // again later therefore does not start out pressed.
    button->removeFromParent();
    EXPECT_EQ(button->currentState(), "up");
    EXPECT_EQ(button->touchPointID(), -1);
    up(50, 20);
    EXPECT_TRUE(events.empty());
}

// Long press, with the two rows that the unmended rules get wrong: a disabled button kept timing
// its long press, and a tap after a long press with long press turned off never triggered.
TEST_F(ButtonFixture, LongPress) {
    struct Case {
        const char* what;
        // The fixture comes in as an argument, so the table's lambdas need no captures and act on
        // whichever button is current.
        std::function<void(ButtonFixture&)> run;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"held 0.5 s, released inside",
         [](ButtonFixture& f) {
             // 300 + 200 reaches the 0.5 s limit and reports the long press. The extra 100 shows
             // that it is not reported again while held, and the release shows that a long press
             // uses up the trigger.
             f.down(50, 20);
             f.frame(300);
             f.frame(200);
             f.frame(100);
             f.up(50, 20);
         },
         {"longPress"}},
        {"released before 0.5 s",
         [](ButtonFixture& f) {
             // 400 is short of the limit, so the release triggers. The 500 that follows would
             // complete the time if the release had not stopped the timing.
             f.down(50, 20);
             f.frame(400);
             f.up(50, 20);
             f.frame(500);
         },
         {"triggered:up"}},
        {"turned off while timed",
         [](ButtonFixture& f) {
             // The option is turned off in mid-press. The 600 that follows must not report a long
             // press, and the press itself survives, so the release triggers as usual.
             f.down(50, 20);
             f.button->setIsLongPressEnabled(false);
             f.frame(600);
             f.up(50, 20);
         },
         {"triggered:up"}},
        {"mended: disabled while timed",
         [](ButtonFixture& f) {
             f.down(50, 20);
             f.button->setIsEnabled(false);
             f.frame(600);
             f.frame(600);
         },
         {}},
        {"mended: a tap after a long press and long press turned off",
         [](ButtonFixture& f) {
             // The first release is used up by the long press. That must not carry over to the
             // next tap, even though long press is off by then.
             f.down(50, 20);
             f.frame(600);
             f.up(50, 20);
             f.button->setIsLongPressEnabled(false);
             f.tap(50, 20);
         },
         {"longPress", "triggered:up"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new button, so timing and press state cannot leak from one row
        // to the next. The recorders have to be attached again, as the earlier ones listen to the
        // old object.
        button = std::make_shared<FocusableButton>();
        button->setSize(100, 40);
        button->setIsLongPressEnabled(true);
        events.clear();
        record(*button, engine::events::Event::TRIGGERED, [this] { return button->currentState(); });
        record(*button, lattice::events::LatticeEventType::LONG_PRESS);
        show(button);
        c.run(*this);
        EXPECT_EQ(events, c.expected) << c.what;
        // Takes the finished button off the stage, or it would still be there, at the same place,
        // while the next case runs.
        button->removeFromParent(true);
    }
}

TEST_F(ButtonFixture, SpaceAndEscapeWhileFocused) {
    show(button);
    key(Type::KeyDown, 32);
    EXPECT_EQ(button->currentState(), "up");   // not focused: the keys go elsewhere
    button->focusIn();
    key(Type::KeyDown, 32);
    EXPECT_EQ(button->currentState(), "down");
    // A key hold is kept in the same field as a touch id, under a reserved value. That is why a
    // pointer cannot start a second press while Space is down.
    EXPECT_EQ(button->touchPointID(), Button::KEY_HOLD_ID);
    down(50, 20);   // touches are ignored while the key holds the button
    up(50, 20);
    EXPECT_TRUE(events.empty());
    key(Type::KeyUp, 32);
    EXPECT_EQ(events, std::vector<std::string>{"triggered:up"});

    events.clear();
    key(Type::KeyDown, 32);
    key(Type::KeyDown, 27);   // Escape releases the hold
    EXPECT_EQ(button->currentState(), "up");
    // The hold is already gone, so the Space release has nothing to complete and must not trigger.
    key(Type::KeyUp, 32);
    EXPECT_TRUE(events.empty());

    // Mended: a focused disabled button is neither pressed nor triggered by Space, and disabling
    // releases a Space hold.
    key(Type::KeyDown, 32);
    button->setIsEnabled(false);
    key(Type::KeyUp, 32);
    // Tests a fresh press on the disabled button, whereas the lines above test a hold that was in
    // progress when it was disabled. Both releases must stay silent.
    key(Type::KeyDown, 32);
    EXPECT_EQ(button->currentState(), "disabled");
    key(Type::KeyUp, 32);
    EXPECT_TRUE(events.empty());

    // Enabled first, so that the key press below can be ignored only because focus is gone and not
    // because the button is disabled.
    button->setIsEnabled(true);
    button->focusOut();
    key(Type::KeyDown, 32);
    EXPECT_EQ(button->currentState(), "up");
}

TEST_F(ButtonFixture, SkinsSwapAtIndexZeroAndAreNeverDisposed) {
    auto up = std::make_shared<CountingQuad>(10, 10);
    auto pressed = std::make_shared<CountingQuad>(10, 10);
    button->setDefaultSkin(up);
    EXPECT_EQ(button->upSkin(), nullptr);   // the per-state getters never fall back
    show(button);
    down(50, 20);
    EXPECT_EQ(button->getChildAt(0), up);   // only the default: no swap
    // `this->` is required: the local skin named `up` hides the fixture's up() method.
    this->up(50, 20);
    button->setDownSkin(pressed);
    frame();
    down(50, 20);
    EXPECT_EQ(button->getChildAt(0), pressed);
    // The skin that was swapped out is detached but not disposed, since the same object is put
    // back when the press ends.
    EXPECT_EQ(up->parent(), nullptr);
    this->up(50, 20);
    EXPECT_EQ(button->getChildAt(0), up);
    EXPECT_EQ(button->currentSkin(), up);
    button->removeFromParent(true);
    EXPECT_EQ(up->disposals, 1);   // shown when the button went: disposed with it
    // A skin that is off the button when the button is disposed is left alone, so disposing it
    // stays with whoever supplied it.
    EXPECT_EQ(pressed->disposals, 0);
}

TEST_F(ButtonFixture, AnEmptyLabelIsHiddenAndLeftOutOfMeasurement) {
    // The fixture's button has a fixed size, which would hide the measurement. This one has none,
    // so its width comes from its content.
    button = std::make_shared<FocusableButton>();
    show(button);
    EXPECT_FALSE(label().visible());
    EXPECT_EQ(button->actualWidth(), 0);
    button->setLabel("");
    frame();
    EXPECT_FALSE(label().visible());
    button->setLabel("abc");
    frame();
    EXPECT_TRUE(label().visible());
    EXPECT_EQ(label().text(), "abc");
    // The fake label counts 10 points a character, so "abc" gives 30.
    EXPECT_DOUBLE_EQ(button->actualWidth(), 30);
    // Null and "" both hide the label, but null is kept as null and can be read back as such.
    button->setLabel(nullptr);
    frame();
    EXPECT_FALSE(label().visible());
    EXPECT_EQ(button->label(), nullptr);
}

TEST_F(ButtonFixture, LabelProperties) {
    // Created on read, stored, and a change through it invalidates "styles".
    auto defaults = button->defaultLabelProperties();
    // A second read must return the same proxy, or values set through the first one would be lost.
    EXPECT_EQ(button->defaultLabelProperties(), defaults);
    defaults->setProperty("color", "white");
    // A plain object is copied: later changes to it do nothing.
    auto plain = Value::newObject({{"color", "red"}, {"fontSize", 30}});
    button->setDownLabelProperties(plain);
    plain.set("color", "blue");
    show(button);
    // The defaults name only the color, so 12 is the label's own size. The "down" values do not
    // apply yet.
    EXPECT_EQ(label().fontSize, 12);
    EXPECT_EQ(label().color.toString(), "white");
    down(50, 20);
    EXPECT_EQ(label().color.toString(), "red");
    EXPECT_EQ(label().fontSize, 30);
    defaults->setProperty("color", "black");
    EXPECT_TRUE(button->isInvalid("styles"));
    up(50, 20);
    EXPECT_EQ(label().color.toString(), "black");
    // Applying a set writes just the names it holds. The defaults put the color back to black but
    // say nothing about the size, so 30 stays. A state that must undo a value has to name it too.
    EXPECT_EQ(label().fontSize, 30);   // set only by "down": kept after the release

    // Reading the "up" proxy stores an empty one: "up" applies no defaults from then on.
    move(300, 200);   // the pointer leaves: "up" (it hovered after the release)
    ASSERT_EQ(button->currentState(), "up");
    button->upLabelProperties();
    // Set directly on the label as a marker: if the defaults were still applied in "up", it would
    // turn black again.
    label().color = "none";
    button->invalidate("styles");
    frame();
    EXPECT_EQ(label().color.toString(), "none");

    // A name the label does not have is an error naming its class.
    button->upLabelProperties()->setProperty("colour", 1);
    try {
        // Called directly instead of through frame(), so the error surfaces inside this try block.
        button->validate();
        FAIL() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "Cannot create property colour on zavtest::FakeLabel.");
    }
}

TEST_F(ButtonFixture, ANewLabelFactoryReplacesAndDisposesTheRenderer) {
    show(button);
    // The counter is static and shared by all tests in the process, so only the difference counts.
    const int before = zavtest::FakeLabel::disposals;
    // Holding the old renderer keeps its address in use. Otherwise the new one could be allocated
    // at the same address and the inequality check would mean nothing.
    auto first = button->labelTextRenderer();
    button->setLabelFactory([] { return std::make_shared<zavtest::FakeLabel>(); });
    frame();
    EXPECT_NE(button->labelTextRenderer(), first);
    EXPECT_EQ(zavtest::FakeLabel::disposals, before + 1);
}

// --- measurement and placement

struct Layout {
    // Also becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    std::string label;   // 10 points a character, 20 high
    double iconSize;     // 0: no icon
    double skinWidth, skinHeight;   // 0: no skin
    std::string iconPosition;
    // An infinite gap pushes icon and label to opposite edges, and measuring then uses minGap: 16
    // + 6 + 50 = 72. At a fixed width of 200 the icon sits at 0 and the label at 200 - 50 = 150.
    double gap, minGap, padding;
    double width;   // NaN: measured
    std::string horizontalAlign;
    double expectedWidth, expectedHeight;
    double labelX, labelY, iconX, iconY;   // NaN: not checked
};

// Marks "not given" in the table. NaN is unequal even to itself, so the test must ask std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class ButtonLayout : public zavtest::UiFixture, public testing::WithParamInterface<Layout> {};

TEST_P(ButtonLayout, MeasuresAndPlaces) {
    const Layout& c = GetParam();
    auto button = std::make_shared<Button>();
    if (!c.label.empty()) button->setLabel(c.label);
    // Created even for rows without an icon, so the pointer can be used further down. The size of
    // 1 only avoids an empty quad, and such an icon is not given to the button.
    auto icon = std::make_shared<Quad>(c.iconSize > 0 ? c.iconSize : 1, c.iconSize > 0 ? c.iconSize : 1);
    if (c.iconSize > 0) button->setDefaultIcon(icon);
    if (c.skinWidth > 0) button->setDefaultSkin(std::make_shared<Quad>(c.skinWidth, c.skinHeight));
    button->setIconPosition(c.iconPosition);
    button->setGap(c.gap);
    button->setMinGap(c.minGap);
    button->setPadding(c.padding);
    button->setHorizontalAlign(c.horizontalAlign);
    if (!std::isnan(c.width)) button->setWidth(c.width);
    show(button);
    // In "SkinIsAFloor" the label and padding need 50 + 20 = 70 by 20 + 20 = 40, against a skin of
    // 80 by 30. The larger value wins on each axis, giving 80 by 40, and the label is centred at
    // (80 - 50) / 2 = 15.
    EXPECT_DOUBLE_EQ(button->actualWidth(), c.expectedWidth);
    EXPECT_DOUBLE_EQ(button->actualHeight(), c.expectedHeight);
    auto* label = dynamic_cast<engine::display::DisplayObject*>(button->labelTextRenderer().get());
    if (!std::isnan(c.labelX)) {
        EXPECT_DOUBLE_EQ(label->x(), c.labelX) << "label x";
    }
    if (!std::isnan(c.labelY)) {
        EXPECT_DOUBLE_EQ(label->y(), c.labelY) << "label y";
    }
    if (!std::isnan(c.iconX)) {
        EXPECT_DOUBLE_EQ(icon->x(), c.iconX) << "icon x";
    }
    if (!std::isnan(c.iconY)) {
        EXPECT_DOUBLE_EQ(icon->y(), c.iconY) << "icon y";
    }
}

// "abcde" is 50 by 20 and the icon 16 by 16. "Left" needs 16 + 4 + 50 = 70 and centres the icon at
// (20 - 16) / 2 = 2. "Top" adds up the heights, 16 + 4 + 20 = 40. "Manual" leaves icon and gap
// out. With a width of 100, the block of 70 starts at 15. An unknown position still measures 70,
// but label and icon are each centred alone, at 10 and 27, and so overlap. "Empty" measures 0 in
// spite of its padding.
INSTANTIATE_TEST_SUITE_P(
    Button, ButtonLayout,
    testing::Values(
        Layout{"Empty", "", 0, 0, 0, "left", 0, 0, 10, NaN, "center", 0, 0, NaN, NaN, NaN, NaN},
        Layout{"SkinOnly", "", 0, 80, 30, "left", 0, 0, 0, NaN, "center", 80, 30, NaN, NaN, NaN, NaN},
        Layout{"SkinIsAFloor", "abcde", 0, 80, 30, "left", 0, 0, 10, NaN, "center", 80, 40, 15, 10, NaN, NaN},
        Layout{"Left", "abcde", 16, 0, 0, "left", 4, 0, 0, NaN, "center", 70, 20, 20, 0, 0, 2},
        Layout{"Top", "abcde", 16, 0, 0, "top", 4, 0, 0, NaN, "center", 50, 40, 0, 20, 17, 0},
        Layout{"Manual", "abcde", 16, 0, 0, "manual", 4, 0, 0, NaN, "center", 50, 20, 0, 0, 0, 0},
        Layout{"InfiniteGapMeasuresWithMinGap", "abcde", 16, 0, 0, "left", Infinity, 6, 0, NaN, "center", 72, 20, 22,
               0, 0, 2},
        Layout{"InfiniteGapPushesApart", "abcde", 16, 0, 0, "left", Infinity, 6, 0, 200, "center", 200, 20, 150, 0, 0,
               2},
        Layout{"LeftCentredBlock", "abcde", 16, 0, 0, "left", 4, 0, 0, 100, "center", 100, 20, 35, 0, 15, 2},
        Layout{"RightWithLeftAlign", "abcde", 16, 0, 0, "right", 4, 0, 0, 100, "left", 100, 20, 0, 0, 54, 2},
        Layout{"LeftBaselineSitsOnTheBaseline", "abcde", 16, 0, 0, "leftBaseline", 4, 0, 0, NaN, "center", 70, 20, 20,
               0, 0, 0},
        Layout{"UnknownPositionMeasuresLikeASide", "abcde", 16, 0, 0, "middle", 4, 0, 0, NaN, "center", 70, 20, 10, 0,
               27, 0}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// The text wants 100 points, but the fixed width leaves the label 40 - 5 - 5 = 30. The height is
// still measured, as 20 + 5 + 5 = 30.
TEST_F(ButtonFixture, AnExplicitWidthMeasuresOnlyTheHeightAndLimitsTheLabel) {
    button = std::make_shared<FocusableButton>();
    button->setWidth(40);
    button->setPadding(5);
    button->setLabel("abcdefghij");
    show(button);
    EXPECT_DOUBLE_EQ(button->actualWidth(), 40);
    EXPECT_DOUBLE_EQ(button->actualHeight(), 30);
    EXPECT_DOUBLE_EQ(label().maxWidth(), 30);
}

}  // namespace
