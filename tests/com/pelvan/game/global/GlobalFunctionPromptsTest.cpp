// The full-bag, friend-list, casino and coin-shortage prompts: which dialog each situation shows,
// with which texts and buttons, and where the buttons lead (screens asked of the router, the
// roster's tab, the shop's selection, the purchase requests sent).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelSocialMainAvatar.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "engine/display/Sprite.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelCenterShopVIP;
using com::pelvan::game::ui::panel::PanelSocialMainAvatar;
namespace stage = com::pelvan::game::ui::stage;
using platform::Value;
using Lines = std::vector<std::string>;

// Logs each screen asked for, with " nosave" when it stays out of the history and the number of
// pop-up panels open at that moment.
class LoggingRouter : public stage::LayoutUICenter::Router {
public:
    // The game is held weakly because it owns the LayoutUICenter that this router is made for; a
    // shared pointer here could close a cycle and keep the game alive after TearDown.
    LoggingRouter(Lines& log, const std::shared_ptr<com::pelvan::game::Game>& game) : mLog(log), mGame(game) {}
    void init(stage::LayoutUICenter&) override {}
    // The panels are counted during the call, not after the press, so a log line shows whether the
    // pop-ups were closed before or after the screen was asked for. A missing game or pop-up layer
    // also logs pops=0.
    void showPanel(stage::LayoutUICenter&, const std::string& id, bool, bool noSave, const Value&, bool) override {
        const auto game = mGame.lock();
        const std::size_t pops = game && game->mLayoutUIPop ? game->mLayoutUIPop->mArr.size() : 0;
        mLog.push_back(id + (noSave ? " nosave" : "") + " pops=" + std::to_string(pops));
    }
    void clearListener(stage::LayoutUICenter&) override {}

private:
    Lines& mLog;
    std::weak_ptr<com::pelvan::game::Game> mGame;
};

// The records are empty because the bag checks only need their number. The running suffix keeps
// the keys distinct, so n is exactly the count of heroes.
Value heroes(int n) {
    Value table = Value::newObject();
    for (int i = 1; i <= n; ++i) table.set("A_1001_3|" + std::to_string(i), Value::newObject());
    return table;
}

Value items(int n) {
    Value table = Value::newObject();
    for (int i = 1; i <= n; ++i) table.set(std::to_string(i), Value::newObject({{"eid", "E_3001_3"}}));
    return table;
}

class PromptsTest : public testing_net::DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        // The placeholders make the arguments part of the shown text, so comparing one string
        // checks the figures and their order too.
        GlobalData::s_mConfig_msg = Value::newObject({{"90004", "t90004 @0 @1 @2 @3"},
                                                      {"90006", "t90006 @0 @1 @2 @3"},
                                                      {"90051", "t90051 @0"},
                                                      {"90059", "t90059 @0"}});
        for (int id : {10040, 10084, 20096, 20121, 20129, 20224, 20308, 20309, 90005, 90007, 90010, 90015, 90030,
                       90121, 90226, 90227}) {
            // This copies the handle, not the table, so each set below lands in the shared message
            // configuration.
            Value msg = GlobalData::s_mConfig_msg;
            msg.set(std::to_string(id), "t" + std::to_string(id));
        }
        // In both length lists the second number is the places gained, the third the price in
        // coins and the fourth the largest size. Hero places thus come 5 at a time for 100 coins,
        // up to 300. The equipment bag holds 200 items.
        GlobalData::s_mConfig_simple = Value::newObject({{"avatar_len", Value::newArray({50, 5, 100, 300})},
                                                         {"friend_len", Value::newArray({20, 5, 30, 50})},
                                                         {"equip_config", Value::newArray({200})}});
        // The starting record has room everywhere: 49 heroes for 50 places and 10 items for 200.
        // The 80 coins are less than the 100 that more hero places cost, but enough for the 30 of
        // friend places.
        GlobalData::s_userData(Value::newObject(
            {{"coin", 80}, {"avatars", heroes(49)}, {"my_equips", items(10)},
             {"attrs", Value::newObject({{"avatar_len", 50}, {"friend_len", 20}})}}));

        game = std::make_shared<com::pelvan::game::Game>();
        game->mPopUpContentManager = popUps;   // the recorded alerts go through the queue
        GlobalData::s_mGameClassObject = game;
        // The factory is set before the LayoutUICenter below is created, so that the layout gets
        // the logging router. The lambda reads the game member when it runs, which is why the game
        // has to exist by then.
        stage::LayoutUICenter::setRouterFactory([this] { return std::make_unique<LoggingRouter>(routed, game); });
        game->mLayoutUICenter = std::make_shared<stage::LayoutUICenter>();
        stage::LayoutUIPop::_effect = false;
        game->mLayoutUIPop = std::make_shared<stage::LayoutUIPop>();
        game->mLayoutUIPop->init();
    }
    // Presses change static values such as the selected tab and the shop's selection. Each is
    // reset here so that no test starts from what an earlier one left, and the base fixture is
    // torn down last, the reverse of SetUp.
    void TearDown() override {
        game.reset();
        stage::LayoutUICenter::resetForTests();
        stage::LayoutUIPop::resetForTests();
        PanelSocialMainAvatar::resetForTests();
        PanelCenterShopVIP::resetForTests();
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        DispatcherTest::TearDown();
    }
    // A failed ASSERT returns from this helper only. The failure is recorded, but the calling test
    // runs on.
    void openAPopUpPanel() {
        game->openPopForPanel(std::make_shared<engine::display::Sprite>());
        ASSERT_EQ(game->mLayoutUIPop->mArr.size(), 1u);
    }
    Value user() { return GlobalData::s_userData(); }
    // The attrs value is a handle to the live record's table, so the change is seen by the next
    // prompt without storing the record again.
    void setAttr(const char* key, Value v) {
        Value attrs = user()["attrs"];
        attrs.set(key, v);
    }
    // The list covers every request since the test began, in sending order, so a later check has
    // to count the earlier requests as well.
    Lines sent() const {
        Lines out;
        for (const auto& call : transport->calls) out.push_back(call.envelope["method"].toString());
        return out;
    }

    testing_buy::PromptRecorder prompts;
    std::shared_ptr<testing_game::FakePopUpManager> popUps = std::make_shared<testing_game::FakePopUpManager>();
    std::shared_ptr<com::pelvan::game::Game> game;
    Lines routed;
};

TEST_F(PromptsTest, BagChecks) {
    // The bag field is the hero bag's size, and a negative one stands for a size that is no
    // number. The items are measured against the configured 200 instead.
    struct Case {
        const char* name;
        int heroes, bag, items;
        bool room;
        const char* title;   // of the dialog shown, "" for none
    };
    // A bag is full as soon as the count reaches its size: 50 of 50 heroes, or 200 of 200 items,
    // while 49 and 199 still fit. With both bags full, the hero bag answers first and the
    // equipment dialog is not shown on top of it.
    for (const Case& c : {Case{"hero bag full", 50, 50, 0, false, "t90015"},
                          Case{"hero bag full whatever the items", 50, 50, 500, false, "t90015"},
                          Case{"equipment bag full", 49, 50, 200, false, "t90226"},
                          Case{"room in both", 49, 50, 199, true, ""},
                          Case{"bag size no number", 1, -1, 0, false, "t90015"}}) {
        // Without this, the count of exactly one dialog below would include those of the earlier
        // cases.
        prompts.shown.clear();
        Value record = user();
        record.set("avatars", heroes(c.heroes));
        record.set("my_equips", items(c.items));
        GlobalData::s_userData(record);
        // An unreadable size must count as a full bag: with a single hero and the size "many", the
        // check still refuses.
        setAttr("avatar_len", c.bag < 0 ? Value("many") : Value(c.bag));
        EXPECT_EQ(GlobalFunction::check_EquipAvatar_Len(), c.room) << c.name;
        if (*c.title) {
            ASSERT_EQ(prompts.shown.size(), 1u) << c.name;
            EXPECT_EQ(prompts.last().title, c.title) << c.name;
        } else {
            EXPECT_TRUE(prompts.shown.empty()) << c.name;
        }
    }
}

TEST_F(PromptsTest, HeroBagDialogLeadsToEnhancingAndSellingHeroes) {
    GlobalFunction::popAvatarLen();
    // This is a copy, so its buttons can still be pressed after later prompts have become the last
    // one.
    const auto dialog = prompts.last();
    EXPECT_EQ(dialog.plain(), "t90030");
    // The value() calls throw when the dialog has no button group or a label is missing, so the
    // test then fails instead of comparing nothing.
    const auto& g = dialog.group.value();
    EXPECT_EQ(g.okUI.value(), "t20308");
    EXPECT_EQ(g.appendUI.value(), "t20309");
    EXPECT_EQ(g.noUI.value(), "t20129");
    EXPECT_EQ(g.noA.length(), 1u) << "buying places keeps this dialog until the next one replaces it";

    // One panel has to be open before the press; otherwise pops=0 in the log would prove nothing
    // about closing.
    openAPopUpPanel();
    dialog.press("ok");
    EXPECT_EQ(PanelSocialMainAvatar::s_tabBarSelectedIndex, 1);
    EXPECT_EQ(routed, Lines{"center_social_main_avatar pops=0"}) << "the pop-up panels close first";
    // The third button leads to the same panel class and differs in the tab it selects, 4 instead
    // of 1.
    dialog.press("append");
    EXPECT_EQ(PanelSocialMainAvatar::s_tabBarSelectedIndex, 4);
}

TEST_F(PromptsTest, BuyingHeroPlaces) {
    GlobalFunction::popAvatarLen();
    const auto bagDialog = prompts.last();

    // The size is changed after the dialog was built, and the same dialog is pressed three times
    // in this test. Each press must therefore read the record anew, not the figures from when the
    // dialog opened.
    setAttr("avatar_len", 300);   // the largest size
    bagDialog.press("no");
    EXPECT_FALSE(prompts.last().buttons()) << "an error message";
    EXPECT_EQ(prompts.last().plain(), "t90005");

    // The next purchase is still allowed at 250 because the size is below 300, so the dialog
    // appears even though the coins are short.
    setAttr("avatar_len", 250);   // 80 coins for a price of 100
    bagDialog.press("no");
    const auto buy = prompts.last();
    EXPECT_TRUE(buy.buttons());
    EXPECT_EQ(buy.title, "t20096");
    EXPECT_EQ(buy.plain(), "t90004 5 100 250 300");
    EXPECT_EQ(buy.group->okA.length(), 2u) << "the shortage dialog takes this one's place";
    // The coins are checked on this press and not when the dialog opens: 80 is less than 100, so
    // the shortage dialog names the price and no request goes out.
    buy.press("ok");
    EXPECT_EQ(prompts.last().plain(), "t90051 100");
    EXPECT_TRUE(sent().empty());

    Value record = user();
    // Exactly the price is enough, as the comparison only refuses fewer coins than 100.
    record.set("coin", 100);
    bagDialog.press("no");
    prompts.last().press("ok");
    ASSERT_EQ(sent(), Lines{"user.expand_avatar_len"});
    // The request carries the size before the purchase, 250, and not the 255 that would follow
    // from it.
    EXPECT_EQ(transport->calls[0].envelope["params"]["avatar_len"].toNumber(), 250);
}

TEST_F(PromptsTest, EquipmentBagLeadsToDisassembling) {
    GlobalFunction::popEquipFull();
    const auto dialog = prompts.last();
    EXPECT_EQ(dialog.title, "t90226");
    EXPECT_EQ(dialog.plain(), "t10084");
    EXPECT_EQ(dialog.group->okUI.value(), "t90227");
    // An open panel makes the order visible. The log shows pops=1, so here the screen is asked for
    // while the panel is still open, the opposite of the hero bag dialog.
    openAPopUpPanel();
    dialog.press("ok");
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 4);
    EXPECT_EQ(routed, Lines{"equip_fun_change_base pops=1"});
    EXPECT_TRUE(game->mLayoutUIPop->mArr.empty()) << "then the pop-up panels close";
}

TEST_F(PromptsTest, FriendList) {
    GlobalData::s_tempFriend = Value::newArray();
    // Twenty friends fill the 20 places of the starting record. The friend list is kept apart from
    // the user record, so both sides of the comparison can be set on their own.
    for (int i = 0; i < 20; ++i) GlobalData::s_tempFriend.push(Value::newObject());
    // The array is shared with the configuration, so each setAt below changes what the next check
    // reads.
    Value config = GlobalData::s_mConfig_simple["friend_len"];

    // With the largest size lowered to 20 nothing more can be bought, so the check refuses with a
    // message instead of offering a purchase.
    config.setAt(3, 20);   // the list is at its largest size
    EXPECT_FALSE(GlobalFunction::checkFirendsLen());
    EXPECT_FALSE(prompts.last().buttons()) << "an error message";
    EXPECT_EQ(prompts.last().plain(), "t90007");

    // Now 20 friends face 25 places. The largest size is still 20, which shows that free room is
    // looked at first and the limit matters only once the list is full.
    setAttr("friend_len", 25);
    prompts.shown.clear();
    EXPECT_TRUE(GlobalFunction::checkFirendsLen());
    EXPECT_TRUE(prompts.shown.empty());

    setAttr("friend_len", 20);
    config.setAt(3, 50);
    Value record = user();
    // The coins match the price exactly, so the press below sends the request rather than showing
    // the shortage.
    record.set("coin", 30);
    EXPECT_FALSE(GlobalFunction::checkFirendsLen());
    const auto buy = prompts.last();
    EXPECT_EQ(buy.title, "");
    // The figures are the 5 places gained, the price of 30, the present size of 20 and the largest
    // size of 50.
    EXPECT_EQ(buy.plain(), "t90006 5 30 20 50");
    buy.press("ok");
    ASSERT_EQ(sent(), Lines{"user.expand_friend_len"});
    EXPECT_EQ(transport->calls[0].envelope["params"]["friend_len"].toNumber(), 20);

    // A configuration without the largest size can neither offer nor refuse the purchase: the
    // player is told it cannot be read, no "@3" and nothing sent.
    GlobalData::s_mConfig_simple.set("friend_len", Value::newArray({20, 5, 30}));
    prompts.shown.clear();
    EXPECT_FALSE(GlobalFunction::checkFirendsLen());
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_FALSE(prompts.last().buttons());
    // Message 99010 has no text in this fixture's table, so the test only looks for its number in
    // what is shown.
    EXPECT_NE(prompts.last().plain().find("99010"), std::string::npos) << prompts.last().plain();
    EXPECT_EQ(sent(), Lines{"user.expand_friend_len"}) << "nothing more sent";
}

TEST_F(PromptsTest, CasinoPromptsOpenTheShopThenTheirCasino) {
    GlobalFunction::popCasion_A();
    EXPECT_EQ(prompts.last().plain(), "t10040");
    EXPECT_EQ(prompts.last().group->aid.value(), "A_2009_5");
    // Starting from 1 makes sure that the 0 checked below was written by the press.
    PanelCenterShopVIP::s_selectType = 1;
    prompts.last().press("ok");
    EXPECT_EQ(PanelCenterShopVIP::s_selectType, 0);
    // One press asks for two screens. The shop goes into the history and the casino does not, so
    // the order and the nosave mark are both part of the result.
    EXPECT_EQ(routed, (Lines{"center_shopAndVIP pops=0", "center_casino_A nosave pops=0"}));

    routed.clear();
    GlobalFunction::popCasion_B("draw with coins");
    EXPECT_EQ(prompts.last().plain(), "draw with coins");
    prompts.last().press("ok");
    EXPECT_EQ(routed, (Lines{"center_shopAndVIP pops=0", "center_casino_B nosave pops=0"}));
}

TEST_F(PromptsTest, NotEnoughCoinsInItsThreeForms) {
    using com::pelvan::global::MainConfig;
    // Without coin sales the shortage is a plain message, whatever the price. The flag is static
    // and is switched back before the forms that offer the shop.
    MainConfig::s_canPay = false;
    GlobalFunction::popErrorCoin(100);
    EXPECT_EQ(prompts.last().plain(), "t90059 100");
    EXPECT_FALSE(prompts.last().group.has_value()) << "no way to the shop";
    MainConfig::s_canPay = true;

    openAPopUpPanel();
    // The "sys" form has its own title and no buttons. It closes the open panels itself, as there
    // is no press that could do it.
    GlobalFunction::popErrorCoin(100, nullptr, "sys");
    EXPECT_EQ(prompts.last().title, "t90010");
    EXPECT_EQ(prompts.last().plain(), "t90051 100");
    EXPECT_FALSE(prompts.last().group.has_value());
    EXPECT_TRUE(game->mLayoutUIPop->mArr.empty()) << "every pop-up panel closes";

    int other = 0;
    // A callback takes the place of the default way to the shop: the press runs it once and no
    // screen is asked for. The empty log also covers the two forms shown before.
    GlobalFunction::popErrorCoin(100, [&] { ++other; });
    EXPECT_EQ(prompts.last().title, "");
    EXPECT_EQ(prompts.last().group->aid.value(), "A_2009_5");
    prompts.last().press("ok");
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(routed.empty());

    GlobalFunction::popErrorCoin(100);
    prompts.last().press("ok");
    // The shortage dialog selects 1 in the shop, where the casino prompts select 0.
    EXPECT_EQ(PanelCenterShopVIP::s_selectType, 1);
    EXPECT_EQ(routed, Lines{"center_pvp_pay nosave pops=0"});
}

TEST_F(PromptsTest, VipPrompts) {
    using com::pelvan::global::MainConfig;
    // The braces mark a part of the text and are not shown in the plain form.
    GlobalFunction::check_vip_gotoShop("points {20}");
    const auto announcement = prompts.last();
    EXPECT_EQ(announcement.plain(), "points 20");
    EXPECT_EQ(announcement.group->okUI.value(), "t20121");
    EXPECT_EQ(announcement.group->noUI.value(), "t20224");
    // Here "ok" only dismisses the announcement, and it is the "no" button that leads to the shop.
    announcement.press("ok");
    EXPECT_TRUE(routed.empty());
    announcement.press("no");
    EXPECT_EQ(routed, Lines{"center_pvp_pay nosave pops=0"});

    routed.clear();
    GlobalFunction::popBuyVIP();
    EXPECT_EQ(prompts.last().plain(), "t90121");
    MainConfig::s_canPay = false;
    // The first popBuyVIP was not pressed, so it asked for no screen. The single route checked
    // below must come from the second call, which skips the dialog and leaves this count
    // unchanged.
    const std::size_t before = prompts.shown.size();
    GlobalFunction::popBuyVIP();
    EXPECT_EQ(prompts.shown.size(), before) << "without coin sales the shop opens at once";
    EXPECT_EQ(routed, Lines{"center_pvp_pay nosave pops=0"});
    // The flag is static, so it is put back for the tests that follow.
    MainConfig::s_canPay = true;
}

}  // namespace
