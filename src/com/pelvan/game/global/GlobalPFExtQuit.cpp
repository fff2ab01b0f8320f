// Leaving the game through the channel's SDK, and the SDK's own pages (forum, tool bar, platform,
// feedback, exit, pause, account centres) by type code, with the handlers of the account centres,
// which store the new credentials and go back to the start.
#include "com/pelvan/game/global/GlobalPFExt.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/ChannelKeys.h"
#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Xml.h"

namespace com::pelvan::game::global {

using extensions::EventDispatcherExt;
using extensions::ChannelKeys;

namespace {

using game::global::GlobalLocalStore;
using game::global::PlayerView;
using pelvan::global::GlobalStaticConst;
using pelvan::global::MainConfig;
using platform::Extension;
using platform::ExtensionEvent;
using platform::Value;
using pfext::text;

// A build flagged Android whose main class does not resolve to an extension counts as false here,
// so the callers move on to their later branches.
bool androidWithClass() { return GlobalStaticConst::s_isAndroid && platform::asExtension(MainConfig::classMainExtension); }

// The match is exact and case-sensitive. A code found here gets the tvExit call in extPF_quit; an
// Android code with no branch there leaves without any SDK call.
bool isFamily(const std::string& pf) {
    for (const char* code : {"tvppw", "7k7k", "bfyy", "anfeng", "kugou", "gameBaby", "sougou1", "sougou2", "sougou3"})
        if (pf == code) return true;
    return false;
}

// The action may be empty, and calling an empty std::function throws std::bad_function_call.
void runFallback(const GlobalPFExt::Action& fallback) {
    if (fallback) fallback();
}

// The quit handlers: the SDK's exit reported.
void quit91(const ExtensionEvent& event) {
    // Other codes are ignored and the handler stays installed, so the application remains open
    // until this one arrives.
    if (event.code == "NdExitFunction") pfext::outApp();
}

// This channel's answer is matched in the event's level, where quit91 looks at the code.
void quitWdj(const ExtensionEvent& event) {
    if (event.level == "LogoutSuccess") pfext::outApp();
}

// tv91ios platform pages: a new sign-in inside them, or leaving them signed out, goes back to start.
void pages91ios(const std::shared_ptr<Extension>& instance, const ExtensionEvent& event) {
    // The level of a login notification carries XML. Parsing comes first, so a malformed message
    // leaves the stored credentials as they were.
    if (event.code == "kNdCPLoginNotification") {
        int error = -12, result = 0;
        try {
            const platform::XmlNode root = platform::XmlNode::parse(event.level);
            error = Value(root.child("error").text()).toInt32();
            result = Value(root.child("result").text()).toInt32();
        } catch (const std::exception&) {
            return;   // not XML: nothing changed
        }
        // Both conditions must hold to go on: error 0 with result 1 stores the credentials, error
        // 0 with result 0 returns, and error -12 returns whatever the result.
        if (error == -12 || result != 1) return;
        GlobalLocalStore::s_pf_token_curr = text(pfext::callOn(instance, "loginUin"));
        GlobalLocalStore::s_pf_uid_curr = text(pfext::callOn(instance, "sessionId"));
        PlayerView::get().quitGame();
    } else if (event.code == "kNdCPLeavePlatformNotification") {
        // Leaving the pages while still signed in changes nothing. With a null instance callOn
        // gives undefined, which is taken as signed out.
        if (!pfext::callOn(instance, "isLogined").toBoolean()) PlayerView::get().quitGame();
    }
}

// tvaz's account centre and floating button: a log-out goes back to start.
void anzhiPages(const ExtensionEvent& event) {
    // The outcome sits in the callback_key field of the JSON in level; keys other than key_logout
    // are ignored and the game goes on.
    if (event.code != "AZCallback") return;
    const Value level = pfext::parseJson(event.level);
    if (text(level["callback_key"]) == "key_logout") PlayerView::get().quitGame();
}

// tvpp's account centre (type 55).
void ppCentre(const std::shared_ptr<Extension>& instance, GlobalPFExt::Action fallback) {
    // The order of the rows matters: the listener below tells the events apart by position,
    // types[0] and types[1] for closing, types[2] for logging off and types[3] for signing in.
    // Reordering the rows would swap the reactions.
    static constexpr const char* CLASSES[4][2] = {{"ppEvents::PPClosePageViewEvent", "PP_CLOSEPAGEVIEW_EVENT"},
                                                 {"ppEvents::PPCloseWebViewEvent", "PP_CLOSEWEBVIEW_EVENT"},
                                                 {"ppEvents::PPLogOffEvent", "PP_LOGOFF_EVENT"},
                                                 {"ppEvents::PPLoginEvent", "PP_LOGIN_EVENT"}};
    // The names are collected before the centre is shown, so a class missing in the third row
    // returns with nothing opened and no listener added.
    std::vector<std::string> types;
    for (const auto& [name, constant] : CLASSES) {
        auto eventClass = platform::asExtension(platform::ExtensionRegistry::lookUp(name));
        // Without the classes the centre's answers could not be told apart: it is not opened.
        if (!eventClass) {
            std::fprintf(stderr, "zav: channel: no event class %s, no account centre\n", name);
            return;
        }
        // The event name is read from the SDK class's own constant, so the listeners follow
        // whatever string that class defines.
        types.push_back(text(eventClass->member(constant)));
    }
    pfext::callOn(instance, "showCenterView");
    // The four listeners share this one group, so a stopAll from whichever event comes first
    // removes the others too.
    auto group = std::make_shared<pfext::ListenGroup>();
    for (const std::string& type : types) {
        // The captures are copies because the listener runs after ppCentre has returned.
        pfext::listenIn(group, instance, type, [types, instance, fallback](const ExtensionEvent& event, pfext::ListenGroup& g) {
            if (event.type == types[0] || event.type == types[1]) {
                g.stopAll();
            } else if (event.type == types[2]) {
                // The group is not stopped here, so a sign-in or a close that follows the log-off
                // still reaches the branches beside this one.
                GlobalLocalStore::s_pf_token_curr.clear();
                PlayerView::get().quitGame();
            } else if (event.type == types[3]) {
                // The sign-in ends the listening before the request goes out, so a second login
                // event does not ask for another token through this group.
                g.stopAll();
                // The event brings a code, not a token. The code is stored and sent with the
                // channel name, and the service's reply supplies the token.
                GlobalLocalStore::s_pf_code_curr = text(event.get("typeEvent"));
                Value params = Value::newObject();
                params.set("code", Value(GlobalLocalStore::s_pf_code_curr));
                params.set("pf", Value("tvpp"));
                net::SendServiceRPCFun::send_get_token(
                    [instance, fallback](const Value& re) {
                        // A falsy reply ends the sign-in here: the earlier token stays and the
                        // fallback does not run.
                        if (!re.toBoolean()) return;
                        const utils::ReplyFields fields(re, "sys.get_token");
                        // A reply without a string in data keeps the earlier token, yet the user
                        // info call and the fallback still follow.
                        if (const auto token = fields.string("data")) GlobalLocalStore::s_pf_token_curr = *token;
                        pfext::callOn(instance, "getUserInfoSecurity");
                        runFallback(fallback);
                    },
                    params);
            }
        });
    }
}

// tvky's user centre (type 66).
void kyCentre(const std::shared_ptr<Extension>& instance) {
    // One centre listens at a time: opening it again replaces the listener of the one before,
    // so a later close does not set the user SDK up once per earlier opening.
    static std::weak_ptr<pfext::ListenGroup> s_open;
    // The static pointer is weak, so it does not prolong a group whose listeners are gone; lock
    // then gives null and there is nothing to stop.
    if (auto before = s_open.lock()) before->stopAll();
    auto group = std::make_shared<pfext::ListenGroup>();
    s_open = group;
    // The SDK calls re_ky_token with the new account's token; the group's status listener then goes.
    std::weak_ptr<pfext::ListenGroup> weakGroup = group;
    // The callback holds the group weakly, because the SDK may keep the callback and would
    // otherwise keep the group alive with it.
    auto reToken = std::make_shared<platform::ExtensionCallback>([weakGroup](const std::vector<Value>& values) {
        // A call without arguments stores an empty string, and the game still goes back to the
        // start.
        GlobalLocalStore::s_pf_uid_curr = values.empty() ? std::string() : text(values[0]);
        if (auto g = weakGroup.lock()) g->stopAll();
        PlayerView::get().quitGame();
    });
    // The same callback value is handed over at each set-up, so a token reported after a repeated
    // set-up ends in the same code.
    const Value reTokenValue(std::static_pointer_cast<platform::Object>(reToken));
    pfext::callOn(instance, "setUpUserSDK", {reTokenValue});
    pfext::listenIn(group, instance, "status", [instance, reTokenValue](const ExtensionEvent& event, pfext::ListenGroup&) {
        if (event.code == "userCloseView" || event.code == "userLoginOut" || event.code == "logOutCallBack")
            pfext::callOn(instance, "setUpUserSDK", {reTokenValue});
    });
}

}  // namespace

// Android branches that return early leave the exit to an event handler; the others tell the SDK
// and fall through to outApp at once. The handler slot s_callBack holds one handler, so setting it
// replaces whatever an earlier page installed.
void GlobalPFExt::extPF_quit() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    const Value cls = MainConfig::classMainExtension;
    if (androidWithClass()) {
        auto instance = pfext::instanceOf(cls);
        if (pf == "tvuc") {
            pfext::callOn(instance, "exitSDK");
        } else if (pf == "tv91") {
            // The handler goes in before the page opens. For tv91, extPF_bbs(4) calls ndExit and
            // does not touch s_callBack, so quit91 is still there when NdExitFunction arrives and
            // calls outApp.
            EventDispatcherExt::s_callBack = quit91;
            extPF_bbs(4);
            return;   // the SDK's exit page: the handler leaves
        } else if (pf == "tvwdj") {
            // Installed before tvLogout, so that a LogoutSuccess raised during the call is not
            // missed.
            EventDispatcherExt::s_callBack = quitWdj;
            pfext::callOn(instance, "tvLogout");
            return;
        } else if (pf == "tvxm") {
            pfext::callOn(instance, "ExitSDKHandle", {Value(0)});
        } else if (pf == "tvdk") {
            // Clearing the slot first keeps the account handler set by extPF_bbs(4) from answering
            // this log-out with quitGame while the application is leaving.
            EventDispatcherExt::s_callBack = nullptr;
            pfext::callOn(instance, "DKLogout");
        } else if (pf == "vqmad") {
            pfext::showPfWindow(3);
        } else if (isFamily(pf)) {
            pfext::callOn(instance, "tvExit");
        }
        // Channels without a branch above, such as tvaz, come straight here.
        pfext::outApp();
        return;
    }
    if (GlobalStaticConst::s_isIOS) {
        if (pf == "tv91ios") EventDispatcherExt::s_callBack = quit91;
        else if (pf == "vqmios") pfext::callOn(pfext::staticInstance(cls), "tovrExit");
        pfext::outApp();
        return;
    }
    // On the desktop the program ends, as the window's close button ends it; an Android build
    // without its channel class goes back to the start.
    if (!GlobalStaticConst::s_isAndroid) {
        pfext::outApp();
        return;
    }
    PlayerView::get().quitGame();
}

// The meaning of _type depends on the channel: 44 is known to tvaz, 55 to tvpp and 66 to tvky.
// Types a channel does not handle do not all reach _otherFun: tvaz runs it for them, while tv91,
// tvuc, tvdk, tvxm, tv91ios and tvky do nothing.
void GlobalPFExt::extPF_bbs(int _type, Action _otherFun) {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    const Value cls = MainConfig::classMainExtension;
    if (androidWithClass()) {
        auto instance = pfext::instanceOf(cls);
        // It borrows instance by reference, so it must not be stored in a handler that outlives
        // this call.
        const auto call = [&instance](const char* method, const std::vector<Value>& args = {}) {
            pfext::callOn(instance, method, args);
        };
        if (pf == "qihoo") {
            runFallback(_otherFun);
        } else if (pf == "tv91") {
            // No handler is set in this branch; extPF_quit relies on that when it installs quit91
            // and asks for type 4.
            switch (_type) {
                case -1: call("ndToolBarHide"); break;
                case 0: call("ndEnterAppBBS"); break;
                case 1: call("ndToolBarShow", {Value(1)}); break;
                case 2: call("ndEnterPlatform"); break;
                case 3: call("ndUserFeedBack"); break;
                case 4: call("ndExit"); break;
                case 5: call("ndPause"); break;
                default: break;
            }
        } else if (pf == "tvuc") {
            // Any type other than -1 shows the button: 0 and 4 alike create it and then place it.
            if (_type == -1) {
                call("destroyFloatButton");
            } else {
                call("createFloatButton");
                call("showFloatButton", {Value(100), Value(100), Value(true)});
            }
        } else if (pf == "tvdk") {
            if (_type == 4) {
                // Until the matching log-out comes, other events are swallowed by this handler. On
                // a match it first hands the slot back to the standing handler pfFunBar, then
                // returns to the start.
                EventDispatcherExt::s_callBack = [](const ExtensionEvent& event) {
                    if (event.code == "DKLogoutCode" && pfext::asInt(event.level) == 1011) {
                        EventDispatcherExt::s_callBack = pfext::pfFunBar;
                        PlayerView::get().quitGame();
                    }
                };
                call("DKAccountManager");
            }
        } else if (pf == "tvaz") {
            if (_type == -1) {
                call("AZUndisplay");
            } else if (_type == 1) {
                // The handler is installed before the button appears, and type -1 leaves it in
                // place when hiding the button.
                EventDispatcherExt::s_callBack = anzhiPages;
                call("AZDisplay");
            } else if (_type == 44) {
                EventDispatcherExt::s_callBack = anzhiPages;
                call("AZUserCenter");
            } else {
                runFallback(_otherFun);
            }
        } else if (pf == "tvxm") {
            if (_type == 0) call("XiaomiUCenter");
        } else {
            runFallback(_otherFun);
        }
        return;
    }
    if (GlobalStaticConst::s_isIOS) {
        auto instance = pfext::instanceOf(cls);
        if (pf == "tv91ios") {
            // This is set for any type, even -1, and replaces a handler such as quit91. It holds
            // its own copy of instance, since the events arrive after this method has returned.
            EventDispatcherExt::s_callBack = [instance](const ExtensionEvent& event) { pages91ios(instance, event); };
            const auto call = [&instance](const char* method, const std::vector<Value>& args = {}) {
                pfext::callOn(instance, method, args);
            };
            switch (_type) {
                case -1: call("NdHideToolBar"); break;
                case 0: call("NdEnterAppBBS", {Value(0)}); break;
                case 1: call("NdShowToolBar", {Value(1)}); break;
                case 2: call("NdEnterAppCenterWithAppId", {Value(0), Value(ChannelKeys::current().key("appId"))}); break;
                case 3: call("NdUserFeedBack"); break;
                case 4: call("NdEnterUserSetting", {Value(2)}); break;
                case 5: call("NdPause"); break;
                default: break;
            }
        } else if (pf == "tvpp") {
            // For type 0 the fallback runs at once. For type 55 it is handed on and runs after a
            // sign-in inside the centre has had a truthy token reply.
            if (_type == 0) runFallback(_otherFun);
            else if (_type == 55) ppCentre(instance, _otherFun);
        } else if (pf == "tvky") {
            if (_type == 66) kyCentre(instance);
        } else {
            runFallback(_otherFun);
        }
        return;
    }
    // Reached on the desktop and by an Android build whose channel class is missing.
    runFallback(_otherFun);
}

}  // namespace com::pelvan::game::global
