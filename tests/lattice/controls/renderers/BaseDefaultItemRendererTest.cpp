/*
 * Runs an item renderer through commits, clock steps and touches, and checks what it shows,
 * selects and triggers. A test gives an item to commit(), which validates the renderer on the
 * stage, and then reads its label, icon, accessory or state. The fixtures build on one another:
 * RendererFixture brings the owner and the renderer, DownDelay adds a skinned row with a trigger
 * count and a log of states, and AccessoryTouch puts a button at that row's right edge. The delay
 * tests move time with wait(), so a press has to be followed by enough 10 ms steps before its
 * state is read.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/controls/Button.h"
#include "lattice/controls/ImageLoader.h"
#include "lattice/controls/renderers/support/RendererFixture.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/Value.h"

namespace renderertest {
namespace {

using engine::display::Quad;
using lattice::controls::ImageLoader;
using lattice::events::LatticeEventType;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An empty list is allowed and gives an item without fields.
Value object(std::initializer_list<std::pair<std::string, Value>> members) { return Value::newObject(members); }

// --- label

struct LabelCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits or underscores.
    const char* name;
    Value item;
    std::string expected;
};

// Uses WithParamInterface and not TestWithParam, because RendererFixture already brings in
// testing::Test and a second copy of that base would be ambiguous.
class LabelOfItem : public RendererFixture, public testing::WithParamInterface<LabelCase> {};

TEST_P(LabelOfItem, ShowsTheItemsText) {
    commit(GetParam().item);
    EXPECT_EQ(label(), GetParam().expected);
    // Asks the renderer directly as well, so the conversion and the committed label are held to
    // the same text.
    EXPECT_EQ(renderer->itemToLabel(GetParam().item), GetParam().expected);
}

// The number 0 gives an empty label and not "0", while 12 gives "12". A missing field and a null
// field differ: without "label" the object's own text is shown, with a null "label" nothing is.
INSTANTIATE_TEST_SUITE_P(
    Items, LabelOfItem,
    testing::Values(LabelCase{"Text", Value("Sword"), "Sword"}, LabelCase{"Zero", Value(0), ""},
                    LabelCase{"False", Value(false), ""}, LabelCase{"NaN", Value(NaN), ""},
                    LabelCase{"Null", Value(nullptr), ""}, LabelCase{"Undefined", Value(), ""},
                    LabelCase{"Twelve", Value(12), "12"},
                    LabelCase{"ObjectWithoutField", object({{"name", "x"}}), "[object Object]"},
                    LabelCase{"ObjectWithField", object({{"label", "Row 3"}}), "Row 3"},
                    LabelCase{"FieldHoldingANumber", object({{"label", 7.5}}), "7.5"},
                    LabelCase{"FieldHoldingNull", object({{"label", nullptr}}), ""}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(RendererFixture, LabelFunctionWinsOverTheField) {
    renderer->setLabelField("title");
    // The field alone would give "Hero"; the prefix shows that the function made the text.
    renderer->setLabelFunction([](const Value& item) { return Value("fn:" + item["title"].toString()); });
    commit(object({{"title", "Hero"}}));
    EXPECT_EQ(label(), "fn:Hero");
}

// --- icon, loaders and labels

TEST_F(RendererFixture, IconSourceComesBeforeIconAndANullSourceStillGivesALoader) {
    auto quad = std::make_shared<Quad>(10, 10);
    // Both fields are present. A null iconSource still counts as a source, so a loader with a null
    // source is made and the quad never gets a parent.
    commit(object({{"iconSource", nullptr}, {"icon", ref(quad)}}));
    ASSERT_TRUE(renderer->iconLoader());
    EXPECT_EQ(renderer->currentIcon(), renderer->iconLoader());
    EXPECT_TRUE(renderer->iconIsFromItem());
    EXPECT_TRUE(renderer->iconLoader()->source().isNull());
    EXPECT_EQ(quad->parent(), nullptr);

    commit(object({{"icon", ref(quad)}}));   // no source now: the display object of the item
    EXPECT_FALSE(renderer->iconLoader());
    EXPECT_EQ(renderer->currentIcon(), quad);
    EXPECT_EQ(quad->parent(), renderer.get());
}

TEST_F(RendererFixture, LoaderIsReusedAndALabelInBetweenReplacesIt) {
    commit(object({{"iconSource", "a.png"}}));
    // This copy keeps the first loader alive after the renderer has dropped it. Its parent can
    // then still be read, and a later loader cannot reuse its address and pass for the same one.
    const std::shared_ptr<ImageLoader> first = renderer->iconLoader();
    ASSERT_TRUE(first);
    commit(object({{"iconSource", "b.png"}}));
    EXPECT_EQ(renderer->iconLoader(), first);
    EXPECT_EQ(first->source().toString(), "b.png");

    commit(object({{"iconLabel", 42}}));
    EXPECT_FALSE(renderer->iconLoader());
    EXPECT_EQ(first->parent(), nullptr);
    ASSERT_TRUE(renderer->iconLabel());
    EXPECT_EQ(renderer->iconLabel()->text(), "42");
    // The icon label is handed out as a text renderer interface; the cast across to the control
    // gives access to its style names.
    auto* labelControl = dynamic_cast<lattice::core::LatticeControl*>(renderer->iconLabel().get());
    ASSERT_NE(labelControl, nullptr);
    EXPECT_TRUE(labelControl->styleNameList().contains("lattice-item-renderer-icon-label"));
    // The label object has several bases, and pointers to different bases of one object may
    // differ. Both sides are therefore compared as DisplayObject pointers.
    EXPECT_EQ(renderer->currentIcon().get(), static_cast<engine::display::DisplayObject*>(labelControl));

    commit(object({{"iconSource", "c.png"}}));
    ASSERT_TRUE(renderer->iconLoader());
    EXPECT_NE(renderer->iconLoader(), first);
    EXPECT_FALSE(renderer->iconLabel());
}

TEST_F(RendererFixture, IconLabelPropertiesReachTheIconLabel) {
    // Set before any icon label exists: the value is kept and applied to the label that the commit
    // makes.
    renderer->iconLabelProperties()->setProperty("fontSize", 30);
    commit(object({{"iconLabel", "7"}}));
    auto* label = dynamic_cast<zavtest::FakeLabel*>(renderer->iconLabel().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, 30);
    // A change after the label exists marks the styles invalid, and the label has the new size
    // once validate() has run.
    renderer->iconLabelProperties()->setProperty("fontSize", 18);
    EXPECT_TRUE(renderer->isInvalid("styles"));
    renderer->validate();
    EXPECT_EQ(label->fontSize, 18);
}

struct SelectableCase {
    const char* name;
    Value item;
    bool selectable;
};

// Checks the item's answer on its own and then its effect on isToggle().
class SelectableField : public RendererFixture, public testing::WithParamInterface<SelectableCase> {};

TEST_P(SelectableField, OnlyTheBooleanTrueOrNoFieldIsSelectable) {
    EXPECT_EQ(renderer->itemToSelectable(GetParam().item), GetParam().selectable);
    // The direct call above reads the field without this flag. The flag is for the commit below,
    // where an item that is not selectable makes isToggle() false although it was set to true.
    renderer->setItemHasSelectable(true);
    renderer->setIsToggle(true);
    commit(GetParam().item);
    EXPECT_EQ(renderer->isToggle(), GetParam().selectable);
}

// Nothing is converted to a boolean: the number 1 and the text "true" are refused. A missing field
// counts as selectable, but a field that is present and null does not.
INSTANTIATE_TEST_SUITE_P(
    Items, SelectableField,
    testing::Values(SelectableCase{"BooleanTrue", object({{"selectable", true}}), true},
                    SelectableCase{"MissingField", object({{"label", "a"}}), true},
                    SelectableCase{"NumberOne", object({{"selectable", 1}}), false},
                    SelectableCase{"TextTrue", object({{"selectable", "true"}}), false},
                    SelectableCase{"BooleanFalse", object({{"selectable", false}}), false},
                    SelectableCase{"NullField", object({{"selectable", nullptr}}), false}),
    [](const testing::TestParamInfo<SelectableCase>& info) { return std::string(info.param.name); });

TEST_F(RendererFixture, SelectableFunctionAcceptsOnlyTheBooleanTrue) {
    renderer->setSelectableFunction([](const Value& item) { return item["flag"]; });
    EXPECT_TRUE(renderer->itemToSelectable(object({{"flag", true}})));
    EXPECT_FALSE(renderer->itemToSelectable(object({{"flag", 1}})));
    // With a function, an item without the flag is not selectable, unlike an item without the
    // field when no function is set.
    EXPECT_FALSE(renderer->itemToSelectable(object({})));
}

TEST_F(RendererFixture, ANewFactoryRemovesTheItemsIconAtOnce) {
    auto quad = std::make_shared<Quad>(10, 10);
    commit(object({{"icon", ref(quad)}}));
    ASSERT_EQ(quad->parent(), renderer.get());

    const BaseDefaultItemRenderer::LoaderFactory same = renderer->iconLoaderFactory();
    // Setting the factory that is already in place must do nothing; otherwise the icon would leave
    // the renderer for no reason.
    renderer->setIconLoaderFactory(same);
    EXPECT_FALSE(renderer->isInvalid("data"));
    EXPECT_EQ(quad->parent(), renderer.get());

    // A new lambda counts as a different factory. The icon comes off inside the setter, before any
    // validation, and the data flag makes the next validate() read the item again.
    renderer->setIconLoaderFactory([] { return std::make_shared<ImageLoader>(); });
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_EQ(renderer->currentIcon(), nullptr);
    EXPECT_FALSE(renderer->iconIsFromItem());
    EXPECT_TRUE(renderer->isInvalid("data"));

    renderer->validate();   // the next commit takes the icon again
    EXPECT_EQ(quad->parent(), renderer.get());

    // Kept in a variable so that the very same factory can be set twice: the first call removes
    // the icon, the second leaves the data valid.
    BaseDefaultItemRenderer::LabelFactory labels = [] { return std::make_shared<zavtest::FakeLabel>(); };
    renderer->setIconLabelFactory(labels);
    EXPECT_EQ(quad->parent(), nullptr);
    renderer->validate();
    renderer->setIconLabelFactory(labels);
    EXPECT_FALSE(renderer->isInvalid("data"));
}

TEST_F(RendererFixture, FieldSetterChangesOnlyOnANewValue) {
    // Validates first, so that an invalid data flag seen below can come only from the setters.
    commit(object({}));
    renderer->setSkinSourceField("skinSource");
    EXPECT_FALSE(renderer->isInvalid("data"));
    renderer->setSkinSourceField("background");
    EXPECT_TRUE(renderer->isInvalid("data"));
}

TEST_F(RendererFixture, LoadersDelayTheirTexturesWhileTheOwnerScrolls) {
    commit(object({{"iconSource", "a.png"}, {"accessorySource", "b.png"}}));
    ImageLoader& icon = *renderer->iconLoader();
    ImageLoader& accessory = *renderer->accessoryLoader();
    // Reaches the renderer through the scroll listeners that TestRenderer::setOwner() put on the
    // owner.
    owner->dispatchEventWith(LatticeEventType::SCROLL_START);
    EXPECT_FALSE(icon.delayTextureCreation());   // not asked to

    renderer->setDelayTextureCreationOnScroll(true);
    owner->dispatchEventWith(LatticeEventType::SCROLL_START);
    EXPECT_TRUE(icon.delayTextureCreation());
    EXPECT_TRUE(accessory.delayTextureCreation());
    owner->dispatchEventWith(LatticeEventType::SCROLL_COMPLETE);
    EXPECT_FALSE(icon.delayTextureCreation());
    EXPECT_FALSE(accessory.delayTextureCreation());
}

// --- commit without an item or owner, enabled state, disposal

TEST_F(RendererFixture, WithoutOwnerOrWithAFalseItemTheContentFromTheItemGoes) {
    for (const Value& empty : {Value(0), Value(""), Value(false)}) {
        auto icon = std::make_shared<Quad>(10, 10);
        auto accessory = std::make_shared<Quad>(8, 8);
        // Each round starts from a full item, so there is a label, an icon and an accessory for
        // the empty item to clear.
        commit(object({{"label", "Row"}, {"icon", ref(icon)}, {"accessory", ref(accessory)}}));
        ASSERT_EQ(label(), "Row");
        commit(empty);
        EXPECT_EQ(label(), "") << empty.toString();
        EXPECT_EQ(icon->parent(), nullptr);
        EXPECT_EQ(accessory->parent(), nullptr);
        EXPECT_EQ(renderer->accessory(), nullptr);
        EXPECT_FALSE(renderer->iconIsFromItem());
    }

    auto icon = std::make_shared<Quad>(10, 10);
    commit(object({{"label", "Row"}, {"icon", ref(icon)}}));
    renderer->setOwner(nullptr);
    // The item is a full one, yet nothing of it is shown: without an owner the commit clears the
    // content whatever the item holds.
    commit(object({{"label", "Other"}, {"icon", ref(icon)}}));
    EXPECT_EQ(label(), "");
    EXPECT_EQ(icon->parent(), nullptr);
}

TEST_F(RendererFixture, FirstCommitWithoutIsEnabledDisables) {
    // The fixture's own renderer cannot serve here, since the fixture has already called
    // setIsEnabled(true) on it.
    auto fresh = std::make_shared<TestRenderer>();
    fresh->setOwner(owner.get());
    // Reads as enabled until the first commit, which turns it off because setIsEnabled() was never
    // called.
    EXPECT_TRUE(fresh->isEnabled());
    fresh->setData(object({{"label", "a"}}));
    rec.stage->addChild(fresh);
    fresh->validate();
    EXPECT_FALSE(fresh->isEnabled());
    EXPECT_EQ(fresh->currentState(), "disabled");
    EXPECT_FALSE(fresh->touchable());

    fresh->setIsEnabled(true);
    fresh->validate();
    EXPECT_TRUE(fresh->isEnabled());
    EXPECT_EQ(fresh->currentState(), "up");
    // The stage can hold this renderer longer than the fixture holds its owner, since the owner is
    // a member and the stage belongs to the base fixture. Letting go here keeps the renderer's
    // destructor from reaching for a destroyed owner.
    fresh->setOwner(nullptr);
}

TEST_F(RendererFixture, ItemDecidesEnabledOnlyWhenTheRendererIsEnabled) {
    renderer->setItemHasEnabled(true);
    commit(object({{"enabled", false}}));
    EXPECT_FALSE(renderer->isEnabled());
    // The item's earlier false did not overwrite the renderer's own setting, so an enabled item
    // brings it back. Once the renderer itself is disabled, enabled: true in the item no longer
    // helps.
    commit(object({{"enabled", true}}));
    EXPECT_TRUE(renderer->isEnabled());
    renderer->setIsEnabled(false);
    commit(object({{"enabled", true}, {"label", "b"}}));
    EXPECT_FALSE(renderer->isEnabled());
}

TEST_F(RendererFixture, DisposalLeavesTheItemsIconUndisposedAndDisposesOwnLoaders) {
    // The item owns its icon and accessory and may show them again, so disposal has to detach them
    // and leave both counts at 0.
    auto icon = std::make_shared<CountingQuad>(10, 10);
    auto accessory = std::make_shared<CountingQuad>(8, 8);
    commit(object({{"icon", ref(icon)}, {"accessory", ref(accessory)}}));
    ASSERT_EQ(icon->parent(), renderer.get());
    renderer->setOwner(nullptr);
    renderer->removeFromParent();
    renderer->dispose();
    EXPECT_EQ(icon->parent(), nullptr);
    EXPECT_EQ(icon->disposals, 0);
    EXPECT_EQ(accessory->parent(), nullptr);
    EXPECT_EQ(accessory->disposals, 0);
}

// --- the "down" delay and touches

class DownDelay : public RendererFixture {
public:
    // Holds a state once per change, as seen after each frame of watch(). A state that comes and
    // goes outside watch() is not in it.
    std::vector<std::string> states;
    int triggers = 0;
    // Kept as a member because the destructor must remove this same listener.
    engine::events::Listener onTriggered = engine::events::listen([this] { ++triggers; });

    DownDelay() {
        renderer->setSize(100, 40);
        // Covers the whole 100 x 40 row, so the touches at (50, 20) land on the renderer.
        renderer->setDefaultSkin(std::make_shared<Quad>(100, 40));
        commit(object({{"label", "Row"}}));
        renderer->addEventListener(engine::events::Event::TRIGGERED, onTriggered);
    }
    // The listener captures this fixture, so it goes before the fixture does.
    ~DownDelay() override { renderer->removeEventListener(engine::events::Event::TRIGGERED, onTriggered); }
    // Frames of 10 ms, noting each new state.
    void watch(double ms) {
        // Rounds up to whole frames: 80 ms gives 8 frames, 85 ms would give 9.
        for (double passed = 0; passed < ms; passed += 10) {
            wait(10);
            if (states.empty() || states.back() != renderer->currentState()) states.push_back(renderer->currentState());
        }
    }
    bool showedDown() const { return std::find(states.begin(), states.end(), "down") != states.end(); }
};

TEST_F(DownDelay, AHeldPressShowsDownAfterTheDelay) {
    down(50, 20);
    // The delay is 250 ms: after 200 ms the press is still pending, and 60 ms more make 260 and
    // pass it.
    watch(200);
    EXPECT_EQ(renderer->currentState(), "up");
    watch(60);
    EXPECT_EQ(renderer->currentState(), "down");
    up(50, 20);
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(renderer->isSelected());
}

TEST_F(DownDelay, AQuickTapTriggersWithoutShowingDown) {
    down(50, 20);
    watch(80);
    up(50, 20);
    EXPECT_EQ(triggers, 1);
    // Runs well past the moment the 250 ms would have ended, to show that the release cancelled
    // the pending state and did not merely come before it.
    watch(300);
    EXPECT_FALSE(showedDown());
    EXPECT_NE(renderer->currentState(), "down");
}

TEST_F(DownDelay, APressThatTurnsIntoAScrollNeitherShowsDownNorTriggers) {
    down(50, 20);
    watch(100);
    // Comes 100 ms into the press, while the delay is still running. The finger then stays down
    // for 300 ms more, so a timer left running would show "down".
    owner->dispatchEventWith(LatticeEventType::SCROLL_START);
    watch(300);
    up(50, 20);
    watch(50);
    EXPECT_FALSE(showedDown());
    EXPECT_EQ(triggers, 0);
    EXPECT_FALSE(renderer->isSelected());
    EXPECT_EQ(renderer->touchPointID(), -1);
}

TEST_F(DownDelay, TheDelayIsReadWhenARendererMakesItsTimer) {
    down(50, 20);   // this renderer's timer now has 250 ms
    up(50, 20);
    watch(300);
    // The delay is static and shared by all renderers, so it is put back at the end. The checks in
    // between are EXPECTs, which let the test run on to that line even when one fails.
    const int saved = BaseDefaultItemRenderer::DOWN_STATE_DELAY_MS;
    BaseDefaultItemRenderer::DOWN_STATE_DELAY_MS = 100;
    auto other = std::make_shared<TestRenderer>();
    other->setOwner(owner.get());
    // Without this call the first commit would disable the renderer and it would not go down.
    other->setIsEnabled(true);
    other->setSize(100, 40);
    other->setDefaultSkin(std::make_shared<Quad>(100, 40));
    // Places the second row at y 100 to 140: a touch at y 120 hits it, one at y 20 hits the
    // fixture's renderer.
    other->setY(100);
    other->setData(object({{"label", "Other"}}));
    rec.stage->addChild(other);
    other->validate();

    down(50, 120);
    wait(120);
    EXPECT_EQ(other->currentState(), "down");
    up(50, 120);

    down(50, 20);
    // The new value of 100 ms has passed, but this renderer's timer was made with 250. The next
    // 150 ms bring the press to 270 and show the state.
    wait(120);
    EXPECT_NE(renderer->currentState(), "down");
    wait(150);
    EXPECT_EQ(renderer->currentState(), "down");
    up(50, 20);
    BaseDefaultItemRenderer::DOWN_STATE_DELAY_MS = saved;
    other->setOwner(nullptr);
}

TEST_F(DownDelay, ARendererOfANonSelectableListStaysUpAndIsNeverSelected) {
    // Set by hand here; a list renderer takes it from its list's isSelectable setting.
    renderer->_isSelectableWithoutToggle = false;
    renderer->setIsToggle(false);
    renderer->validate();
    down(50, 20);
    watch(300);
    up(50, 20);
    EXPECT_FALSE(showedDown());
    // The press still triggers; only the "down" state and the selection are held back.
    EXPECT_EQ(triggers, 1);
    EXPECT_FALSE(renderer->isSelected());
}

TEST_F(DownDelay, WithoutTheDelayDownShowsAtOnce) {
    renderer->setUseStateDelayTimer(false);
    // No wait() between press and check: the state must change within the touch itself.
    down(50, 20);
    EXPECT_EQ(renderer->currentState(), "down");
    up(50, 20);
}

class AccessoryTouch : public DownDelay {
public:
    // A component accessory of 20 x 20 at the renderer's right edge.
    std::shared_ptr<lattice::controls::Button> button = std::make_shared<lattice::controls::Button>();

    AccessoryTouch() {
        button->setSize(20, 20);
        button->setDefaultSkin(std::make_shared<Quad>(20, 20));
        // An infinite gap pushes the accessory to the far edge: 100 wide less a 20 wide button
        // puts it at x 80.
        renderer->setAccessoryGap(std::numeric_limits<double>::infinity());
        commit(object({{"label", "Row"}, {"accessory", ref(button)}}));
        states.clear();
    }
};

TEST_F(AccessoryTouch, APressOnTheAccessoryKeepsTheRendererUp) {
    ASSERT_EQ(button->x(), 80);
    // x 90 lies within the button's 80 to 100. The renderer ignores the press, however long it is
    // held.
    down(90, 20);
    watch(300);
    up(90, 20);
    EXPECT_FALSE(showedDown());
    EXPECT_EQ(triggers, 0);
    EXPECT_FALSE(renderer->isSelected());
}

TEST_F(AccessoryTouch, ADragThatBeginsOnTheAccessoryStopsTheOwnersScroll) {
    down(90, 20);
    EXPECT_GE(renderer->accessoryTouchPointID(), 0);
    owner->dispatchEventWith(LatticeEventType::SCROLL_START);
    // The scroll is stopped by a call on the owner, which CountingOwner counts.
    EXPECT_EQ(owner->stops, 1);
    up(90, 20);
    EXPECT_EQ(renderer->accessoryTouchPointID(), -1);

    renderer->setStopScrollingOnAccessoryTouch(false);
    down(90, 20);
    owner->dispatchEventWith(LatticeEventType::SCROLL_START);
    // The count is a running total, so 1 here means that no second call was made.
    EXPECT_EQ(owner->stops, 1);
    up(90, 20);
}

TEST_F(AccessoryTouch, APressOnAnAccessoryLabelIsAPressOnTheRenderer) {
    // Must be set before the commit, which uses it to make the accessory label.
    renderer->setAccessoryLabelFactory([] {
        auto label = std::make_shared<zavtest::FakeLabel>();
        label->setIsQuickHitAreaEnabled(true);   // so that the press lands on it
        return label;
    });
    // Two characters of 10 points make a label 20 wide, so it takes the button's place at x 80 and
    // the same touch lands on it.
    commit(object({{"label", "Row"}, {"accessoryLabel", "ab"}}));
    ASSERT_TRUE(renderer->accessoryLabel());
    ASSERT_EQ(renderer->accessory()->x(), 80);
    down(90, 20);
    watch(300);
    EXPECT_TRUE(showedDown());
    up(90, 20);
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(renderer->isSelected());
}

}  // namespace
}  // namespace renderertest
