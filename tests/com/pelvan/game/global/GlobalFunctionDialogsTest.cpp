// The dialog operations: queueing and replacing through the root's queue, and the small helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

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
