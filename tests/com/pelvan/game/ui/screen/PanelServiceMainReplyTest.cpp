// The login reply: the player record and its defaults, what is kept in memory and on the device,
// and the hand-over at the first whole-second tick once the second loading has finished (the
// tutorial's way to the new-character screen for a player without a name), with the retry dialog
// while the loading makes no progress. Time runs on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/screen/PanelServiceMain.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "engine/display/Sprite.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::screen::PanelServiceMain;
using com::pelvan::net::SendAndSelect;
using signin::GlobalData;
using platform::Value;

struct LoginReply : signin::SignInFixture {
    testing_store::TestStoreDir dir;
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    std::vector<std::string> alerts;
    GameHooks::Action retry;

    LoginReply() {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        platform::utils::resetTimingForTests();
        platform::utils::setClock(clock);
        GameHooks::get().popAlert = [this](const std::string&, const std::string& text, const std::string&,
                                           GameHooks::Action onButton) {
            alerts.push_back(text);
            retry = std::move(onButton);
        };
        // A channel of its own sign-in: the title screen opens no account pop-up.
        GlobalLocalStore::s_pf_type_curr = "tvky";
        GlobalData::s_pf_init = true;
        GlobalData::s_mServiceID = "1-02";
        SendAndSelect::s_systemTimer_nowSecond = 1772366400.25;
        PanelServiceMain::s_adStatus = false;
    }
    ~LoginReply() override {
        PanelServiceMain::stopHandOver();
        GameHooks::resetForTests();
        GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
        platform::utils::resetTimingForTests();
        PanelServiceMain::handOverSettings() = {};
        com::pelvan::game::ui::stage::LayoutUIService::s_loadRatio = 0;
        SendAndSelect::s_uid.clear();
        SendAndSelect::s_sessionid.clear();
    }

    // The sign-in layer with the title screen on it, as at start-up; with `loading` the second
    // loading counts as running (the test says when it ends).
    void showTitle(bool loading = true) {
        GlobalData::s_mEnqueue_isLoading = loading;
        service = std::make_shared<com::pelvan::game::ui::stage::LayoutUIService>();
        service->setScaleX(0.5);
        service->setScaleY(0.5);
        game->mLayoutUIService = service;
        stackLayers();
        gpu.root().addChildAt(service, 1);
        service->init();
        settle(2);
        GlobalData::s_mEnqueue_isLoading = false;
    }
    bool titleShown() const {
        return service && service->mPanelServiceMain && service->mPanelServiceMain->parent() == service.get();
    }
    bool newCharacterShown() const {
        return service && service->mPanelServiceMasterName && service->mPanelServiceMasterName->parent() == service.get();
    }
    void advance(double ms) {
        clock->advance(ms);
        platform::utils::runDueTimers();
    }
    static Value reply(Value data) {
        return Value::newObject({{"method", "user.login"},
                                 {"params", Value::newObject({{"zone", "1-02"}})},
                                 {"return_code", 0},
                                 {"data", std::move(data)}});
    }
    static Value player(const std::string& name) {
        return Value::newObject({{"uid", 10001},
                                 {"sessionid", "s-1"},
                                 {"name", name},
                                 {"attrs", Value::newObject({{"pvp_count", 5}})},
                                 {"records", Value::newObject()},
                                 {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject()},
                                                               {"A_2001_3|2", Value::newObject()}})},
                                 {"msg_num", 3}});
    }
};

TEST_F(LoginReply, TheRecordGetsItsDefaultsAndTheLoginIsKept) {
    GlobalData::s_load2Status = 0;   // no hand-over in this test
    PanelServiceMain::re_user_login(reply(player("Aldren")));
    const Value& record = GlobalData::s_userData();
    EXPECT_EQ(record["attrs"]["pvp_rank"].toInt32(), 99999);
    EXPECT_EQ(record["attrs"]["pvp_count"].toInt32(), 5);
    EXPECT_EQ(record["records"]["current_rank"].toInt32(), 99999);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
    EXPECT_EQ(SendAndSelect::s_uid, "10001");
    EXPECT_EQ(SendAndSelect::s_sessionid, "s-1");
    EXPECT_EQ(SendAndSelect::s_serviceId, "1-02");
    EXPECT_EQ(GlobalData::s_msg_new_num, 3);
    EXPECT_EQ(GlobalData::s_friendReques_new_num, 0) << "a missing counter counts 0";
    EXPECT_EQ(GlobalLocalStore::getSessionId(), "s-1");
    EXPECT_EQ(GlobalLocalStore::getServiceId(), "1-02");
    // The zone's login time: the server clock at the reply, in milliseconds.
    EXPECT_DOUBLE_EQ(GlobalData::s_mServiceID_obj["1-02"].toNumber(), 1772366400250.0);
    EXPECT_DOUBLE_EQ(GlobalLocalStore::getServiceIdObj()["1-02"].toNumber(), 1772366400250.0);
    EXPECT_TRUE(PanelServiceMain::s_adStatus);

    // Ranks the reply holds stay.
    Value ranked = player("Aldren");
    ranked.set("attrs", Value::newObject({{"pvp_rank", 12}}));
    PanelServiceMain::re_user_login(reply(ranked));
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["pvp_rank"].toInt32(), 12);
}

TEST_F(LoginReply, ThePerUserRecordIsWrittenOnTheFirstLoginAndReusedOnTheNext) {
    GlobalData::s_load2Status = 0;
    const std::string key = "10001_1-02";
    ASSERT_TRUE(GlobalLocalStore::getCurrUserData(key).isNullish());
    PanelServiceMain::re_user_login(reply(player("Aldren")));
    const Value first = GlobalLocalStore::getCurrUserData(key);
    ASSERT_TRUE(first.isObject());
    EXPECT_EQ(first["uid"].toString(), "10001");
    EXPECT_EQ(first["sessionid"].toString(), "s-1");
    EXPECT_TRUE(first["avatarLock"].isObject());
    EXPECT_TRUE(GlobalData::s_tempAvatarLock.isObject());

    // The player locked a hero meanwhile (kept on the device); the next login reads it back with
    // the new session and does not write the record again.
    GlobalLocalStore::setCurrUserData(key, Value::newObject({{"uid", "old"}, {"sessionid", "old"},
                                                             {"avatarLock", Value::newObject({{"A_1001_3|1", 1}})}}));
    Value again = player("Aldren");
    again.set("sessionid", "s-2");
    PanelServiceMain::re_user_login(reply(again));
    EXPECT_EQ(GlobalData::s_localUser["sessionid"].toString(), "s-2");
    EXPECT_EQ(GlobalData::s_tempAvatarLock["A_1001_3|1"].toInt32(), 1);
    EXPECT_EQ(GlobalLocalStore::getCurrUserData(key)["sessionid"].toString(), "old");
    // A stored record without hero locks leaves none.
    GlobalLocalStore::setCurrUserData(key, Value::newObject({{"uid", "old"}}));
    PanelServiceMain::re_user_login(reply(again));
    EXPECT_TRUE(GlobalData::s_tempAvatarLock.isNull());
}

TEST_F(LoginReply, WrongKindsOfFieldsChangeNothingAndAReplyWithoutARecordStays) {
    GlobalData::s_load2Status = 0;
    Value odd = player("");
    odd.set("uid", Value::newArray({1}));
    odd.set("msg_num", "many");
    odd.set("attrs", "none");
    PanelServiceMain::re_user_login(reply(odd));
    EXPECT_EQ(SendAndSelect::s_uid, "");
    EXPECT_EQ(GlobalData::s_msg_new_num, 0);
    EXPECT_EQ(GlobalData::s_userData()["attrs"].toString(), "none");

    // A success reply without params or data: no hand-over starts, and the player reads that the
    // sign-in's answer could not be read (not a command's name where a code would stand, nor what
    // a sign-in changed, which is nothing).
    PanelServiceMain::stopHandOver();
    GlobalData::s_userData(Value::null());
    std::vector<std::string> shown;
    GlobalFunction::s_alertFactory = [&](const std::string&, const std::string& info,
                                         std::optional<GlobalFunction::AlertButtonGroup>) {
        shown.push_back(info);
        return std::make_shared<engine::display::Sprite>();
    };
    GlobalLanguageStr::setText(std::to_string(SendAndSelect::REPLY_UNREADABLE),
                               "The server's answer could not be read. Please try again later.");
    GlobalLanguageStr::setText("99011", "The server's answer to the sign-in could not be read.");
    Value noData = reply(Value::null());
    PanelServiceMain::re_user_login(noData);
    Value noParams = reply(player("Aldren"));
    noParams.set("params", Value::null());
    PanelServiceMain::re_user_login(noParams);
    GlobalFunction::s_alertFactory = nullptr;
    GlobalLanguageStr::resetForTests();
    EXPECT_FALSE(PanelServiceMain::handOverWaiting());
    EXPECT_TRUE(GlobalData::s_userData().isNullish());
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& info : shown) {
        EXPECT_NE(info.find("sign-in"), std::string::npos) << info;
        EXPECT_NE(info.find("not be read"), std::string::npos) << info;   // the line may break before it
        EXPECT_EQ(info.find("what it changed"), std::string::npos) << info;
        EXPECT_EQ(info.find("try again later"), std::string::npos) << info;   // not the words of any reply
        EXPECT_EQ(info.find("user.login"), std::string::npos) << info;
    }
}

TEST_F(LoginReply, ANewPlayerGoesToTheNewCharacterScreenAtTheFirstWholeSecondTickAfterTheLoading) {
    GlobalData::s_load2Status = 0;
    showTitle();
    ASSERT_TRUE(titleShown());
    PanelServiceMain::re_user_login(reply(player("")));
    EXPECT_TRUE(PanelServiceMain::handOverWaiting());
    advance(1000);
    EXPECT_TRUE(titleShown()) << "the loading still runs";
    advance(500);
    GlobalData::s_load2Status = 1;   // the loading ends half-way through the second second
    advance(499);
    EXPECT_TRUE(titleShown());
    advance(1);
    EXPECT_FALSE(PanelServiceMain::handOverWaiting());
    EXPECT_FALSE(titleShown());
    EXPECT_TRUE(newCharacterShown());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(LoginReply, APlayerWithANameGetsTheGameScreens) {
    GlobalData::s_load2Status = 1;
    showTitle();
    PanelServiceMain::re_user_login(reply(player("A")));
    EXPECT_TRUE(titleShown()) << "at least one second passes";
    advance(1000);
    EXPECT_FALSE(PanelServiceMain::handOverWaiting());
    EXPECT_FALSE(newCharacterShown());
    EXPECT_TRUE(game->mLayoutUICenter) << "the game's layers are built";
}

TEST_F(LoginReply, ALoadingWithoutProgressShowsTheRetryDialogWhichWaitsAgain) {
    GlobalData::s_load2Status = 0;
    PanelServiceMain::handOverSettings().noProgressSeconds = 60;
    showTitle();
    PanelServiceMain::re_user_login(reply(player("")));
    using com::pelvan::game::ui::stage::LayoutUIService;
    // Progress resets the count.
    advance(30000);
    LayoutUIService::s_loadRatio = 0.5;   // seen at the tick of second 31
    advance(60000);
    EXPECT_TRUE(alerts.empty());
    advance(1000);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], text(90028));
    advance(120000);
    EXPECT_EQ(alerts.size(), 1u) << "one dialog at a time";
    ASSERT_TRUE(retry);
    // The retry while the load still runs: it waits its time again.
    GlobalData::s_mEnqueue_isLoading = true;
    retry();
    EXPECT_TRUE(PanelServiceMain::handOverWaiting());
    advance(59000);
    EXPECT_EQ(alerts.size(), 1u);
    advance(1000);
    ASSERT_EQ(alerts.size(), 2u) << "the retry waits its time again";
    // The retry after a load that failed (none runs): the load starts again and, once it has
    // loaded, the hand-over follows.
    GlobalData::s_mEnqueue_isLoading = false;
    retry();
    EXPECT_TRUE(GlobalData::s_mEnqueue_isLoading || GlobalData::s_load2Status == 1) << "the load starts again";
    for (int i = 0; i < 20 && !newCharacterShown(); ++i) {
        settle(1);
        advance(1000);
    }
    EXPECT_TRUE(newCharacterShown());
    EXPECT_FALSE(PanelServiceMain::handOverWaiting());
}

TEST_F(LoginReply, TheWaitEndsWithTheTitleScreen) {
    GlobalData::s_load2Status = 0;
    showTitle();
    PanelServiceMain::re_user_login(reply(player("")));
    advance(30000);
    service->showPanel("service_masterName");
    EXPECT_FALSE(PanelServiceMain::handOverWaiting());
    advance(120000);
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
