/*
 * Runs a screen on a 400 x 300 recording stage and checks two things: the scales it derives from
 * actual and design values, and the key presses it answers. Sizes and densities go in through
 * setters and the scales are read back. Keys are pushed into the host and their effect is read
 * from handler counters and from the event's prevented flag. The screen hears keys while it is on
 * the stage, so the key tests add it there before pressing. The engine has to be started and
 * current before that.
 */
#include "lattice/controls/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/Stage.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/system/DeviceCapabilities.h"
#include "platform/NativeEvent.h"

namespace {

using lattice::controls::Screen;
using platform::NativeEvent;
using Type = platform::NativeEvent::Type;

// Makes the two scales readable and counts handler calls. A handler is installed on request, so a
// test can tell a key that has a handler from one that has none. The lambdas capture a bare this,
// so they add no owner to the screen.
class TestScreen : public Screen {
public:
    int backs = 0, menus = 0, searches = 0;
    double scale() const { return pixelScale(); }
    double density() const { return dpiScale(); }
    void handleBack() { backButtonHandler = [this] { ++backs; }; }
    void handleMenu() { menuButtonHandler = [this] { ++menus; }; }
    void handleSearch() { searchButtonHandler = [this] { ++searches; }; }
};

struct ScreenFixture : testing::Test {
    zavtest::RecordingEngine rec;  // a 400 x 300 stage
    std::shared_ptr<TestScreen> screen = std::make_shared<TestScreen>();

    void SetUp() override {
        rec.engine->start();
        rec.engine->makeCurrent();
    }
    // The density set by one test is static state that outlives the fixture, so it is put back
    // here.
    void TearDown() override { lattice::system::DeviceCapabilities::resetForTests(); }
    void frame() { rec.engine->advanceTime(1.0 / 60); }
    // Presses the key; returns it as the last of all listeners sees it.
    NativeEvent key(std::uint32_t code) {
        NativeEvent seen;
        // Priority -1000 puts this listener behind the screen's, so the copy carries the prevented
        // flag as the screen left it. The push delivers the key before it returns, which is why
        // the listener can go right after.
        const auto id = rec.host.addEventListener([&seen](NativeEvent& e) { seen = e; }, -1000);
        rec.host.push(NativeEvent::key(Type::KeyDown, code));
        rec.host.removeEventListener(id);
        return seen;
    }
};

TEST_F(ScreenFixture, PixelScaleIsTheSmallerRatioOfActualToDesignSize) {
    screen->setOriginalWidth(640);
    screen->setOriginalHeight(960);
    rec.stage->addChild(screen);
    screen->setSize(320, 480);
    EXPECT_DOUBLE_EQ(screen->scale(), 0.5);
    // The ratios are 640/640 = 1 and 480/960 = 0.5, and the smaller one counts.
    screen->setSize(640, 480);
    EXPECT_DOUBLE_EQ(screen->scale(), 0.5);
    screen->setSize(1280, 1920);
    EXPECT_DOUBLE_EQ(screen->scale(), 2);
}

TEST_F(ScreenFixture, AScreenAddedBeforeItWasSizedHasPixelScaleZeroUntilItsSizeChanges) {
    screen->setOriginalWidth(640);
    screen->setOriginalHeight(960);
    rec.stage->addChild(screen);
    EXPECT_EQ(screen->scale(), 0);
    // The new size takes effect inside the setter; no frame is needed.
    screen->setSize(320, 480);
    EXPECT_DOUBLE_EQ(screen->scale(), 0.5);
}

TEST_F(ScreenFixture, TheDesignSizeIsFilledOnceFromTheDeclaredContentSize) {
    rec.host.setDeclaredContentSize(640, 960);
    screen->setSize(320, 480);
    // NaN marks a design size not yet set. Sizing the screen does not fill it; joining the stage
    // does.
    EXPECT_TRUE(std::isnan(screen->originalWidth()));
    rec.stage->addChild(screen);
    EXPECT_EQ(screen->originalWidth(), 640);
    EXPECT_EQ(screen->originalHeight(), 960);
    EXPECT_DOUBLE_EQ(screen->scale(), 0.5);
    // Later refreshes keep the filled-in size.
    rec.host.setDeclaredContentSize(100, 100);
    screen->setSize(640, 960);
    EXPECT_EQ(screen->originalWidth(), 640);
    // 640/640 = 1. Had the second declaration been taken over, the scale would be 6.4.
    EXPECT_DOUBLE_EQ(screen->scale(), 1);
}

TEST_F(ScreenFixture, WithoutADeclaredContentSizeTheEngineStageSizeIsTheDesignSize) {
    screen->setOriginalHeight(600);  // a size set is never overwritten
    screen->setSize(200, 300);
    rec.stage->addChild(screen);
    // Width and height are filled separately: the width comes from the stage, the height stays as
    // set, and 200/400 and 300/600 both give 0.5.
    EXPECT_EQ(screen->originalWidth(), 400);
    EXPECT_EQ(screen->originalHeight(), 600);
    EXPECT_DOUBLE_EQ(screen->scale(), 0.5);
}

TEST_F(ScreenFixture, HalfTheDeviceDensityGivesDensityScaleTwo) {
    lattice::system::DeviceCapabilities::setDpi(320);
    // Built after setDpi so that its original DPI starts at 320; the fixture's screen existed
    // before the change.
    auto own = std::make_shared<TestScreen>();
    EXPECT_EQ(own->originalDPI(), 320);
    EXPECT_EQ(own->density(), 1);
    own->setOriginalDPI(160);
    EXPECT_DOUBLE_EQ(own->density(), 2);
}

TEST_F(ScreenFixture, TheBackKeyCallsItsHandlerOnceAndPreventsTheKey) {
    screen->handleBack();
    rec.stage->addChild(screen);
    const NativeEvent back = key(Screen::KEY_BACK);
    EXPECT_EQ(screen->backs, 1);
    EXPECT_TRUE(back.defaultPrevented);
    // A key without a handler is left alone; other keys are ignored.
    EXPECT_FALSE(key(Screen::KEY_MENU).defaultPrevented);
    EXPECT_FALSE(key(27).defaultPrevented);
    screen->handleMenu();
    screen->handleSearch();
    EXPECT_TRUE(key(Screen::KEY_MENU).defaultPrevented);
    EXPECT_TRUE(key(Screen::KEY_SEARCH).defaultPrevented);
    EXPECT_EQ(screen->menus, 1);
    EXPECT_EQ(screen->searches, 1);
    EXPECT_EQ(screen->backs, 1);
}

TEST_F(ScreenFixture, AKeyPreventedByAnEarlierListenerCallsNothing) {
    screen->handleBack();
    rec.stage->addChild(screen);
    // Priority 100 runs ahead of the screen, which then finds the key already prevented and leaves
    // its handler alone.
    const auto id = rec.host.addEventListener([](NativeEvent& e) { e.preventDefault(); }, 100);
    key(Screen::KEY_BACK);
    EXPECT_EQ(screen->backs, 0);
    rec.host.removeEventListener(id);
}

TEST_F(ScreenFixture, OfTwoNestedScreensOnlyTheShallowerHandlerRuns) {
    auto deeper = std::make_shared<TestScreen>();
    deeper->handleBack();
    screen->handleBack();
    // The deeper screen joins the stage first, so its listener is older.
    auto holder = std::make_shared<engine::display::Sprite>();
    // The holder puts the deeper screen two levels below the stage and the other one level below.
    // Depth decides, not age: in order of age the deeper handler would run first.
    rec.stage->addChild(holder);
    holder->addChild(deeper);
    rec.stage->addChild(screen);
    key(Screen::KEY_BACK);
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(deeper->backs, 0);
}

TEST_F(ScreenFixture, AfterLeavingTheStageKeysNoLongerReachTheScreen) {
    screen->handleBack();
    rec.stage->addChild(screen);
    screen->removeFromParent();
    EXPECT_FALSE(key(Screen::KEY_BACK).defaultPrevented);
    EXPECT_EQ(screen->backs, 0);
    // Back on the stage, it hears keys again.
    rec.stage->addChild(screen);
    key(Screen::KEY_BACK);
    EXPECT_EQ(screen->backs, 1);
}

TEST_F(ScreenFixture, TheKeyListenerDoesNotKeepTheScreenAlive) {
    std::weak_ptr<TestScreen> weak = screen;
    screen->handleBack();
    rec.stage->addChild(screen);
    rec.stage->removeChildren();
    // With the stage's reference already dropped, this is the last owner. The key pressed
    // afterwards would reach a destroyed screen if its listener were still registered.
    screen.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(key(Screen::KEY_BACK).defaultPrevented);
}

}  // namespace
