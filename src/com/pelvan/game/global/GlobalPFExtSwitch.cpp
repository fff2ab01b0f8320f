// Account and server switching through the publishers' SDKs, their customer service and the qv
// channels' account change, sharing, the fan page and the SDK-settings row on Android.
//
// Each switch call makes one context (a listen group): its handlers share it, a successful answer
// stops every listener of the call, and the context goes with the last listener an SDK holds. An
// answer with another result code leaves the call listening.
#include "com/pelvan/game/global/GlobalPFExt.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/DesktopOpener.h"
#include "platform/Json.h"

namespace com::pelvan::game::global {

using extensions::EventDispatcherExt;

namespace {

using game::global::GlobalData;
using game::global::GlobalLanguageStr;
using game::global::GlobalLocalStore;
using game::global::PlayerView;
using pelvan::global::GlobalStaticConst;
using pelvan::global::MainConfig;
using platform::Extension;
using platform::ExtensionEvent;
using platform::Value;
using pfext::text;

// getOtherSysHelp asks this after hobios and hobad. The match is exact, so a channel code that is
// in none of the three branches gets no call there and no message.
bool isQv(const std::string& pf) { return pf == "qvkt" || pf == "qvtstore" || pf == "qvnaver" || pf == "qvgoogle"; }

// The event type is looked up in the publisher's event class each time a listener is set. hobad
// uses the same event class slot as hobios, so both depend on that slot being filled.
std::string twConstant(const char* name) { return pfext::constantOf(MainConfig::classIOS_tw_event, name); }

void serverHook() {
    // The hook may be unset, so it is tested first; without one the new account is still stored
    // and nothing is refreshed.
    if (GlobalPFExt::s_serviceUpdateFun) GlobalPFExt::s_serviceUpdateFun();
}

// The publishers' answers, taken over as the edition sign-in stores them.
void takeOverHobios(const Value& data) {
    GlobalLocalStore::s_pf_uid_curr = text(data["password"]);
    GlobalLocalStore::s_pf_token_curr = text(data["userid"]);
    GlobalLocalStore::s_pf_sign = text(data["password"]);
    GlobalLocalStore::s_pf_userid = text(data["userid"]);
    GlobalLocalStore::s_pf_serverid = text(data["servers"]["serverid"]);
}

// hobad nests the account and the server in two objects. Single fields are copied out for sign-in
// and payment, and both objects are also kept whole because changeService, getOtherSysHelp and
// GlobalPay::payByOther hand them back to the SDK as JSON text.
void takeOverHobad(const Value& data) {
    const Value& user = data["tovraskUser"];
    const Value& server = data["tovraskServer"];
    GlobalLocalStore::s_pf_uid_curr = text(user["password"]);
    GlobalLocalStore::s_pf_token_curr = text(user["loginId"]);
    GlobalLocalStore::s_pf_sign = text(user["password"]);
    GlobalLocalStore::s_pf_userid = text(user["loginId"]);
    GlobalLocalStore::s_pf_serverid = text(server["serverid"]);
    GlobalLocalStore::s_pf_sessionId_pay = text(user["sessionId"]);
    // An absent object is stored as an explicit null, so the store holds either null or what this
    // answer carried, not the object of the previous account.
    GlobalLocalStore::s_pf_userObj = user.isNullish() ? Value(nullptr) : user;
    GlobalLocalStore::s_pf_serverObj = server.isNullish() ? Value(nullptr) : server;
}

// The publishers put their answer as JSON text in the event's data; the qv channels don't, and are
// read through event.get instead.
Value eventData(const ExtensionEvent& event) { return pfext::parseJson(text(event.data)); }

// hobios's callBack_tw: the answer, then both listeners stop and the title screen refreshes.
void listenHobiosLogin(const pfext::Group& group, const std::shared_ptr<Extension>& tw) {
    pfext::listenIn(group, tw, twConstant("LOGIN_CALLBACK"), [](const ExtensionEvent& event, pfext::ListenGroup& g) {
        // Any sign-in answer is taken here without looking at a result code, unlike hobad's. The
        // store is filled before the hook runs, so whatever the hook refreshes finds the new
        // account in place.
        takeOverHobios(eventData(event));
        g.stopAll();
        serverHook();
    });
}

// The hobad answers that succeed with 2000.
void listenHobad2000(const pfext::Group& group, const std::shared_ptr<Extension>& instance, const std::string& type) {
    pfext::listenIn(group, instance, type, [](const ExtensionEvent& event, pfext::ListenGroup& g) {
        const Value data = eventData(event);
        // Returning before stopAll keeps the group alive: after an answer with 1000, say, the
        // store is untouched and a later 2000 still completes the switch.
        if (data["resultCode"].toInt32() != 2000) return;
        takeOverHobad(data);
        g.stopAll();
        serverHook();
    });
}

std::string jsonOf(const Value& value) { return platform::Json::stringify(value); }

// Read from the player record at the time of the call, so a changed name is passed on with the
// next help request.
std::string playerName() { return text(GlobalData::s_userData()["name"]); }

}  // namespace

// hobios logs out of the SDK and leaves the game before its listeners are set; hobad quits the
// game before the SDK is asked to switch. Other channels do nothing here.
void GlobalPFExt::changeLogin() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (pf == "hobios") {
        auto tw = platform::asExtension(MainConfig::classIOS_tw_obj);
        pfext::callOn(tw, "logout");
        pfext::outApp();
        // One group serves both listeners, so a sign-in answer also ends the wait for a bind
        // answer, and a successful bind ends the wait for a sign-in.
        auto group = std::make_shared<pfext::ListenGroup>();
        listenHobiosLogin(group, tw);
        pfext::listenIn(group, tw, twConstant("BIND_CALLBACK"), [](const ExtensionEvent& event, pfext::ListenGroup& g) {
            const Value data = eventData(event);
            // Binding succeeds with 1000, where the hobad sign-in wants 2000. It replaces just the
            // stored user object: uid, token and server stay as they are and the hook isn't run,
            // since the player remains on the same account.
            if (data["resultCode"].toInt32() != 1000) return;
            const Value& user = data["tovraskUser"];
            GlobalLocalStore::s_pf_userObj = user.isNullish() ? Value(nullptr) : user;
            g.stopAll();
        });
    } else if (pf == "hobad") {
        PlayerView::get().quitGame();
        auto instance = pfext::instanceOf(MainConfig::classMainExtension);
        pfext::callOn(instance, "tovraskAsSwitchAccount");
        listenHobad2000(std::make_shared<pfext::ListenGroup>(), instance, twConstant("LOGIN_CALLBACK"));
    }
}

void GlobalPFExt::changeService() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (pf == "hobios") {
        auto tw = platform::asExtension(MainConfig::classIOS_tw_obj);
        // The listener is set before serverChange is called, so an answer sent during that call is
        // heard too. The SDK reports the new server as a sign-in, hence the same handler as in
        // changeLogin.
        listenHobiosLogin(std::make_shared<pfext::ListenGroup>(), tw);
        pfext::callOn(tw, "serverChange");
    } else if (pf == "hobad") {
        auto instance = pfext::instanceOf(MainConfig::classMainExtension);
        pfext::callOn(instance, "tovraskAsSwitchServer",
                      {Value(jsonOf(GlobalLocalStore::s_pf_userObj)), Value(jsonOf(GlobalLocalStore::s_pf_serverObj))});
        // The SDK may report the change under either of two event types. With both listeners in
        // one group, the first answer with 2000 stops the other, so the takeover and the hook run
        // once.
        auto group = std::make_shared<pfext::ListenGroup>();
        listenHobad2000(group, instance, twConstant("SERVER_CHANGE_CALLBACK"));
        listenHobad2000(group, instance, twConstant("LOGIN_CALLBACK"));
    }
}

// _code matters to the qv channels alone: 2 asks for the account change, any other value for
// doupgrade. hobios and hobad open the publisher's customer service whatever the code.
void GlobalPFExt::getOtherSysHelp(int _code) {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (pf == "hobios") {
        // The service id gets the game's prefix: with s_mServiceID 12 the SDK receives zav12.
        pfext::callOn(platform::asExtension(MainConfig::classIOS_tw_obj), "serviceviewaction",
                      {Value(playerName()), Value("zav" + GlobalData::s_mServiceID), Value(MainConfig::s_pf_app_name_curr)});
    } else if (pf == "hobad") {
        pfext::callOn(pfext::instanceOf(MainConfig::classMainExtension), "tovraskAsCS",
                      {Value(jsonOf(GlobalLocalStore::s_pf_userObj)), Value(jsonOf(GlobalLocalStore::s_pf_serverObj)),
                       Value(playerName())});
    } else if (isQv(pf)) {
        auto cls = platform::asExtension(MainConfig::classMainExtension);
        if (_code != 2) {
            pfext::callOn(cls, "doupgrade");
            // Leaves before s_callBack is replaced, so after doupgrade the status events still
            // reach the handler that was set before.
            return;
        }
        pfext::callOn(cls, "change");
        const auto& names = pelvan::global::ChannelSettings::current().classNames;
        // A missing entry, an empty class name and a class that isn't registered all end in the
        // message below; the change call has already gone out by then.
        const auto it = names.find("qvUserEvent");
        const Value userEvent = it == names.end() || it->second.empty() ? Value(nullptr)
                                                                       : platform::ExtensionRegistry::lookUp(it->second);
        if (platform::asExtension(userEvent)) {
            pfext::listenIn(std::make_shared<pfext::ListenGroup>(), cls, pfext::constantOf(userEvent, "UEventSuccess"),
                            [](const ExtensionEvent& event, pfext::ListenGroup& g) {
                                GlobalLocalStore::s_pf_uid_curr = text(event.get("loginkey"));
                                GlobalLocalStore::s_pf_token_curr = text(event.get("uid"));
                                // The listener is removed and the new account stored before the
                                // game is quit, so the next sign-in starts from these values.
                                g.stopAll();
                                PlayerView::get().quitGame();
                            });
        } else {
            std::fprintf(stderr, "zav: channel: no user-event class; the account change is not heard\n");
        }
        // callBackQV: the SDK's status events are dropped meanwhile.
        EventDispatcherExt::s_callBack = [](const ExtensionEvent&) {};
    }
}

// Indexes 0 to 5 map to language ids 95022 to 95027. Just 2 and 3 append str: index 2 with str 40
// gives text 95024 followed by 40, while index 4 ignores str. Any other index gives an empty text.
std::string GlobalPFExt::getShareContent(int index, const std::string& str) {
    switch (index) {
        case 0: return GlobalLanguageStr::getLanguageStr(Value(95022));
        case 1: return GlobalLanguageStr::getLanguageStr(Value(95023));
        case 2: return GlobalLanguageStr::getLanguageStr(Value(95024)) + str;
        case 3: return GlobalLanguageStr::getLanguageStr(Value(95025)) + str;
        case 4: return GlobalLanguageStr::getLanguageStr(Value(95026));
        case 5: return GlobalLanguageStr::getLanguageStr(Value(95027));
        default: return std::string();
    }
}

void GlobalPFExt::pfShare(int index, const std::string& str) {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    const std::string content = getShareContent(index, str);
    if (pf == "vqmios") {
        pfext::callOn(pfext::staticInstance(MainConfig::classMainExtension), "tovrShare",
                      {Value("ZAV Varanta"), Value(content), Value(GlobalLanguageStr::getLanguageStr(Value(95029))),
                       Value(GlobalLanguageStr::getLanguageStr(Value(95030)))});
    } else if (pf == "vqmad") {
        auto handler = std::make_shared<platform::ExtensionCallback>([](const std::vector<Value>& values) {
            // The SDK answers with its status event, or with the event's code and level.
            std::string level;
            // With two or more values the second is the level. A single value is either the event
            // object, whose level member is read, or the level itself. With no values the level
            // stays empty and counts as not done.
            if (values.size() > 1) level = text(values[1]);
            else if (!values.empty()) level = values[0].isObject() ? text(values[0]["level"]) : text(values[0]);
            GlobalPFExt::onStatusHandler(level);
        });
        // The callback goes first in the argument list and is cast to the platform's base object
        // so that it can travel as a Value.
        pfext::callOn(pfext::instanceOf(MainConfig::classMainExtension), "tovrFbShare",
                      {Value(std::static_pointer_cast<platform::Object>(handler)),
                       Value(GlobalLanguageStr::getLanguageStr(Value(95031))),
                       Value(GlobalLanguageStr::getLanguageStr(Value(95032))),
                       Value(GlobalLanguageStr::getLanguageStr(Value(95033))), Value(""), Value(content)});
    }
}

// Level 0 is the one success value. The result is only logged; no reward or player state depends
// on it.
void GlobalPFExt::onStatusHandler(const std::string& level) {
    std::fprintf(stderr, "zav: channel: share %s\n", level == "0" ? "done" : "not done");
}

void GlobalPFExt::faceBook() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    // The fan page belongs to the two vqm channels; for the others the button does nothing.
    if (pf != "vqmios" && pf != "vqmad") return;
    // The edition's fan page, a text of the language table; refused unless it is a web address.
    platform::DesktopOpener::openWebAddress(GlobalLanguageStr::getLanguageStr(Value(95028)));
}

void GlobalPFExt::extStatus() {
    // Both conditions must hold before a channel is looked at: on Android with an empty main
    // extension slot the row does nothing, not even for tvdk, whose branch makes no direct SDK
    // call here.
    if (!GlobalStaticConst::s_isAndroid || !platform::asExtension(MainConfig::classMainExtension)) return;
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (pf == "tvdk") extPF_quit();
    else if (pf == "qihoo") pfext::callOn(pfext::instanceOf(MainConfig::classMainExtension), "callSettings");
}

}  // namespace com::pelvan::game::global
