// The login request of the title screen per channel and platform: the identity fields of
// "user.login", the SDK's sign-in where a credential is missing, and the zone choice at arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ChannelFixture.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/screen/PanelServiceMain.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::screen::PanelServiceMain;
using com::pelvan::net::SendAndSelect;
using platform::Value;

constexpr const char* kInstall = "install-7f3a9c21";

class LoginRequest : public zavtest::ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        SendAndSelect::s_MACID = kInstall;
        GlobalData::s_mServiceID = "1-02";
    }
    void TearDown() override {
        platform::store::EncryptedLocalStore::resetForTests();
        SendAndSelect::s_MACID.clear();
        GlobalData::s_mServiceID.clear();
        GlobalData::s_notificationsIOS_token = Value::null();
        com::pelvan::global::GlobalConfig::ppw_timer.clear();
        ChannelFixture::TearDown();
    }
    testing_store::TestStoreDir dir;
};

struct Case {
    const char* platformWord;
    const char* code;
    const char* token;
    const char* uid;
    // Expected fields; "-" for a field that is absent.
    const char* localKey;
    const char* sessionKey;
    const char* sessionId;
    const char* pf;
    const char* mac;
};

std::string field(const Value& params, const char* name) {
    const Value& v = params[name];
    return v.isUndefined() ? "-" : v.toString();
}

// The stored channel is "local" (a fresh device): the base identity is the install id as the
// device key, no credentials.
TEST_F(LoginRequest, EachChannelSendsItsCredentialsInItsFields) {
    const std::vector<Case> cases = {
        {"Android", "wexad", "T", "U", "", "T", "U", "wexad", kInstall},
        {"Android", "qihoo", "T", "U", "", "T", "", "qihoo", kInstall},
        {"Android", "tvuc", "T", "U", "", "", "U", "tvuc", kInstall},
        // tvbd never writes session_key: the base identity's (empty) stays.
        {"Android", "tvbd", "T", "U", "", "", "U", "tvbd", kInstall},
        // tvwdj: the reverse of its neighbours.
        {"Android", "tvwdj", "T", "U", "", "U", "T", "tvwdj", kInstall},
        {"Android", "tvppw", "T", "U", "", "T", "U", "tvppw", kInstall},
        // vqmad keeps the base identity's device key; vqmios sends it empty.
        {"Android", "vqmad", "T", "U", kInstall, "", "", "vqmad", kInstall},
        {"Android", "hobad", "T", "U", "", "", "", "hobad", kInstall},
        {"iOS", "vqmios", "T", "U", "", "", "", "vqmios", kInstall},
        {"iOS", "tvpp", "T", "U", "", "T", "", "tvpp", kInstall},
        {"iOS", "wexios", "T", "U", "", "T", "U", "wexios", kInstall},
        // The Linux build of tvun: the own account's id and password.
        {"Linux", "tvun", "player@example.com", "s3cret", "", "player@example.com", "s3cret", "tvun", kInstall},
        // "local" sends mac as the empty string.
        {"Linux", "local", "T", "U", "", "T", "U", "local", ""},
        // An Android channel on another platform is unrecognised: the base identity, no mac.
        {"Linux", "wexad", "T", "U", kInstall, "", "", "local", "-"},
        {"iOS", "qihoo", "T", "U", kInstall, "", "", "local", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platformWord) + " " + c.code);
        channel(c.code, c.platformWord);
        GlobalLocalStore::s_pf_token_curr = c.token;
        GlobalLocalStore::s_pf_uid_curr = c.uid;
        const Value params = PanelServiceMain::loginParams();
        ASSERT_TRUE(params.isObject());
        EXPECT_EQ(field(params, "local_session_key"), c.localKey);
        EXPECT_EQ(field(params, "session_key"), c.sessionKey);
        EXPECT_EQ(field(params, "sessionid"), c.sessionId);
        EXPECT_EQ(field(params, "pf"), c.pf);
        EXPECT_EQ(field(params, "mac"), c.mac);
        EXPECT_EQ(field(params, "zone"), "1-02");
        EXPECT_TRUE(params["holdLoading"].toBoolean());
        EXPECT_TRUE(params["nowLoading"].toBoolean());
        EXPECT_TRUE(takeLog().empty()) << "no SDK call for a channel with its credentials";
    }
}

TEST_F(LoginRequest, PublisherChannelsPassTheirSignedFieldsThrough) {
    GlobalLocalStore::s_pf_timestamp = "1772366400";
    GlobalLocalStore::s_pf_sign = "sig-ab12";
    GlobalLocalStore::s_pf_userid = "pub-77";
    com::pelvan::global::GlobalConfig::ppw_timer = "jset-5";
    struct Extra {
        const char* platformWord;
        const char* code;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Extra> cases = {
        {"Android", "vqmad", {"timestamp", "sign", "userid"}, {"time", "ios_token"}},
        {"Android", "hobad", {"sign", "userid"}, {"timestamp", "time"}},
        {"Android", "7k7k", {"time"}, {"timestamp", "sign", "userid"}},
        {"iOS", "pzios", {"sign", "userid", "timestamp"}, {"time"}},
        {"iOS", "hobios", {"sign", "userid"}, {"timestamp"}},
        {"Android", "wexad", {}, {"time", "timestamp", "sign", "userid", "ios_token"}},
    };
    for (const Extra& c : cases) {
        SCOPED_TRACE(c.code);
        channel(c.code, c.platformWord);
        GlobalLocalStore::s_pf_token_curr = "T";
        GlobalLocalStore::s_pf_uid_curr = "U";
        const Value params = PanelServiceMain::loginParams();
        ASSERT_TRUE(params.isObject());
        for (const auto& name : c.present) EXPECT_FALSE(params[name].isUndefined()) << name;
        for (const auto& name : c.absent) EXPECT_TRUE(params[name].isUndefined()) << name;
        if (!params["time"].isUndefined()) {
            EXPECT_EQ(params["time"].toString(), "jset-5");
        }
        if (!params["sign"].isUndefined()) {
            EXPECT_EQ(params["sign"].toString(), "sig-ab12");
        }
    }
}

// "tvwdj" and the tvppw family sign in through their SDK first when a credential is missing.
TEST_F(LoginRequest, SdkChannelsWithoutACredentialSignInInsteadOfSending) {
    struct Sdk {
        const char* code;
        const char* token;
        const char* uid;
        bool signsIn;
    };
    const std::vector<Sdk> cases = {
        {"tvwdj", "T", "", true},   {"tvwdj", "", "U", true},  {"tvwdj", "T", "U", false},
        {"tvppw", "T", "", true},   {"sougou3", "", "U", true}, {"gameBaby", "T", "U", false},
        // Not an SDK-check channel: empty credentials are sent as they are.
        {"wexad", "", "", false},
    };
    for (const Sdk& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " '" + c.token + "' '" + c.uid + "'");
        channel(c.code, "Android");
        GlobalLocalStore::s_pf_token_curr = c.token;
        GlobalLocalStore::s_pf_uid_curr = c.uid;
        const Value params = PanelServiceMain::loginParams();
        const auto calls = takeLog();
        if (c.signsIn) {
            EXPECT_TRUE(params.isNullish());
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], "Sdk:tvLogin()");
        } else {
            EXPECT_TRUE(params.isObject());
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(LoginRequest, AppStoreChannelsSendThePushTokenOrNull) {
    channel("tvios", "iOS");
    GlobalLocalStore::s_pf_token_curr = "T";
    GlobalLocalStore::s_pf_uid_curr = "U";
    Value params = PanelServiceMain::loginParams();
    ASSERT_TRUE(params.isObject());
    EXPECT_TRUE(params.has("ios_token"));
    EXPECT_TRUE(params["ios_token"].isNull());
    GlobalData::s_notificationsIOS_token = Value("push-42");
    params = PanelServiceMain::loginParams();
    EXPECT_EQ(params["ios_token"].toString(), "push-42");
    // A channel of no App Store sends none.
    channel("tvpp", "iOS");
    EXPECT_FALSE(PanelServiceMain::loginParams().has("ios_token"));
}

// On iOS (and for "local") the return reminder is scheduled with every login request, also for a
// code no row knows; an Android channel schedules none.
TEST_F(LoginRequest, TheReturnReminderIsScheduledOnIOSAndForLocal) {
    std::vector<double> reminders;
    GlobalPFExt::s_localNotice = [&](double seconds, const std::string&) { reminders.push_back(seconds); };
    struct Case {
        const char* platformWord;
        const char* code;
        std::size_t reminders;
    };
    for (const Case& c : {Case{"iOS", "tvios", 1}, Case{"iOS", "no-such-code", 1}, Case{"Linux", "local", 1},
                          Case{"Android", "wexad", 0}}) {
        SCOPED_TRACE(c.code);
        reminders.clear();
        channel(c.code, c.platformWord);
        PanelServiceMain::loginParams();
        ASSERT_EQ(reminders.size(), c.reminders);
        if (!reminders.empty()) {
            EXPECT_EQ(reminders[0], 86400);
        }
    }
}

// A channel stored on the device (not "local") gives the stored channel user as the base identity.
TEST_F(LoginRequest, AStoredChannelIdentityIsTheBaseOfUnrecognisedChannels) {
    GlobalLocalStore::bingding("pf-user-9", "pf-session-9", "sina");
    channel("sina", "Android");
    const Value params = PanelServiceMain::loginParams();
    EXPECT_EQ(field(params, "local_session_key"), "");
    EXPECT_EQ(field(params, "session_key"), "pf-user-9");
    EXPECT_EQ(field(params, "sessionid"), "pf-session-9");
    EXPECT_EQ(field(params, "pf"), "sina");
    EXPECT_EQ(field(params, "mac"), "-");
}

// The analytics login of "tvios" fires on the first login of the run only.
TEST_F(LoginRequest, TheAnalyticsLoginOfTviosFiresOnceARun) {
    channel("tvios", "iOS");
    auto talk = make("Talk");
    MainConfig::classTalkClass = talk->self();
    PanelServiceMain::s_adStatus = false;
    GlobalData::s_load2Status = 0;
    const Value reply = Value::newObject(
        {{"method", "user.login"}, {"params", Value::newObject({{"zone", "1-02"}})}, {"return_code", 0},
         {"data", Value::newObject({{"uid", "10001"}, {"sessionid", "s-1"}, {"name", "A"}})}});
    PanelServiceMain::re_user_login(reply);
    PanelServiceMain::re_user_login(reply);
    PanelServiceMain::stopHandOver();
    const auto calls = takeLog();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Talk:onLogin(s:10001)"), 1) << ::testing::PrintToString(calls);
    MainConfig::classTalkClass = Value();
    PanelServiceMain::s_adStatus = false;
    GlobalData::s_userData(Value::null());
}

// ---- The zone choice ----

Value zone(const char* name, double openSeconds, int state) {
    return Value::newArray({name, Value::date(openSeconds * 1000), state, ""});
}

TEST(ZoneChoice, TheStoredZoneStaysWhileItHasOpenedElseTheFirstOpenedNormalZone) {
    Value zones = Value::newObject();
    zones.set("1-01", zone("Busy", 100, 2));
    zones.set("1-02", zone("Calm", 200, 0));
    zones.set("2-01", zone("Soon", 5000, 0));
    const double now = 1000;
    EXPECT_EQ(PanelServiceMain::chooseZone("1-01", zones, now), "1-01");
    // A stored zone that opens in the future, or one the table no longer has, is replaced.
    EXPECT_EQ(PanelServiceMain::chooseZone("2-01", zones, now), "1-02");
    EXPECT_EQ(PanelServiceMain::chooseZone("9-09", zones, now), "1-02");
    EXPECT_EQ(PanelServiceMain::chooseZone("", zones, now), "1-02");
    // A zone opening exactly at the clock's second has not opened.
    EXPECT_EQ(PanelServiceMain::chooseZone("2-01", zones, 5000), "1-02");
    EXPECT_EQ(PanelServiceMain::chooseZone("2-01", zones, 5000.5), "2-01");
    // Every opened zone busy: the second pass takes the first opened one.
    Value busy = Value::newObject();
    busy.set("3-01", zone("Later", 900, 1));
    busy.set("1-01", zone("Busy", 100, 2));
    EXPECT_EQ(PanelServiceMain::chooseZone("", busy, now), "3-01");
    // Nothing opened: no zone (the title screen then falls back to 1-01).
    EXPECT_EQ(PanelServiceMain::chooseZone("", busy, 50), "");
    EXPECT_EQ(PanelServiceMain::chooseZone("1-01", Value::null(), now), "");
}

}  // namespace
