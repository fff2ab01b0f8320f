// The tab controller on a panel's tab bar: the locks at creation, the refusals and the revert of
// the bar, the stored tab built once (locked or not), and the build tokens of replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "lattice/controls/ToggleButton.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"

namespace {

namespace shape = com::pelvan::game::ui::shape;
using engine::events::Event;
using platform::Value;

// Tests preset stored, locked and offAtStart and then call make(). The callbacks read the arrays
// when they run, so a lock changed after make() counts from the next tap.
struct TabControllerTest : paneltest::PanelFixture {
    Value items = Value::newArray();
    std::vector<std::string> log;  // "build N", "down", "dialog T"
    std::int32_t stored = 0;
    // locked decides the answer to a change or to a tap on a switched-off tab, while offAtStart is
    // asked only through offAtCreation. A tab that is shut from the start needs both.
    bool locked[3] = {false, false, false};
    bool offAtStart[3] = {false, false, false};
    std::unique_ptr<shape::TabController> tabs;
    std::vector<shape::TabToken> tokens;

    TabControllerTest() {
        for (int i = 0; i < 3; ++i)
            items.push(Value::newObject({{"label", std::string(1, char('A' + i))}, {"indexID", i}}));
        for (const char* name : {"UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000", "UI_tab_disabledSkin_0_0000"})
            addPicture(name, 120, 60);
        lattice::core::LatticeControl::defaultTextRendererFactory = [] {
            return std::make_shared<paneltest::FormatLabel>();
        };
        show(panel);
    }
    // The controller was given the panel and callbacks that capture this fixture, so it goes
    // first, while all of them still exist.
    ~TabControllerTest() override { tabs.reset(); }

    void make() {
        tabs = std::make_unique<shape::TabController>(
            *panel, stored, [this] { log.push_back("down"); },
            [this](const shape::TabRefusal& r) {
                // The level is written only when the refusal has one: refuse(90129, 12, "A_2")
                // logs "dialog 90129/12 A_2", and refuse(90046, nullopt, "A_off") logs "dialog
                // 90046 A_off".
                log.push_back("dialog " + std::to_string(r.textId) + (r.level ? "/" + std::to_string(*r.level) : "") +
                              " " + r.hero);
            });
        for (int i = 0; i < 3; ++i) {
            shape::TabController::Tab tab;
            tab.offAtCreation = [this, i] { return offAtStart[i]; };
            tab.onChange = [this, i] {
                return locked[i] ? shape::TabAnswer::refuse(90129, 10 + i, "A_" + std::to_string(i))
                                 : shape::TabAnswer::admit();
            };
            // Uses another text id than onChange, so the log shows which of the two checks
            // refused.
            tab.onOffTap = [this, i] {
                return locked[i] ? shape::TabAnswer::refuse(90046, std::nullopt, "A_off") : shape::TabAnswer::admit();
            };
            tab.build = [this, i](shape::TabToken token) {
                log.push_back("build " + std::to_string(i));
                tokens.push_back(token);
            };
            tabs->add(std::move(tab));
        }
        // The bar takes its handlers from the controller, so the controller and its tabs must
        // exist before this call; start() follows once the bar is set.
        panel->setTabBar(items, tabs->changeHandler(), tabs->creationHandler(), 135, 55);
        tabs->start();
        // Tests read the log and the selection right after make(), so the work left to the next
        // frames has to be done here.
        frame();
        frame();
    }
    void tap(int index) {
        // Selects the tab directly, which leads to the change check; the path of a switched-off
        // tab is tested with a TRIGGERED event instead.
        panel->mTabBar->getActiveTabs(index)->setIsSelected(true);
        frame();
        frame();
    }
    int selected() const { return panel->mTabBar->selectedIndex(); }
};

TEST_F(TabControllerTest, TheStoredTabIsBuiltOnceAndItsLockIsShownOverIt) {
    struct Case {
        bool lockedNow;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {"down", "build 2"}},
        {true, {"down", "build 2", "dialog 90129/12 A_2"}},
    };
    for (const auto& c : cases) {
        log.clear();
        tokens.clear();
        stored = 2;
        locked[2] = c.lockedNow;
        offAtStart[2] = c.lockedNow;
        // The bar of the previous case holds handlers of the controller that make() is about to
        // replace, so it is removed first, and the index is set back to -1 so that the new start
        // depends on stored alone.
        if (panel->mTabBar) panel->clearTabBarBaseFun();
        panel->tabBarSelectedIndex = -1;
        make();
        EXPECT_EQ(log, c.expected) << c.lockedNow;
        EXPECT_EQ(selected(), 2);
        EXPECT_EQ(tabs->shown(), 2);
    }
}

TEST_F(TabControllerTest, LockedTabsAreSwitchedOffAtCreationAndAnswerTapsWithTheirRefusal) {
    offAtStart[1] = true;
    locked[1] = true;
    make();
    EXPECT_TRUE(panel->mTabBar->getActiveTabs(0)->isToggle());
    EXPECT_FALSE(panel->mTabBar->getActiveTabs(1)->isToggle());
    EXPECT_TRUE(panel->mTabBar->getActiveTabs(2)->isToggle());
    log.clear();
    // The tab is switched off, so the event is answered by onOffTap (90046) and not by onChange
    // (90129).
    panel->mTabBar->getActiveTabs(1)->dispatchEventWith(Event::TRIGGERED);
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"dialog 90046 A_off"});
    EXPECT_EQ(selected(), 0);

    // Opened since: a tap selects it, through the change check.
    locked[1] = false;
    log.clear();
    panel->mTabBar->getActiveTabs(1)->dispatchEventWith(Event::TRIGGERED);
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "build 1"}));
    // Nothing in the fixture writes stored after make(): the controller changes it through the
    // reference it was given.
    EXPECT_EQ(stored, 1);
}

TEST_F(TabControllerTest, ARefusedChangeLeavesThePreviousTabSelectedAndShown) {
    make();
    tap(1);
    EXPECT_EQ(stored, 1);
    locked[2] = true;
    log.clear();
    tap(2);
    // Neither "down" nor "build" is logged: the refusal comes before the shown tab is taken down.
    EXPECT_EQ(log, std::vector<std::string>{"dialog 90129/12 A_2"});
    EXPECT_EQ(selected(), 1) << "the bar is back on the tab shown";
    EXPECT_EQ(tabs->shown(), 1);
    EXPECT_EQ(stored, 1);
    // A later admitted change still works.
    log.clear();
    tap(0);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "build 0"}));
}

TEST_F(TabControllerTest, ATokenGoesStaleWithTheNextBuildAndWithTheEnd) {
    make();
    ASSERT_EQ(tokens.size(), 1u);
    // A copy, because the next build pushes to tokens and may move its elements.
    const auto first = tokens[0];
    const auto firstTest = tabs->currentTest(first);
    EXPECT_TRUE(tabs->isCurrent(first));
    tap(1);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(tabs->isCurrent(first));
    EXPECT_FALSE(firstTest());
    EXPECT_TRUE(tabs->isCurrent(tokens[1]));
    const auto secondTest = tabs->currentTest(tokens[1]);
    tabs->end();
    EXPECT_FALSE(secondTest());
    tabs.reset();
    EXPECT_FALSE(secondTest()) << "answers after the controller is gone";
}

TEST_F(TabControllerTest, ATabReplyAppliesItsRecordAlwaysAndItsDisplayOnlyForTheCurrentBuild) {
    make();
    int records = 0;
    int displays = 0;
    auto reply = [&] {
        // The token is read when the reply is made, not when it is called. Replies made before
        // tap(1) therefore carry the first tab's token, and their display part is skipped
        // afterwards while the record part still runs.
        return shape::tabReply(
            *panel, *tabs, tabs->token(), [&](const Value&) { ++records; }, [&](const Value&) { ++displays; });
    };
    auto current = reply();
    auto stale = reply();
    tap(1);
    auto afterChange = reply();
    stale(Value::newObject({{"data", 1}}));
    EXPECT_EQ(records, 1);
    EXPECT_EQ(displays, 0) << "built for the old tab";
    afterChange(Value::newObject({{"data", 1}}));
    EXPECT_EQ(displays, 1);
    panel->removeFromParent();
    afterChange(Value::newObject({{"data", 1}}));
    EXPECT_EQ(records, 3);
    EXPECT_EQ(displays, 1) << "the screen left the stage";
    (void)current;
}

}  // namespace
