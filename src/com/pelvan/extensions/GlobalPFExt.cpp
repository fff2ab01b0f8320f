/*
 * Runs a channel's SDK sign-in as a chain of callbacks that ends in the caller's continuation.
 * extPF_login picks the platform branch, which registers its handlers before it calls the SDK; a
 * handler then stores the credentials in GlobalLocalStore, for qihoo and tvpp after a server
 * request that trades a code for a token. The Android channels answer through the one forwarder of
 * EventDispatcherExt, so a newly started sign-in replaces the handler of an earlier one, while
 * tvpp puts its own listener on the SDK object.
 */
#include "com/pelvan/extensions/GlobalPFExt.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"

namespace com::pelvan::extensions {

namespace {

using game::global::GlobalLocalStore;
using global::GlobalStaticConst;
using global::MainConfig;
using platform::Extension;
using platform::ExtensionEvent;
using platform::Value;

// One call's sign-in: the continuation and the extension class; shared by its handlers.
struct SignIn {
    GlobalPFExt::Action otherFun;
    std::shared_ptr<Extension> cls;
    // The SDK object from the class's getInstance; the start functions run only when it is set.
    std::shared_ptr<Extension> instance;
    // The listeners this call added (weak: the SDK holds them, and they hold this context).
    std::vector<std::pair<std::string, std::weak_ptr<const std::function<void(const ExtensionEvent&)>>>> added;

    void runContinuation() const {
        if (otherFun) otherFun();
    }
    Value call(const std::string& method, const std::vector<Value>& args = {}) const {
        return instance ? instance->call(method, args) : Value();
    }
    void stopListening() {
        // A listener that no longer locks has already been released, so there is nothing to remove
        // for it.
        for (const auto& [type, weak] : added)
            if (auto listener = weak.lock()) instance->removeEventListener(type, listener);
        added.clear();
    }
};
using Context = std::shared_ptr<SignIn>;

// Null and undefined become "", so that the empty checks work and the words "null" or "undefined"
// are never stored as a credential.
std::string text(const Value& value) { return value.isNullish() ? std::string() : platform::ToString(value); }

// The reply of "sys.get_token" runs `then` with it (only replies with return code 0 come here).
void sendGetToken(const Context& ctx, const char* pf, std::function<void(const Context&, const Value&)> then) {
    // The code is read from GlobalLocalStore, so the handlers must store it there before they call
    // this.
    Value params = Value::newObject();
    params.set("code", Value(GlobalLocalStore::s_pf_code_curr));
    params.set("pf", Value(pf));
    net::SendServiceRPCFun::send_get_token([ctx, then](const Value& re) {
        // `then` is what runs the continuation, so a falsy reply ends the chain here.
        if (re.toBoolean()) then(ctx, re);
    }, params);
}

// ---- qihoo ----
void qihooAnswer(const Context& ctx, const ExtensionEvent& event) {
    // Other status codes are ignored and the forwarder stays set for the login answer still to
    // come.
    if (event.code != text(ctx->cls->member("QH360_FUNCTION_LOGIN"))) return;
    const std::size_t first = event.level.find("::");
    if (first == std::string::npos) return;
    const std::size_t start = first + 2;
    const std::size_t second = event.level.find("::", start);
    // Takes the part between the first two "::", or up to the end when there is no second:
    // "a::b::c" has first 1, start 3 and second 4, which gives "b"; "a::b" gives "b" as well.
    const std::string part = event.level.substr(start, second == std::string::npos ? std::string::npos : second - start);
    // The word "null" anywhere in the part opens the sign-in again; the forwarder still points
    // here, so the next answer is handled the same way.
    if (part.find("null") != std::string::npos) {
        ctx->call("callLogin");
        return;
    }
    // Parsed before the forwarder lets go: a payload without a code shows the sign-in again.
    std::string code;
    try {
        code = text(platform::Json::parse(part)["data"]["code"]);
    } catch (const std::exception&) {
        code.clear();
    }
    if (code.empty()) {
        ctx->call("callLogin");
        return;
    }
    // Emptying the forwarder drops its hold on the context, but `ctx` stays valid here because
    // EventDispatcherExt::callBack runs a copy of the handler.
    EventDispatcherExt::s_callBack = nullptr;
    GlobalLocalStore::s_pf_code_curr = code;
    sendGetToken(ctx, "qihoo", [](const Context& c, const Value& re) {
        const utils::ReplyFields fields(re["data"], "sys.get_token");
        // A token or refresh token that the reply does not yield leaves the stored one as it was.
        if (const auto token = fields.string("access_token")) GlobalLocalStore::s_pf_token_curr = *token;
        if (const auto refresh = fields.string("refresh_token", utils::ReplyFields::Optional))
            GlobalLocalStore::s_pf_refresh_token_curr = *refresh;
        GlobalLocalStore::s_pf_token_timer_curr = net::SendAndSelect::s_systemTimer_nowSecond;
        c->runContinuation();
    });
}

// ---- the "LoginSuccess" family ----
void loginSuccessAnswer(const Context& ctx, const ExtensionEvent& event, bool wdj) {
    // Any other code, a cancelled login included, asks for the login again with the forwarder
    // still set.
    if (event.code != "LoginSuccess") {
        ctx->call("tvLogin");
        return;
    }
    Value level;
    // Parsing comes before the first store, so an unreadable answer leaves the stored credentials
    // alone.
    try {
        level = platform::Json::parse(event.level);
    } catch (const std::exception&) {
        ctx->call("tvLogin");
        return;
    }
    if (wdj) {
        GlobalLocalStore::s_pf_token_curr = text(level["token"]);
        GlobalLocalStore::s_pf_uid_curr = text(level["uid"]);
        GlobalLocalStore::s_pf_userid = text(level["nick"]);
    } else {
        GlobalLocalStore::s_pf_token_curr = text(level["username"]);
        GlobalLocalStore::s_pf_uid_curr = text(level["token"]);
        global::GlobalConfig::ppw_timer = text(level["jset"]);
    }
    // Emptied before the continuation runs, so a handler that the continuation sets for its own
    // SDK call is not wiped afterwards.
    EventDispatcherExt::s_callBack = nullptr;
    ctx->runContinuation();
}

// Must run before the SDK call, or an answer given during that call would find no handler. The
// handler is a plain function pointer, so the lambdas passed in cannot capture; this is why the
// tvwdj difference is written as two lambdas.
void forward(const Context& ctx, void (*handler)(const Context&, const ExtensionEvent&)) {
    EventDispatcherExt::listenTo(ctx->instance);
    EventDispatcherExt::s_callBack = [ctx, handler](const ExtensionEvent& event) { handler(ctx, event); };
}

// True means that a handler now owes the continuation; false lets extPF_login run it at once.
bool startAndroid(const Context& ctx, const std::string& pf) {
    if (pf == "qihoo") {
        forward(ctx, qihooAnswer);
        ctx->call("callLogin");
        return true;
    }
    static const std::vector<std::string_view> family = {"tvppw", "7k7k", "bfyy", "kugou", "anfeng", "gameBaby",
                                                         "sougou1", "sougou2", "sougou3", "tvwdj"};
    for (std::string_view code : family) {
        // Codes are compared whole: "sougou1" matches, "sougou" would not.
        if (pf != code) continue;
        if (pf == "tvwdj") forward(ctx, [](const Context& c, const ExtensionEvent& e) { loginSuccessAnswer(c, e, true); });
        else forward(ctx, [](const Context& c, const ExtensionEvent& e) { loginSuccessAnswer(c, e, false); });
        ctx->call("tvLogin");
        return true;
    }
    return false;
}

// ---- tvpp ----
constexpr const char* PP_EVENT_CLASSES[4][2] = {{"ppEvents::PPLoginEvent", "PP_LOGIN_EVENT"},
                                               {"ppEvents::PPClosePageViewEvent", "PP_CLOSEPAGEVIEW_EVENT"},
                                               {"ppEvents::PPCloseWebViewEvent", "PP_CLOSEWEBVIEW_EVENT"},
                                               {"ppEvents::PPLogOffEvent", "PP_LOGOFF_EVENT"}};

bool startIOS(const Context& ctx, const std::string& pf) {
    if (pf == "tvpp") {
        std::vector<std::string> types;
        // All four types are looked up before a listener is added, so a missing class leaves
        // nothing registered.
        for (const auto& [name, constant] : PP_EVENT_CLASSES) {
            auto eventClass = platform::asExtension(platform::ExtensionRegistry::lookUp(name));
            if (!eventClass) {
                std::fprintf(stderr, "zav: channel: no event class %s, no sign-in\n", name);
                // True although nothing was started: it keeps extPF_login from running the
                // continuation, so the client does not go on as if signed in.
                return true;
            }
            types.push_back(text(eventClass->member(constant)));
        }
        // The login type must stay the first row of PP_EVENT_CLASSES, because the listener tells a
        // login from the other events by it.
        const std::string loginType = types[0];
        // One listener serves all four types; a closed page or a log-off shows the login view
        // again.
        auto listener = platform::makeExtensionListener([ctx, loginType](const ExtensionEvent& event) {
            if (event.type != loginType) {
                ctx->call("showLoginView");
                return;
            }
            // The listeners go before the request is sent, so a later event of this sign-in
            // neither sends a second request nor reopens the view.
            ctx->stopListening();
            GlobalLocalStore::s_pf_code_curr = text(event.get("typeEvent"));
            sendGetToken(ctx, "tvpp", [](const Context& c, const Value& re) {
                // In this reply "data" is the token itself, whereas the qihoo reply holds an
                // object with named tokens there.
                const utils::ReplyFields fields(re, "sys.get_token");
                if (const auto token = fields.string("data")) GlobalLocalStore::s_pf_token_curr = *token;
                c->call("getUserInfoSecurity");
                c->runContinuation();
            });
        });
        for (const std::string& type : types) {
            ctx->instance->addEventListener(type, listener);
            // The context keeps a weak reference because the listener captures the context; a
            // strong one would make the two keep each other alive.
            ctx->added.emplace_back(type, listener);
        }
        ctx->call("showLoginView");
        return true;
    }
    return false;
}

}  // namespace

// Android is tested before iOS. With no class, no instance or a channel that the start functions
// do not know, such as "tvuc" on Android, `started` stays false and the continuation runs before
// this returns.
void GlobalPFExt::extPF_login(Action _otherFun) {
    auto ctx = std::make_shared<SignIn>();
    ctx->otherFun = std::move(_otherFun);
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    bool started = false;
    if (GlobalStaticConst::s_isAndroid && cls) {
        // Kept for qihooAnswer, which reads the login code's constant from the class.
        ctx->cls = cls;
        ctx->instance = platform::asExtension(cls->call("getInstance"));
        started = ctx->instance && startAndroid(ctx, pf);
    } else if (GlobalStaticConst::s_isIOS && cls) {
        // Without the class an iOS build cannot start the sign-in: as for a channel without one.
        ctx->cls = cls;
        ctx->instance = platform::asExtension(cls->call("getInstance"));
        started = ctx->instance && startIOS(ctx, pf);
    }
    if (!started) ctx->runContinuation();
}

bool GlobalPFExt::check_isLogout() {
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    if (!cls || GlobalLocalStore::s_pf_type_curr != "tvuc") return false;
    auto instance = platform::asExtension(cls->call("getInstance"));
    const Value sid = instance ? instance->call("getSid") : Value();
    // The stored uid is overwritten whatever the outcome: without an instance or a sid it becomes
    // "" and the answer is false.
    GlobalLocalStore::s_pf_uid_curr = text(sid);
    // Only a session id still held lets the root send the login again.
    return !GlobalLocalStore::s_pf_uid_curr.empty();
}

void GlobalPFExt::resetForTests() { s_serviceUpdateFun = nullptr; }

}  // namespace com::pelvan::extensions
