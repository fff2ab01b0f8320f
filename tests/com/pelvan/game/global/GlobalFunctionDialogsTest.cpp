// The dialog operations: queueing and replacing through the root's queue, and the small helpers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "engine/display/Sprite.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using AlertButtonGroup = GlobalFunction::AlertButtonGroup;

class GlobalFunctionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::get().makePopUpContentManager = [this] { return manager; };
        GameHooks::get().setAuto = [](bool) {};
        game = std::make_shared<Game>();
        game->initFirstData();
        GlobalData::s_mGameClassObject = game;
    }
    void TearDown() override {
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        GameHooks::resetForTests();
    }
    std::shared_ptr<testing_game::FakePopUpManager> manager = std::make_shared<testing_game::FakePopUpManager>();
    std::shared_ptr<Game> game;
};

TEST_F(GlobalFunctionDialogsTest, TipsQueueWhileAlertsReplaceTheShownDialog) {
    GlobalFunction::popTips("a", "first");
    GlobalFunction::popTips("b", "second");
    auto first = manager->content;
    ASSERT_TRUE(first);
    EXPECT_EQ(game->mlist.size(), 1u);

    GlobalFunction::popAlert("c", "third");
    GlobalFunction::popAlert("d", "fourth");
    ASSERT_TRUE(manager->content);
    EXPECT_NE(manager->content, first);
    EXPECT_EQ(manager->opened.size(), 3u);   // the first tip and the two alerts
    EXPECT_EQ(game->mlist.size(), 1u);       // the waiting tip stays where it was
}

TEST_F(GlobalFunctionDialogsTest, NothingIsShownWithoutARoot) {
    GlobalData::s_mGameClassObject.reset();
    GlobalFunction::popAlert("a", "b");
    GlobalFunction::popTips("a", "b");
    GlobalFunction::popAward("box", "b");
    EXPECT_FALSE(manager->content);
}

// The alerts the operations make, read through the alert factory.
class DialogOperationsTest : public GlobalFunctionDialogsTest {
protected:
    struct Made {
        std::string title;
        std::string info;
        std::optional<AlertButtonGroup> group;
    };
    void SetUp() override {
        GlobalFunctionDialogsTest::SetUp();
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<AlertButtonGroup> group) {
            made.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
    }
    void TearDown() override {
        GlobalFunction::s_alertFactory = nullptr;
        GlobalFunctionDialogsTest::TearDown();
    }
    std::vector<Made> made;
};

// A test's factory records into that test's fixture: the reset between tests forgets it, and the
// next test's alert is the standard one (not a call into a fixture that is gone).
TEST_F(DialogOperationsTest, TheResetForgetsTheAlertFactory) {
    GlobalFunction::resetForTests();
    GlobalFunction::popAlert("t", "after the reset");
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelPop>(manager->content));
}

TEST_F(DialogOperationsTest, PopAlertBreaksPlainTextAndTakesTextWithMarkupAsItStands) {
    const std::string plain = "This message is longer than one line of the dialog";
    const std::string html = "<b>This message is longer than one line of the dialog</b>";
    GlobalFunction::popAlert("t", plain);
    GlobalFunction::popAlert("t", html, std::nullopt, false);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0].info.find('\n'), std::string::npos) << made[0].info;
    EXPECT_NE(made[0].info.find("center"), std::string::npos) << made[0].info;
    EXPECT_NE(made[1].info.find(html), std::string::npos) << made[1].info;
    EXPECT_EQ(made[1].info.find('\n'), std::string::npos) << made[1].info;
    EXPECT_NE(made[1].info.find("left"), std::string::npos) << made[1].info;
}

TEST_F(DialogOperationsTest, PopErrorIsAnUntitledAlertInTheErrorPalette) {
    GlobalFunction::popError("Not (enough) coins");
    GlobalFunction::popError("Not (enough) coins", true);   // still broken by popAlert, in its colours
    GlobalFunction::popError("Lost", false, "A_1090_5");
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].title, "");
    EXPECT_NE(made[0].info.find("#a0a0a0"), std::string::npos) << made[0].info;
    EXPECT_FALSE(made[0].group);
    EXPECT_NE(made[1].info.find("#ffcc66"), std::string::npos) << made[1].info;
    ASSERT_TRUE(made[2].group);
    EXPECT_EQ(made[2].group->aid, "A_1090_5");
    EXPECT_EQ(made[2].group->elementNum(), 1);
}

TEST_F(DialogOperationsTest, TheDesktopFormOfTheNativeAlert) {
    int first = 0, second = 0, closes = 0;
    struct Case {
        const char* name;
        bool callback1;
        bool callback2;
        std::optional<std::string> button2;
        bool ok;
        bool no;
        const char* noUI;
    } cases[] = {
        {"one callback", true, false, "Later", true, false, ""},
        {"two callbacks", true, true, "Later", true, true, "Later"},
        {"two callbacks, no second caption", true, true, std::nullopt, true, true, "t20121"},
        {"no callbacks", false, false, std::nullopt, false, true, "t20121"},
    };
    com::pelvan::game::global::GlobalLanguageStr::setText("20121", "t20121");
    for (const Case& c : cases) {
        made.clear();
        GlobalFunction::tipsOS_ios("T", "M", "Go", c.callback1 ? std::function<void()>([&first] { ++first; }) : nullptr,
                                   c.button2, c.callback2 ? std::function<void()>([&second] { ++second; }) : nullptr,
                                   [&closes] { ++closes; });
        ASSERT_EQ(made.size(), 1u) << c.name;
        const AlertButtonGroup& g = made[0].group.value();
        EXPECT_EQ(static_cast<bool>(g.ok), c.ok) << c.name;
        EXPECT_EQ(static_cast<bool>(g.no), c.no) << c.name;
        if (c.ok) {
            EXPECT_EQ(g.okUI, "Go") << c.name;
        }
        if (c.no) {
            EXPECT_EQ(g.noUI, c.noUI) << c.name;
        }
        ASSERT_TRUE(g.close) << c.name;
        g.close();
        if (g.ok) g.ok();
        if (g.no) g.no();
    }
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(closes, 4);
    com::pelvan::game::global::GlobalLanguageStr::resetForTests();
}

TEST(GlobalFunctionDialogsHelpers, AccountCommandsAreTheSystemErrorOnes) {
    struct Case {
        const char* method;
        bool expected;
    } cases[] = {{"user.bind", true},       {"user.default_register", true}, {"user.llogin", true},
                 {"user.register", true},   {"user.get_reward_by_code", true}, {"user.login", false},
                 {"", false},               {"user.bind ", false}};
    for (const auto& c : cases) EXPECT_EQ(GlobalFunction::check_isSysErrorTips(c.method), c.expected) << c.method;
}

TEST(GlobalFunctionDialogsHelpers, TheMarkerIsTakenOutOfTheCallersArray) {
    platform::Value list = platform::Value::newArray({5, "Pop", "Pop"});
    bool keep = false;
    auto args = AlertButtonGroup::takeArgs(list, true, keep);
    EXPECT_TRUE(keep);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].asInt(), 5);
    EXPECT_EQ(list.length(), 2u);   // the caller's own array lost its first marker

    auto appendArgs = AlertButtonGroup::takeArgs(list, false, keep);
    EXPECT_FALSE(keep);
    EXPECT_EQ(appendArgs.size(), 2u);
    EXPECT_TRUE(AlertButtonGroup::takeArgs(platform::Value::null(), true, keep).empty());
}

TEST(GlobalFunctionDialogsHelpers, ButtonGroupCountsItsSetMembers) {
    AlertButtonGroup group;
    EXPECT_EQ(group.elementNum(), 0);
    group.aid = "A_1001_2";
    EXPECT_EQ(group.elementNum(), 1);
    group.ok = [] {};
    group.closeA = true;
    group.no = std::function<void()>();   // an empty function is no callback
    EXPECT_EQ(group.elementNum(), 3);
    EXPECT_FALSE(group.no);
}

}  // namespace
