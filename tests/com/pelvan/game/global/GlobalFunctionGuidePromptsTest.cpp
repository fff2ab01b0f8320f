// The tutorial and morph prompts: the morph chance's remaining time and what each button does.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using AlertButtonGroup = GlobalFunction::AlertButtonGroup;

// No prompt is drawn here. A test opens one, reads what was recorded in alerts, and presses a
// button by calling the function stored in its group.
class GuidePromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<AlertButtonGroup> group) {
            alerts.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        // The hooks and the event listener write into one list, so a test can check the order of
        // effects across all of them.
        auto& hooks = GlobalFunction::s_guidePromptHooks;
        hooks.guideWait = [this] { calls.push_back("guideWait"); };
        hooks.startGuide = [this](const std::string& g, int s) { calls.push_back("start " + g + std::to_string(s)); };
        // Guide and step are joined without a gap: "A-1" is guide A with step -1.
        hooks.finishGuide = [this](const std::string& g, int s) { calls.push_back("finish " + g + std::to_string(s)); };
        hooks.gotoOpenActivityPanel = [this](const std::string& id) { calls.push_back("activity " + id); };
        hooks.setRosterTab = [this](int i) { calls.push_back("rosterTab " + std::to_string(i)); };
        // The sell list is refreshed through an event and not a hook, so a real dispatcher with a
        // listener is needed to see it.
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mEventDispatcher->addEventListener("update_avatar_sell",
                                                         [this] { calls.push_back("update_avatar_sell"); });
    }
    void TearDown() override {
        // The factory and the hooks are static and hold this fixture's address. They must be
        // emptied before the fixture goes away, or a later prompt would write into a destroyed
        // object.
        GlobalFunction::s_alertFactory = nullptr;
        GlobalFunction::s_guidePromptHooks = {};
        GlobalData::resetForTests();
        SendAndSelect::resetForTests();
    }

    struct Alert {
        std::string title;
        std::string info;
        std::optional<AlertButtonGroup> group;
    };
    std::vector<Alert> alerts;
    std::vector<std::string> calls;
};

TEST_F(GuidePromptsTest, MorphChanceRunsForTheConfiguredMinutes) {
    EXPECT_EQ(GlobalFunction::checkMorph(), -1);   // no data at all
    // The duration is the fifth entry of params, in minutes: 30 here, which gives 1800 seconds.
    GlobalData::s_mConfig_ploy_system_simple = Value::newObject({{"morph", Value::newObject({{"params",
        Value::newArray({0, 0, 0, 0, 30})}})}});
    const double granted = 1'700'000'000'000.0;
    // The moment of the grant is a date in milliseconds while the clock runs in seconds, hence the
    // division by 1000 in the cases.
    GlobalData::s_userData(Value::newObject(
        {{"attrs", Value::newObject({{"morph", Value::newObject({{"chance", Value::date(granted)}})}})}}));
    struct Case {
        double nowSecond;
        // The last second still counts: exactly 1800 seconds after the grant the answer is 0, and
        // one second later it is -1. Code that asks whether the chance is running must compare
        // with 0 or more, not with more than 0.
        double expected;
    } cases[] = {{granted / 1000, 1800}, {granted / 1000 + 1800, 0}, {granted / 1000 + 1801, -1}};
    for (const auto& c : cases) {
        SendAndSelect::s_systemTimer_nowSecond = c.nowSecond;
        EXPECT_DOUBLE_EQ(GlobalFunction::checkMorph(), c.expected) << c.nowSecond;
    }
    GlobalData::s_userData(Value::newObject(
        {{"attrs", Value::newObject({{"morph", Value::newObject({{"chance", Value(0)}})}})}}));
    EXPECT_EQ(GlobalFunction::checkMorph(), -1);
}

TEST_F(GuidePromptsTest, NoMorphPromptWhileATutorialRuns) {
    // A non-empty s_currentGuide means that a tutorial is running. The prompt is then dropped and
    // not kept for later, so the test has to ask again after clearing it.
    GlobalData::s_currentGuide = "A";
    GlobalFunction::popAskMorph();
    EXPECT_TRUE(alerts.empty());
    GlobalData::s_currentGuide.clear();
    GlobalFunction::popAskMorph();
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(alerts[0].group);
    // value_or makes a missing hero id fail the comparison instead of throwing.
    EXPECT_EQ(alerts[0].group->aid.value_or(""), "A_1095_5");
    alerts[0].group->ok();
    EXPECT_EQ(calls, std::vector<std::string>{"activity morph"});
}

// The question comes over the tutorial's waiting mask, so it has its two answers and no close:
// a close that neither started nor skipped the tutorial left the mask over the game.
TEST_F(GuidePromptsTest, SkippingTheTutorialFinishesABeforeStartingC) {
    GlobalFunction::popAskGuide();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].group->noClose.toBoolean());
    alerts[0].group->no();
    // guideWait stands first because opening the prompt already calls it, before a button is
    // pressed. Finishing A must come before starting C, and the list would show a swapped order.
    EXPECT_EQ(calls, (std::vector<std::string>{"guideWait", "finish A-1", "start C1"}));
    calls.clear();
    alerts[0].group->ok();
    EXPECT_EQ(calls, std::vector<std::string>{"start A2"});
    EXPECT_FALSE(GlobalData::isShow_ShareBtn);
}

TEST_F(GuidePromptsTest, LostFightOffersTwoOrThreeButtons) {
    GlobalFunction::popLoseGuide(false);
    GlobalFunction::popLoseGuide(true);
    ASSERT_EQ(alerts.size(), 2u);
    // These references point into the vector, so they are taken after both prompts have been
    // recorded; another push_back could move the elements.
    const AlertButtonGroup& other = *alerts[0].group;
    const AlertButtonGroup& fragment = *alerts[1].group;
    EXPECT_TRUE(other.ok && other.no && !other.append);
    // The two-button form sets closeA, and the form with three buttons leaves it undefined rather
    // than false.
    EXPECT_TRUE(other.closeA.toBoolean());
    EXPECT_TRUE(fragment.ok && fragment.no && fragment.append);
    EXPECT_TRUE(fragment.closeA.isUndefined());

    // Starting from 5 makes the change to tab 0 visible, since 0 could also be the value the field
    // already had.
    GlobalData::s_tempEquipFunId = 5;
    other.no();   // raise equipment: tab 0 and the extra event
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"update_avatar_sell"});
    calls.clear();
    fragment.ok();
    // This button opens the roster on tab 1 through the hook alone; the list was cleared before,
    // so an extra event would show up.
    EXPECT_EQ(calls, std::vector<std::string>{"rosterTab 1"});
    fragment.no();   // fight again
    EXPECT_TRUE(GlobalData::s_isFragment());
}

TEST_F(GuidePromptsTest, HardStageNoRunsTheContinuationOnce) {
    int continued = 0;
    GlobalFunction::popHardGuide([&] { ++continued; });
    ASSERT_EQ(alerts.size(), 1u);
    const AlertButtonGroup& group = *alerts[0].group;
    // Only this answer goes on with the stage. The count is checked again after the other two
    // buttons, so neither of them may run the continuation.
    group.no();
    EXPECT_EQ(continued, 1);
    group.append();   // raise equipment opens on tab 1, without the extra event
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 1);
    group.ok();
    EXPECT_EQ(continued, 1);
    // None of the three buttons reached a hook or sent the event.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
