/*
 * Checks which names the game's local values are stored under and what reading them back gives.
 * Each test works on an encrypted store in its own test directory. Values go in through the typed
 * setters and are read both through the matching getter and straight from LocalStore, so a getter
 * and setter that agree on a wrong name still fail. The later tests cover number parsing, ids that
 * are written once, the identity object sent for a player and the values held only in static
 * fields.
 */
#include "com/pelvan/game/global/GlobalLocalStore.h"

#include "com/pelvan/utils/LocalStore.h"
#include "platform/Json.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::utils::LocalStore;
using platform::Json;
using platform::Value;
using platform::store::EncryptedLocalStore;
using platform::store::StoreSettings;
using G = GlobalLocalStore;

namespace {

class GlobalLocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is pointed at the test directory before anything reads or writes it.
        EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
        G::resetForTests();
    }
    void TearDown() override {
        EncryptedLocalStore::resetForTests();
        G::resetForTests();
    }
    // As a member the directory outlives TearDown, so the store is reset before its directory
    // goes.
    testing_store::TestStoreDir dir;
};

// Each string key: its exact stored name, its writer and reader.
struct StringKey {
    const char* key;
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
};

TEST_F(GlobalLocalStoreTest, StringKeysUseTheirExactNames) {
    // The names are spelled out instead of taken from the class constants: a changed name would
    // leave values already on a device unread, and this table catches it. The loading info is a
    // number, so its pair converts to and from text.
    const StringKey keys[] = {
        {"$_key_pelvan_qzav_$_serviceId_$", G::setServiceId, G::getServiceId},
        {"$_key_pelvan_qzav_$_macId", G::setMACID, G::getMACID},
        {"$_key_pelvan_qzav_$_PF", G::setPF, G::getPF},
        {"$_key_pelvan_qzav_$_bundlingId", G::setBUNDLING, G::getBUNDLING},
        {"$_key_pelvan_qzav_$_last_user_gameId", G::setLastUserGameId, G::getLastUserGameId},
        {"$_key_pelvan_qzav_$_pfId", G::setPFID, G::getPFID},
        {"$_key_pelvan_qzav_$_pfSessionid", G::setPFSESSIONID, G::getPFSESSIONID},
        {"$_key_pelvan_qzav_$_version_cfg", G::setVersion_cfg, G::getVersion_cfg},
        {"$_key_pelvan_qzav_$_version_app", G::setVersion, G::getVersion},
        {"$_key_pelvan_qzav_$_pelvan_uid", G::setPelvanUID, G::getPelvanUID},
        {"$_key_pelvan_qzav_$_pelvan_pw", G::setPelvanPW, G::getPelvanPW},
        {"$_key_pelvan_qzav_Language", G::setGameLanguage, G::getGameLanguage},
        {"$_key_pelvan_qzav_IOSComment", G::setIOSComment, G::getIOSComment},
        {"$_key_pelvan_qzav_loading_info", [](const std::string& s) { G::setLoadingInfo(std::stoi(s)); },
         [] { return std::to_string(G::getLoadingInfo()); }},
        {"$_key_pelvan_qzav_sessionid", G::setSessionId, G::getSessionId},
        {"local_5star_avatar_first", G::set5StarAvatarFirst, G::get5StarAvatarFirst},
        {"local_6star_avatar_first", G::set6StarAvatarFirst, G::get6StarAvatarFirst},
    };
    int n = 0;
    for (const auto& k : keys) {
        // Each key is read before its own write but after the writes of the keys above it, so two
        // keys sharing one name would show up as a value that is not empty.
        EXPECT_EQ(k.get(), k.key == std::string("$_key_pelvan_qzav_loading_info") ? "0" : "") << k.key;
        // The value differs for each key, parses as an integer for the loading info, and has seven
        // digits, enough for the device id, which ignores shorter texts.
        const std::string value = std::to_string(1000000 + ++n);
        k.set(value);
        EXPECT_EQ(LocalStore::getItemStr(k.key), value) << k.key;
        EXPECT_EQ(k.get(), value) << k.key;
    }
}

struct ObjectKey {
    std::string key;
    std::function<void(const Value&)> set;
    std::function<Value()> get;
};

TEST_F(GlobalLocalStoreTest, ObjectKeysUseTheirExactNamesAndSuffixes) {
    // The caller builds the suffix, here "1001_3", and it is joined to the key with nothing in
    // between.
    const std::string suffix = std::string("1001") + "_" + "3";
    const ObjectKey keys[] = {
        {"$_key_pelvan_qzav_$_user_data_$1001_3", [&](const Value& v) { G::setCurrUserData(suffix, v); },
         [&] { return G::getCurrUserData(suffix); }},
        {"$_key_pelvan_qzav_$_music_$", G::setCurrMusic, G::getCurrMusic},
        {"$_key_pelvan_qzav_$_Icon_style_$", G::setIconStyle, G::getIconStyle},
        {"$_key_pelvan_qzav_$_help_tips_$", G::setHelpTips, G::getHelpTips},
        {"$_key_pelvan_qzav_$_radio_$", G::setRadio, G::getRadio},
        {"$_key_pelvan_qzav_$_serviceId_obj_$", G::setServiceIdObj, G::getServiceIdObj},
        {"$_key_pelvan_qzav_$_guide_new_$1001_3", [&](const Value& v) { G::setCurrUserGuide(suffix, v); },
         [&] { return G::getCurrUserGuide(suffix); }},
        {"$_key_pelvan_qzav_$_version_config_obj", G::setConfig_obj, G::getConfig_obj},
    };
    int n = 0;
    for (const auto& k : keys) {
        EXPECT_TRUE(k.get().isNull()) << k.key;
        const Value value = Value::newObject({{"n", ++n}, {"list", Value::newArray({1, "two"})}});
        k.set(value);
        // Comparing JSON text covers the nested list and the order of the members too.
        EXPECT_EQ(Json::stringify(LocalStore::getItemObj(k.key)), Json::stringify(value)) << k.key;
        EXPECT_EQ(Json::stringify(k.get()), Json::stringify(value)) << k.key;
    }
    // Scalars under object keys, as the icon style and help tips are kept.
    G::setIconStyle(1);
    EXPECT_EQ(G::getIconStyle().toInt32(), 1);
}

TEST_F(GlobalLocalStoreTest, LoadingInfoReadsNumbersAndTreatsTextAsZero) {
    // The text is converted as a script runtime converts a string to a number, then cut to an
    // integer: "1e2" gives 100 and "0x10" gives 16, where std::stoi would stop at 1 and 0. Text
    // that is no number gives 0.
    const struct { const char* stored; int expected; } cases[] = {
        {"12", 12}, {"a", 0}, {"", 0}, {"7.9", 7}, {" 4 ", 4}, {"-3", -3}, {"1e2", 100}, {"0x10", 16},
    };
    for (const auto& c : cases) {
        LocalStore::setItemStr(G::LOCAL_LOADING_INFO, c.stored);
        EXPECT_EQ(G::getLoadingInfo(), c.expected) << '"' << c.stored << '"';
    }
    G::setLoadingInfo(13);
    EXPECT_EQ(LocalStore::getItemStr(G::LOCAL_LOADING_INFO), "13");
}

TEST_F(GlobalLocalStoreTest, DeviceAndBindingIdsAreWrittenOnce) {
    LocalStore::setItemStr(G::ID_MAC, "abc");   // too short to count
    EXPECT_EQ(G::getMACID(), "");
    G::setMACID("0123456789abcdef");
    EXPECT_EQ(G::getMACID(), "0123456789abcdef");
    // A stored id that counts is never overwritten, so the second value is dropped.
    G::setMACID("replacement");
    EXPECT_EQ(G::getMACID(), "0123456789abcdef");
    // Length is counted in characters, not bytes. Six characters are too few, though their
    // eighteen bytes would pass a byte count.
    LocalStore::setItemStr(G::ID_MAC, "\xe9\xad\x94\xe7\x8e\x8b\xe9\xad\x94\xe7\x8e\x8b\xe9\xad\x94\xe7\x8e\x8b");
    EXPECT_EQ(G::getMACID(), "") << "six characters, eighteen bytes";

    G::setBUNDLING("b1");
    G::setBUNDLING("b2");
    EXPECT_EQ(G::getBUNDLING(), "b1");
}

TEST_F(GlobalLocalStoreTest, SendObjIsTheGuestIdentityUntilAChannelIsStored) {
    const std::string installId = LocalStore::installId();
    // Members are listed in their own order, so the comparisons below also fix the order of the
    // fields.
    const auto identity = [](const Value& v) {
        std::vector<std::string> out;
        for (const auto& [k, m] : v.object()->members()) out.push_back(k + "=" + m.toString());
        return out;
    };
    using Fields = std::vector<std::string>;

    // Nothing stored: "local" is stored and the install id is the guest's key.
    EXPECT_EQ(identity(G::getSendObj(installId)),
              (Fields{"local_session_key=" + installId, "session_key=", "pf=local", "sessionid="}));
    // Reading the identity has a side effect: the first call stores "local". The second call then
    // finds a stored channel and must still give the same guest identity.
    EXPECT_EQ(G::getPF(), "local");
    EXPECT_EQ(identity(G::getSendObj(installId)),
              (Fields{"local_session_key=" + installId, "session_key=", "pf=local", "sessionid="}));

    // A channel code with nothing else stored.
    G::setPF(G::PF_TYPE_UC);
    // The install id is sent only for the "local" channel; any other code leaves local_session_key
    // empty.
    EXPECT_EQ(identity(G::getSendObj(installId)), (Fields{"local_session_key=", "session_key=", "pf=tvuc", "sessionid="}));

    // A bound channel identity.
    EXPECT_EQ(identity(G::bingding("u77", "s88", "qq")),
              (Fields{"local_session_key=", "session_key=u77", "pf=qq", "sessionid=s88"}));
    // The same fields come back from the store, so the binding was saved and not merely returned.
    EXPECT_EQ(identity(G::getSendObj(installId)),
              (Fields{"local_session_key=", "session_key=u77", "pf=qq", "sessionid=s88"}));
}

TEST_F(GlobalLocalStoreTest, ChannelSessionValuesStartEmptyAndAreNeverStored) {
    EXPECT_EQ(G::s_pf_type_curr, "local");
    EXPECT_EQ(G::s_pf_token_curr, "");
    EXPECT_TRUE(G::s_pf_userObj.isNull());
    // NaN is unequal even to itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(G::s_pf_token_timer_curr));
    G::s_pf_token_curr = "channel-token";
    EncryptedLocalStore::close();
    // Closing the store leaves the token alone because it lives in a static field; resetForTests
    // is what empties it.
    EXPECT_EQ(G::s_pf_token_curr, "channel-token");
    G::resetForTests();
    EXPECT_EQ(G::s_pf_token_curr, "");
    // These constants are C strings; STREQ compares their characters, where EQ would compare
    // pointers.
    EXPECT_STREQ(G::PF_TYPE_tvSouGou3, "sougou3");
    EXPECT_STREQ(G::PF_TYPE_twios, "hobios");
    EXPECT_STREQ(G::PF_SDK_RETURN_TAG, "::");
}

}  // namespace
