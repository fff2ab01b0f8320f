// The channel table behind start-up: every code's address, language, flags and extension slots on
// each platform, the Linux row, the debug override, missing classes, and the channel predicates.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/LocalStore.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/net/NetSettings.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::ChannelPlatform;
using com::pelvan::global::ChannelSettings;
using com::pelvan::global::ChannelTable;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using platform::ExtensionRegistry;
using platform::Value;

// A class that names itself; its objects name their class with " object".
class NamedClass : public platform::Extension {
public:
    explicit NamedClass(std::string name) : name_(std::move(name)) {}
    std::string qualifiedTypeName() const override { return name_; }
    // Only the first argument goes into the record, in brackets after the method name; a call
    // without arguments is recorded as the bare name. The answer is an empty value.
    Value call(const std::string& method, const std::vector<Value>& args) override {
        calls.push_back(method + (args.empty() ? "" : "(" + platform::ToString(args[0]) + ")"));
        return Value();
    }
    // The suffix lets a test tell a slot that holds the class itself from one that holds an object
    // made from it. The object is also kept in made, so the calls it received can be read later.
    std::shared_ptr<platform::Extension> construct() override {
        auto object = std::make_shared<NamedClass>(name_ + " object");
        made.push_back(object);
        return object;
    }
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<NamedClass>> made;

private:
    std::string name_;
};

// An empty slot gives "", which is how the expected rows write "no class". A value that is not an
// extension gives "?", so it cannot pass for an empty slot or match a class name.
std::string nameOf(const Value& slot) {
    if (slot.isNullish()) return "";
    auto named = slot.refAs<platform::Extension>();
    return named ? named->qualifiedTypeName() : "?";
}

// The keys are setting names that the table's slots refer to, the values the class names they
// resolve to. pzEvent and vqmEvent share a class, so code that registers by name must cope with a
// repeated value.
const std::map<std::string, std::string> SETTING_NAMES = {
    {"qvPlatform", "kr.edition::PlatformExtension"}, {"qvKt", "kr.store::KtExtension"},
    {"qvTstore", "kr.store::TstoreExtension"},       {"qvNaver", "kr.store::NaverExtension"},
    {"adbrix", "kr.track::AdbrixExtension"},          {"talk", "track::Talk"},
    {"inmobile", "track::Inmobile"},                  {"pzEvent", "com.tovrSDK.ios::TovrSDKEvent"},
    {"vqmEvent", "com.tovrSDK.ios::TovrSDKEvent"},    {"twEvent", "TovrSDKKit::TovrExEvent"},
    {"twIosAd", "TovrSDKKit::TovrAd"},                {"googleObb", "com.tovr::ObbExtension"},
    {"googleObbEvent", "com.tovr::ObbEvent"}};

class ChannelTableTest : public ::testing::Test {
protected:
    // Everything configured here is static state, so it must be in place before the first look-up.
    // The store works in a directory of its own, which keeps the install id of a test out of the
    // real store.
    void SetUp() override {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(storeDir.path()));
        platform::net::NetSettings settings = platform::net::NetSettings::current();
        settings.serverAddress = "http://c.test";
        platform::net::NetSettings::configure(settings);
        ChannelSettings channel;
        for (char letter = 'A'; letter <= 'L'; ++letter)
            if (letter != 'C') channel.addresses[std::string(1, letter)] = std::string("http://") + char(letter + 32) + ".test";
        channel.classNames = SETTING_NAMES;
        ChannelSettings::configure(channel);
    }
    // The tests write to process-wide state, so all of it goes back to its default here. The
    // platform type and the two platform flags are assigned by hand. The store is reset while
    // storeDir still exists, because members are destroyed after TearDown.
    void TearDown() override {
        ExtensionRegistry::resetForTests();
        ChannelSettings::resetForTests();
        platform::net::NetSettings::resetForTests();
        MainConfig::resetForTests();
        GlobalData::resetForTests();
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        platform::store::EncryptedLocalStore::resetForTests();
    }
    // Registers a class under every name the table and the platform steps use.
    std::map<std::string, std::shared_ptr<NamedClass>> registerAll() {
        std::map<std::string, std::shared_ptr<NamedClass>> classes;
        auto add = [&](const std::string& name) {
            // Names are skipped when empty, which happens for a setting that is not configured,
            // and when already added, since several rows and settings name the same class.
            if (name.empty() || classes.count(name)) return;
            auto cls = std::make_shared<NamedClass>(name);
            classes[name] = cls;
            // The factory hands out the same object at each look-up. That is why a test can find
            // the calls and made objects of a class through the returned map.
            ExtensionRegistry::registerClass(name, [cls] { return cls; });
        };
        for (const auto& row : ChannelTable::rows())
            for (const auto& slot : row.slots) add(ChannelSettings::current().className(slot));
        add("com.pelvan.ext.pelvan.main::PelvanExtension");
        add("com.tasvi.mobile.ext::TvNativeUtil");
        add("com.tasvi.sunshine.ext.deviceidentifier::TVDeviceIdentifier");
        return classes;
    }
    testing_store::TestStoreDir storeDir;
};

// An empty address means that no row applies on that platform, and an empty mainClass that the
// slot must stay null. The pointers are not copies, so the strings behind them must outlive the
// table.
struct Expected {
    const char* code;
    const char* os;
    const char* address;
    const char* language;
    bool special;
    const char* mainClass;   // name of classMainExtension
    const char* other;       // slot=name of one more slot, or ""
};

// The result has the same form as the spec, so the two can be compared directly. For
// "store=StoreIOS" it looks up "store" and appends the name found there. The spec "store=" demands
// an empty slot, while "" checks nothing. An unknown slot name throws from at and fails the test.
std::string otherSlot(const std::string& spec) {
    if (spec.empty()) return "";
    const std::string slot = spec.substr(0, spec.find('='));
    const std::map<std::string, const Value*> slots = {
        {"store", &MainConfig::classStoreIOS},      {"talk", &MainConfig::classTalkClass},
        {"pz", &MainConfig::classIOS_pz_event},     {"vqm", &MainConfig::classIOS_vqm_evt},
        {"twEvent", &MainConfig::classIOS_tw_event}, {"twObj", &MainConfig::classIOS_tw_obj},
        {"twAd", &MainConfig::classIOS_tw_ios_ad},   {"dx", &MainConfig::class_dianxin_event},
        {"obb", &MainConfig::classGoogleObbEx},      {"obbEvent", &MainConfig::classGoogleObbEvent},
        {"kt", &MainConfig::classQV_kt},             {"tstore", &MainConfig::classQV_tstore},
        {"naver", &MainConfig::classQV_naver},       {"adbrix", &MainConfig::classADbrix}};
    return slot + "=" + nameOf(*slots.at(slot));
}

TEST_F(ChannelTableTest, EveryRowOnItsPlatform) {
    auto classes = registerAll();
    // These two strings are named variables because the cases below store their c_str pointers;
    // they have to live until the loop has ended.
    const std::string pelvan = "com.pelvan.ext.pelvan.main::PelvanExtension";
    const std::string tsdk = "com.tasvi.ext.tsdk::ExtEventsDispatcher";
    const Expected cases[] = {
        {"wexun", "iOS", "http://a.test", "cn", false, "", ""},
        {"wexios", "iOS", "http://b.test", "cn", false, "", "store=StoreIOS"},
        {"tvios", "iOS", "http://c.test", "cn", false, "", "talk=track::Talk"},
        {"tvjs", "iOS", "http://d.test", "cn", true, "", "store=StoreIOS"},
        {"tv91ios", "iOS", "http://e.test", "cn", false, "com.nd.complatform::NdComPlatform", ""},
        {"tvky", "iOS", "http://e.test", "cn", false, "", ""},
        {"tvpp", "iOS", "http://e.test", "cn", false, "PPExt", ""},
        {"tvjsun", "iOS", "http://d.test", "cn", true, "", ""},
        {"tvun", "iOS", "http://c.test", "cn", true, "", "store="},
        {"pzios", "iOS", "http://f.test", "cn", false, "com.tovrSDK.ios::TovrSDKExtension", "pz=com.tovrSDK.ios::TovrSDKEvent"},
        {"hobios", "iOS", "http://g.test", "tw", false, "TovrSDKKit::TovrExContext", "twObj=TovrSDKKit::TovrExContext object"},
        {"vqmios", "iOS", "http://h.test", "cn", false, "com.tovrSDK.ios::TovrSDKExtension", "vqm=com.tovrSDK.ios::TovrSDKEvent"},
        {"ios1006", "iOS", "http://i.test", "cn", false, "", "store=StoreIOS"},
        {"qihoo", "Android", "http://j.test", "cn", false, "com.pelvan.ext.qh360.main::MainExtension", ""},
        {"tvjf", "Android", "http://e.test", "cn", false, "com.tasvi.gfan.ext.android::GFanExtForAndroid", ""},
        {"wexad", "Android", "http://a.test", "cn", false, pelvan.c_str(), ""},
        {"bralad", "Android", "http://e.test", "cn", false, pelvan.c_str(), ""},
        {"tvafw", "Android", "http://e.test", "cn", false, pelvan.c_str(), ""},
        {"tvdx", "Android", "http://e.test", "cn", false, "com.tasvi.ext.egamepay::ExtEventsDispatcher",
         "dx=com.tasvi.ext.egamepay::ExtEventsDispatcher object"},
        {"dwno1", "Android", "http://e.test", "cn", false, pelvan.c_str(), ""},
        {"kftx", "Android", "http://e.test", "cn", false, pelvan.c_str(), ""},
        {"tv91", "Android", "http://k.test", "cn", false, "com.nd.ext::NdCommplatform", ""},
        {"tvuc", "Android", "http://k.test", "cn", false, "com.pelvan.extensions::UCFun", ""},
        {"tvwdj", "Android", "http://k.test", "cn", false, "com.tasvi.wdj.ext.lib::ExtEventsDispatcher", ""},
        {"tvdk", "Android", "http://k.test", "cn", false, "com.dklib::ExtDispatcher", ""},
        {"tvxm", "Android", "http://e.test", "cn", false, "com.xiaomi.ext::XiaomiExtension", ""},
        {"tvaz", "Android", "http://e.test", "cn", false, "com.tasvi.az::ExtDispatcher", ""},
        {"tv37w", "Android", "http://e.test", "cn", false, "com.uuzu.ext::AndroidFgwan", ""},
        {"tvbd", "Android", "http://e.test", "cn", false, "com.tasvi.bfb::ExtDispatcher", ""},
        {"tvjsad", "Android", "http://d.test", "cn", true, pelvan.c_str(), ""},
        {"tvad", "Android", "http://c.test", "cn", false, pelvan.c_str(), ""},
        {"tvndw", "Android", "http://e.test", "cn", false, pelvan.c_str(), ""},
        {"tvppw", "Android", "http://e.test", "cn", false, tsdk.c_str(), ""},
        {"7k7k", "Android", "http://e.test", "cn", false, tsdk.c_str(), ""},
        {"bfyy", "Android", "http://e.test", "cn", false, tsdk.c_str(), ""},
        {"anfeng", "Android", "http://e.test", "cn", false, tsdk.c_str(), ""},
        {"kugou", "Android", "http://e.test", "cn", false, tsdk.c_str(), ""},
        {"hobad", "Android", "http://g.test", "tw", false, "com.tovrask.extlibzav::TovraskAsContext",
         "twEvent=TovrSDKKit::TovrExEvent"},
        {"vqmad", "Android", "http://h.test", "tw", false, "com.tovr::TovrPlatform", "obbEvent=com.tovr::ObbEvent"},
        {"qvkt", "Android", "http://l.test", "tw", false, "kr.edition::PlatformExtension object", "kt=kr.store::KtExtension object"},
        {"qvtstore", "Android", "http://l.test", "tw", false, "kr.edition::PlatformExtension object",
         "adbrix=kr.track::AdbrixExtension object"},
        {"qvnaver", "Android", "http://l.test", "tw", false, "kr.edition::PlatformExtension object",
         "naver=kr.store::NaverExtension object"},
        {"qvgoogle", "Android", "http://l.test", "tw", false, "", "adbrix="},
        // No row on that platform: no address, no extension.
        {"tvun", "Android", "", "cn", false, "", ""},
        {"qihoo", "iOS", "", "cn", false, "", ""},
        {"tvjsad", "iOS", "", "cn", false, "", ""},
        {"local", "iOS", "", "cn", false, "", ""},
        {"gameBaby", "Android", "", "cn", false, "", ""},
        {"tvun", "Window", "", "cn", false, "", ""},
        {"tvun", "Linux", "http://c.test", "cn", true, "", "store="},
        {"qihoo", "Linux", "", "cn", false, "", ""},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.os);
        // Slots that a row does not mention are left as they were, so a class from the case before
        // could be taken for this one's. The reset gives each case empty slots.
        MainConfig::resetForTests();
        MainConfig::getServiceURLByPF(c.code, c.os);
        EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, c.address);
        EXPECT_EQ(MainConfig::s_gameLanguage, c.language);
        EXPECT_EQ(MainConfig::gameSpecial, c.special);
        EXPECT_EQ(nameOf(MainConfig::classMainExtension), c.mainClass);
        EXPECT_EQ(otherSlot(c.other), c.other);
        // The device id sent to the server is the install id for every code and platform,
        // including those without a row.
        EXPECT_EQ(com::pelvan::net::SendAndSelect::s_MACID, com::pelvan::utils::LocalStore::installId());
        const std::string os = c.os;
        EXPECT_EQ(com::pelvan::utils::Tools::s_isAndroidB, os == "Android");
        // The tools class and the notification class depend on the platform alone. "gameBaby" on
        // Android has no row and no address, but still gets the tools class; "tvun" on Linux has a
        // row and gets neither.
        EXPECT_EQ(nameOf(MainConfig::classExtTools), os == "Android" ? "com.pelvan.ext.pelvan.main::PelvanExtension" : "");
        EXPECT_EQ(nameOf(MainConfig::classIOSLocalNotification), os == "iOS" ? "com.tasvi.mobile.ext::TvNativeUtil" : "");
    }
    // The art folder of the channels that download their art.
    MainConfig::getServiceURLByPF("vqmad", "Android");
    EXPECT_EQ(MainConfig::s_appAssetsDir, MainConfig::documentsDir());
    MainConfig::getServiceURLByPF("qvgoogle", "Android");
    EXPECT_EQ(MainConfig::s_appAssetsDir, MainConfig::applicationDir());
}

// Start-up must make one object, initialise it once and store that same object in the slot. The
// size is asserted before made[0] is read. An exact list of calls also rules out a second doInit.
TEST_F(ChannelTableTest, TStoreIsInitialisedOnceAtStart) {
    auto classes = registerAll();
    MainConfig::getServiceURLByPF("qvtstore", "Android");
    auto& tstore = classes.at("kr.store::TstoreExtension");
    ASSERT_EQ(tstore->made.size(), 1u);
    EXPECT_EQ(tstore->made[0]->calls, std::vector<std::string>{"doInit(development)"});
    EXPECT_EQ(MainConfig::classQV_tstore.refAs<NamedClass>(), tstore->made[0]);
}

TEST_F(ChannelTableTest, DebugOverrideEndsEveryRowOnAddressCInCn) {
    registerAll();
    MainConfig::s_isDebug = true;
    for (const auto& row : ChannelTable::rows()) {
        for (const char* os : {"iOS", "Android", "Linux", "Window"}) {
            MainConfig::getServiceURLByPF(std::string(row.code), os);
            EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://c.test") << row.code << " " << os;
            EXPECT_EQ(MainConfig::s_gameLanguage, "cn") << row.code << " " << os;
        }
    }
}

// Nothing is registered at first, so each class look-up fails. A missing class must not stop
// start-up: the slot stays null, the message names the class, and the address is set all the same.
TEST_F(ChannelTableTest, MissingClassIsLoggedAndLeavesTheSlotNull) {
    testing::internal::CaptureStderr();
    MainConfig::getServiceURLByPF("qihoo", "Android");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(MainConfig::classMainExtension.isNull());
    EXPECT_TRUE(MainConfig::classExtTools.isNull());
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://j.test");  // start-up goes on
    EXPECT_NE(log.find("no extension class com.pelvan.ext.qh360.main::MainExtension"), std::string::npos) << log;
    // The optional iOS classes are not reported.
    testing::internal::CaptureStderr();
    MainConfig::getServiceURLByPF("tvun", "iOS");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // An unset class-name setting leaves its slot null too.
    ChannelSettings settings = ChannelSettings::current();
    // With the setting removed, registerAll has no name for that slot and skips it. The message
    // then names the setting and not a class, and the other slots of the same row, such as
    // classADbrix, are still filled.
    settings.classNames.erase("qvKt");
    ChannelSettings::configure(settings);
    registerAll();
    testing::internal::CaptureStderr();
    MainConfig::getServiceURLByPF("qvkt", "Android");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no class name set for qvKt"), std::string::npos);
    EXPECT_TRUE(MainConfig::classQV_kt.isNull());
    EXPECT_FALSE(MainConfig::classADbrix.isNullish());
}

TEST_F(ChannelTableTest, LinuxLooksUpNoClass) {
    registerAll();
    // The counter runs on across the process, so its value before the loop is the base. The loop
    // includes "tvun", which does have settings on Linux; even that row must be applied without
    // asking the registry.
    const int before = ExtensionRegistry::lookUpCount();
    for (const auto& row : ChannelTable::rows()) MainConfig::getServiceURLByPF(std::string(row.code), "Linux");
    EXPECT_EQ(ExtensionRegistry::lookUpCount(), before);
}

TEST_F(ChannelTableTest, Predicates) {
    // client is the client configuration as JSON. The four flags are the expected answers on own
    // login, Apple payment, token and service, in the order in which they are checked below.
    struct Case {
        const char* code;
        const char* platform;   // "iOS", "Android" or "Linux"
        const char* client;
        bool own, applePay, token, pelvanService;
    };
    // The cases come in pairs that differ in one input. "tvpp" with self_login 1 is refused own
    // login on iOS and granted it on Linux; "wexad" gets it only with self_login 1; "qihoo" and
    // "sougou2" are refused despite it. "TVUN" shows that codes are case-sensitive.
    const Case cases[] = {
        {"tvun", "Linux", "{}", true, false, false, true},   // the Linux row is the iOS row of "tvun"
        {"tvun", "Linux", R"({"self_login": 0})", true, false, false, true},
        {"tvun", "Linux", R"({"self_login": 1})", true, false, false, true},
        {"tvun", "iOS", "{}", true, false, false, true},
        {"tvun", "Android", "{}", false, false, false, true},
        {"tvios", "Linux", "{}", false, true, true, true},   // other iOS codes: the default path
        {"tvios", "iOS", "{}", true, true, true, true},
        {"tvjs", "iOS", "{}", true, true, true, true},
        {"wexios", "iOS", "{}", true, true, true, true},
        {"ios1006", "iOS", "{}", true, true, true, true},
        {"hobios", "iOS", R"({"self_login": 1})", false, false, true, false},
        {"hobad", "Android", "{}", false, false, false, false},
        {"tvpp", "iOS", R"({"self_login": 1})", false, false, false, true},
        {"tvpp", "Linux", R"({"self_login": 1})", true, false, false, true},
        {"tvpp", "Linux", "{}", false, false, false, true},
        {"tvjsad", "Android", "{}", true, false, false, true},
        {"tvdx", "iOS", "{}", true, false, false, true},
        {"wexad", "Android", "{}", false, false, false, true},
        {"wexad", "Android", R"({"self_login": 1})", true, false, false, true},
        {"qq", "Linux", R"({"self_login": 1})", true, false, false, true},
        {"qihoo", "Android", R"({"self_login": 1})", false, false, false, true},
        {"sougou2", "Linux", R"({"self_login": 1})", false, false, false, true},
        {"local", "Linux", "{}", true, false, false, true},
        {"unknown", "Linux", R"({"self_login": 1})", true, false, false, true},
        {"TVUN", "Linux", "{}", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.platform + " " + c.client);
        GlobalLocalStore::s_pf_type_curr = c.code;
        // Linux sets neither flag, so the predicates see it as "not iOS and not Android". Both
        // flags are written in each round, which keeps the platform of the case before from
        // leaking in.
        GlobalStaticConst::s_isIOS = std::string(c.platform) == "iOS";
        GlobalStaticConst::s_isAndroid = std::string(c.platform) == "Android";
        GlobalData::s_mConfig_client = platform::Json::parse(c.client);
        EXPECT_EQ(GlobalFunction::check_usePelvanID(), c.own);
        EXPECT_EQ(GlobalFunction::check_isApplePay(), c.applePay);
        EXPECT_EQ(GlobalFunction::check_isHadTOKEN(), c.token);
        EXPECT_EQ(GlobalFunction::check_pf_usePelvanService(), c.pelvanService);
    }
}

// The same call runs twice with the script path set. The first time the debug build is off, so the
// variable has no effect and the main class is missing; the second time it is on, and the script
// supplies the classes. registerAll is not called, so the names found at the end can come only
// from the script.
TEST_F(ChannelTableTest, OnlyADebugBuildTakesAChannelScript) {
    const std::string script = zavtest::sourceDir() + "/tests/data/channels/qihoo.json";
    ::setenv("ZAV_CHANNEL_SCRIPT", script.c_str(), 1);
    testing::internal::CaptureStderr();
    MainConfig::setDebugBuildForTests(false);
    MainConfig::getServiceURLByPF("qihoo", "Android");
    EXPECT_TRUE(MainConfig::classMainExtension.isNull());
    MainConfig::setDebugBuildForTests(true);
    MainConfig::getServiceURLByPF("qihoo", "Android");
    // This ends the capture begun above and drops the text, which holds the expected report of the
    // missing class from the first call.
    testing::internal::GetCapturedStderr();
    ::unsetenv("ZAV_CHANNEL_SCRIPT");
    EXPECT_EQ(nameOf(MainConfig::classMainExtension), "com.pelvan.ext.qh360.main::MainExtension");
    EXPECT_EQ(nameOf(MainConfig::classExtTools), "com.pelvan.ext.pelvan.main::PelvanExtension");
}

}  // namespace
