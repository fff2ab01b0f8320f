/*
 * Signs the player in through the running channel's SDK, and handles log-outs, leaving the game,
 * reminders and the SDK's own windows. extPF_login makes one shared SignIn context, picks the
 * steps for the channel code on Android or iOS, and waits for the answer through the single
 * EventDispatcherExt callback, a listener of its own or a callback object. The handler copies the
 * answer into the s_pf_ values of GlobalLocalStore and then runs the caller's continuation, so the
 * values must be written first. A channel without a sign-in here continues at once.
 */
#include "com/pelvan/game/global/GlobalPFExt.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/Xml.h"

namespace com::pelvan::game::global {

using extensions::EventDispatcherExt;

namespace {

using game::global::GlobalLocalStore;
using pelvan::global::GlobalStaticConst;
using pelvan::global::MainConfig;
using platform::Extension;
using platform::ExtensionEvent;
using platform::Value;

// One call's sign-in: the continuation and the extension class; shared by its handlers.
struct SignIn {
    // May be null. The tvuc log-out sets it to null on purpose, so that a later sign-in does not
    // run the caller's step again.
    GlobalPFExt::Action otherFun;
    std::shared_ptr<Extension> cls;
    // The object that call() works on. It starts as the result of the class's getInstance; vqmios,
    // pzios, hobios and the qv channels then point it at another object.
    std::shared_ptr<Extension> instance;
    // The listeners this call added (weak: the SDK holds them, and they hold this context).
    std::vector<std::pair<std::string, std::weak_ptr<const std::function<void(const ExtensionEvent&)>>>> added;
    std::weak_ptr<Extension> listenTarget;   // where the listeners were added
    Value constants;     // tvuc: the constants class
    Value statusCodes;   // tvuc: the status-code class

    // Does not clear otherFun, so a handler that stays attached runs the continuation again on its
    // next matching answer. Handlers that must run it once detach themselves first.
    void runContinuation() const {
        if (otherFun) otherFun();
    }
    // Without an instance the result is an empty Value and not a failure, so callers can pass it
    // straight to text().
    Value call(const std::string& method, const std::vector<Value>& args = {}) const {
        return instance ? instance->call(method, args) : Value();
    }
    // Removes only what `added` names; the EventDispatcherExt callback is not among it and has to
    // be cleared separately. With no target remembered, or one that is gone, the current instance
    // is used. The list is emptied at the end, so a second call finds nothing to do.
    void stopListening() {
        auto target = listenTarget.lock();
        if (!target) target = instance;
        for (const auto& [type, weak] : added)
            if (auto listener = weak.lock(); listener && target) target->removeEventListener(type, listener);
        added.clear();
    }
};
using Context = std::shared_ptr<SignIn>;

// Turns a missing or null field into "", so that an absent value is stored as empty text and can
// be tested with empty().
std::string text(const Value& value) { return value.isNullish() ? std::string() : platform::ToString(value); }

// The reply of "sys.get_token" runs `then` with it (only replies with return code 0 come here).
void sendGetToken(const Context& ctx, const char* pf, std::function<void(const Context&, const Value&)> then) {
    // The code is taken from the shared value at this moment, so the caller must store it before
    // calling.
    Value params = Value::newObject();
    params.set("code", Value(GlobalLocalStore::s_pf_code_curr));
    params.set("pf", Value(pf));
    // The copied context keeps the sign-in alive until the reply arrives. An empty reply ends
    // here: `then` does not run, and neither does the continuation.
    net::SendServiceRPCFun::send_get_token([ctx, then](const Value& re) {
        if (re.toBoolean()) then(ctx, re);
    }, params);
}

// ---- qihoo ----
void qihooAnswer(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != text(ctx->cls->member("QH360_FUNCTION_LOGIN"))) return;
    // The answer is split by "::" and the second part is used: "0::{..}::x" and "0::{..}" both
    // give "{..}". With no separator at all the event is ignored and the handler keeps waiting.
    const std::size_t first = event.level.find("::");
    if (first == std::string::npos) return;
    const std::size_t start = first + 2;
    const std::size_t second = event.level.find("::", start);
    const std::string part = event.level.substr(start, second == std::string::npos ? std::string::npos : second - start);
    // A plain text search over the whole part: "null" anywhere in it, even inside a longer value,
    // shows the sign-in again.
    if (part.find("null") != std::string::npos) {
        ctx->call("callLogin");
        return;
    }
    // Parsed before the forwarder lets go: a payload without a code shows the sign-in again.
    std::string code;
    // Text that is not JSON throws. The catch turns that into an empty code, which takes the same
    // way back to the sign-in as a payload without one.
    try {
        code = text(platform::Json::parse(part)["data"]["code"]);
    } catch (const std::exception&) {
        code.clear();
    }
    if (code.empty()) {
        ctx->call("callLogin");
        return;
    }
    // Let go before the request is sent, so that another SDK event during the wait does not ask
    // for a second token.
    EventDispatcherExt::s_callBack = nullptr;
    GlobalLocalStore::s_pf_code_curr = code;
    sendGetToken(ctx, "qihoo", [](const Context& c, const Value& re) {
        const utils::ReplyFields fields(re["data"], "sys.get_token");
        // A field the reply lacks leaves the earlier value standing, and the continuation runs in
        // either case.
        if (const auto token = fields.string("access_token")) GlobalLocalStore::s_pf_token_curr = *token;
        if (const auto refresh = fields.string("refresh_token", utils::ReplyFields::Optional))
            GlobalLocalStore::s_pf_refresh_token_curr = *refresh;
        // Notes when the reply came in, in the game's system time, and so replaces the NaN that
        // means "not set".
        GlobalLocalStore::s_pf_token_timer_curr = net::SendAndSelect::s_systemTimer_nowSecond;
        c->runContinuation();
    });
}

// ---- the "LoginSuccess" family ----
void loginSuccessAnswer(const Context& ctx, const ExtensionEvent& event, bool wdj) {
    // Every other event code, not just a failure, shows the sign-in again. The callback stays
    // installed, so the next answer arrives here too.
    if (event.code != "LoginSuccess") {
        ctx->call("tvLogin");
        return;
    }
    Value level;
    try {
        level = platform::Json::parse(event.level);
    } catch (const std::exception&) {
        ctx->call("tvLogin");
        return;
    }
    // The slots do not follow the field names. tvwdj puts token and uid where their names suggest;
    // the other channels put "username" in the token slot and "token" in the uid slot. Code that
    // reads the slots has to know the channel.
    if (wdj) {
        GlobalLocalStore::s_pf_token_curr = text(level["token"]);
        GlobalLocalStore::s_pf_uid_curr = text(level["uid"]);
        GlobalLocalStore::s_pf_userid = text(level["nick"]);
    } else {
        GlobalLocalStore::s_pf_token_curr = text(level["username"]);
        GlobalLocalStore::s_pf_uid_curr = text(level["token"]);
        pelvan::global::GlobalConfig::ppw_timer = text(level["jset"]);
    }
    EventDispatcherExt::s_callBack = nullptr;
    ctx->runContinuation();
}

// There is one callback for the whole program, so this call replaces the handler of any earlier
// sign-in. The stored lambda holds the context and keeps it alive while it waits. A plain function
// pointer is taken, so handlers passed here cannot capture anything.
void forward(const Context& ctx, void (*handler)(const Context&, const ExtensionEvent&)) {
    EventDispatcherExt::listenTo(ctx->instance);
    EventDispatcherExt::s_callBack = [ctx, handler](const ExtensionEvent& event) { handler(ctx, event); };
}

// Gives an empty Value for text that does not parse, so a bad payload does not throw out of an SDK
// callback.
Value parseJson(const std::string& textValue) {
    try {
        return platform::Json::parse(textValue);
    } catch (const std::exception&) {
        return Value();
    }
}

using pfext::asInt;

// Listens on `target` for `type` with a handler of this context; remembered for stopListening.
void listen(const Context& ctx, const std::shared_ptr<Extension>& target, const std::string& type,
            std::function<void(const Context&, const ExtensionEvent&)> handler) {
    // With no target nothing is added, so `added` does not grow and no answer will come by this
    // way.
    if (!target) return;
    // The listener holds the context; the context remembers the listener weakly.
    auto listener = platform::makeExtensionListener([ctx, handler](const ExtensionEvent& event) { handler(ctx, event); });
    target->addEventListener(type, listener);
    ctx->added.emplace_back(type, listener);
    // One target is remembered per context, and stopListening removes everything from it. A
    // sign-in that listened on two objects would leave the first one's listener behind.
    ctx->listenTarget = target;
}

// SDK constants are read from the class at run time. If the Value holds no extension class the
// result is "".
std::string constantOf(const Value& cls, const char* name) {
    auto extension = platform::asExtension(cls);
    return extension ? text(extension->member(name)) : std::string();
}

const platform::ExtensionListener& callBack91OutListener() {
    // Built once and shared by all sign-ins. It holds no context, so it can stay on the SDK object
    // after the sign-in that added it is over.
    static const platform::ExtensionListener listener = platform::makeExtensionListener(&GlobalPFExt::callBack91_out);
    return listener;
}

void tv91Answer(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != "NdLoginFunction") return;
    // Only level 0 counts as signed in; another level opens the SDK's sign-in again while this
    // handler keeps waiting.
    if (asInt(event.level) != 0) {
        ctx->call("ndLogin");
        return;
    }
    // From now on an account switch inside the SDK returns the game to the start screen.
    if (ctx->instance) ctx->instance->addEventListener("status", callBack91OutListener());
    EventDispatcherExt::s_callBack = nullptr;
    // The account number goes to the token slot and the session id to the uid slot. startAndroid
    // fills them the same way for a player who is already signed in, so the two places must change
    // together.
    GlobalLocalStore::s_pf_token_curr = text(ctx->call("ndGetLoginUin"));
    GlobalLocalStore::s_pf_uid_curr = text(ctx->call("ndGetSessionId"));
    ctx->runContinuation();
}

void dkAnswer(const Context& ctx, const ExtensionEvent& event) {
    // Level 1021 is the one accepted result. Another LoginCode, or ExitLogin, opens the sign-in
    // again, and any other event code is ignored.
    if (event.code == "LoginCode" && asInt(event.level) == 1021) {
        // Crosswise on purpose of the slots: the session goes to uid and the SDK's user id to
        // token, as for tv91.
        GlobalLocalStore::s_pf_uid_curr = text(ctx->call("DKSession"));
        GlobalLocalStore::s_pf_token_curr = text(ctx->call("DKUid"));
        // The forwarder keeps the standing handler: a log-out in the SDK returns to the start.
        EventDispatcherExt::s_callBack = &GlobalPFExt::pfFunBar;
        ctx->runContinuation();
    } else if (event.code == "LoginCode" || event.code == "ExitLogin") {
        ctx->call("DKLogin");
    }
}

void xmAnswer(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != "XiaomiLogin") return;
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Splits at '*' and keeps empty parts: "a*b*c*d" gives four parts, so the token slot gets "c"
    // and the uid slot "d". The text after the last '*' is added before the loop ends.
    for (;;) {
        const std::size_t at = event.level.find('*', from);
        parts.push_back(event.level.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // A shorter answer such as "a*b" has no third or fourth part; the size tests then store ""
    // instead of reading past the end.
    GlobalLocalStore::s_pf_uid_curr = parts.size() > 3 ? parts[3] : std::string();
    GlobalLocalStore::s_pf_token_curr = parts.size() > 2 ? parts[2] : std::string();
    EventDispatcherExt::s_callBack = nullptr;
    ctx->runContinuation();
}

void azAnswer(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != "AZCallback") {
        // The same argument as in the first call from startAndroid, so a retry opens the sign-in
        // in the same way.
        ctx->call("AZLogin", {Value(true)});
        return;
    }
    const Value level = parseJson(event.level);
    // Loose comparison accepts the code as the number 200 or as the text "200". Other codes are
    // dropped without a retry, and the handler stays in place.
    if (!platform::LooseEquals(level["code"], Value("200"))) return;
    GlobalLocalStore::s_pf_token_curr = text(level["uid"]);
    GlobalLocalStore::s_pf_uid_curr = text(level["sid"]);
    EventDispatcherExt::s_callBack = nullptr;
    ctx->runContinuation();
}

void bfbAnswer(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != "LogssinOk") {
        ctx->call("BFBCommonLogin", {Value(true), Value(false)});
        return;
    }
    // The whole level text is the value, with no parsing. The token slot is not written and keeps
    // what it held before.
    GlobalLocalStore::s_pf_uid_curr = event.level;
    EventDispatcherExt::s_callBack = nullptr;
    ctx->runContinuation();
}

void jfAnswer(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != "GFanLogin") return;
    const Value level = parseJson(event.level);
    GlobalLocalStore::s_pf_uid_curr = text(level["token"]);
    GlobalLocalStore::s_pf_token_curr = text(level["uid"]);
    ctx->runContinuation();   // the forwarder keeps this handler
}

// Used for the first sign-in and for each retry, so the three arguments are kept in one place.
void ucLogin(const Context& ctx) { ctx->call("login", {Value(false), Value(""), Value::null()}); }

void ucAnswer(const Context& ctx, const ExtensionEvent& event) {
    // tvuc events carry their kind and result in named fields, so the code and level that the
    // other handlers test are not used here.
    const std::string type = text(event.get("callbackType"));
    const int code = event.get("code").toInt32();
    if (type == constantOf(ctx->constants, "CALLBACKTYE_Login")) {
        auto statusCodes = platform::asExtension(ctx->statusCodes);
        // Success only stores the session id. The continuation waits for a later Login callback
        // with code -600 whose data is not the text compared below; that one also lets go of the
        // forwarder. Any remaining result opens the sign-in again.
        if (statusCodes && code == statusCodes->member("SUCCESS").toInt32()) {
            GlobalLocalStore::s_pf_uid_curr = text(ctx->call("getSid"));
        } else if (code == -600 && text(event.data) != "\u53d6\u6d88\u767b\u5f55") {
            EventDispatcherExt::s_callBack = nullptr;
            ctx->runContinuation();
        } else {
            ucLogin(ctx);
        }
    } else if (type == constantOf(ctx->constants, "CALLBACKTYE_Logout")) {
        // After a log-out in the SDK the sign-in is shown again, but the caller's step is dropped
        // first: the new sign-in only refreshes the session id.
        ctx->otherFun = nullptr;
        ucLogin(ctx);
    }
}

// True means the channel has been taken over and its handler owns the continuation, even if the
// sign-in could not be opened. False makes extPF_login run the continuation itself.
bool startAndroid(const Context& ctx, const std::string& pf) {
    if (pf == "qihoo") {
        forward(ctx, qihooAnswer);
        ctx->call("callLogin");
        return true;
    }
    // These channels share the "LoginSuccess" answer and the tvLogin call; only the payload of
    // tvwdj differs.
    static const std::vector<std::string_view> family = {"tvppw", "7k7k", "bfyy", "kugou", "anfeng", "gameBaby",
                                                         "sougou1", "sougou2", "sougou3", "tvwdj"};
    for (std::string_view code : family) {
        if (pf != code) continue;
        // Two lambdas, because forward takes a function pointer and the flag cannot be captured.
        if (pf == "tvwdj") forward(ctx, [](const Context& c, const ExtensionEvent& e) { loginSuccessAnswer(c, e, true); });
        else forward(ctx, [](const Context& c, const ExtensionEvent& e) { loginSuccessAnswer(c, e, false); });
        ctx->call("tvLogin");
        return true;
    }
    if (pf == "tv91") {
        // The SDK already holds a login, so the values are read from it directly instead of
        // waiting for an event.
        if (ctx->call("ndIsLogin").toBoolean()) {
            GlobalLocalStore::s_pf_token_curr = text(ctx->call("ndGetLoginUin"));
            GlobalLocalStore::s_pf_uid_curr = text(ctx->call("ndGetSessionId"));
            ctx->runContinuation();
            return true;
        }
        forward(ctx, tv91Answer);
        ctx->call("ndLogin");
        return true;
    }
    if (pf == "tvuc") {
        // Both classes are fetched before the login starts, because ucAnswer compares each event
        // against their constants.
        ctx->constants = ctx->cls->call("getConstants");
        ctx->statusCodes = ctx->cls->call("getStatusCode");
        forward(ctx, ucAnswer);
        // The UC SDK answers under its own event type.
        const std::string ucType = constantOf(ctx->constants, "EVENT_TYPE_UCGameSDKCallback");
        if (!ucType.empty() && ctx->instance) ctx->instance->addEventListener(ucType, EventDispatcherExt::listener());
        ucLogin(ctx);
        return true;
    }
    // One row for each channel that needs only a handler and an opening call.
    struct Simple {
        const char* code;
        void (*handler)(const Context&, const ExtensionEvent&);
        const char* method;
    };
    static const Simple simple[] = {{"tvdk", dkAnswer, "DKLogin"}, {"tvxm", xmAnswer, "XiaomiLogIn"},
                                    {"tvaz", azAnswer, "AZLogin"}, {"tvbd", bfbAnswer, "BFBCommonLogin"},
                                    {"tvjf", jfAnswer, "GFanLogin"}};
    for (const Simple& row : simple) {
        if (pf != row.code) continue;
        forward(ctx, row.handler);
        // The arguments are not part of the table: a new row whose method takes some needs its own
        // branch here, otherwise it is called with none.
        if (pf == "tvxm") ctx->call(row.method, {Value(0)});
        else if (pf == "tvaz") ctx->call(row.method, {Value(true)});
        else if (pf == "tvbd") ctx->call(row.method, {Value(true), Value(false)});
        else ctx->call(row.method);
        return true;
    }
    if (pf == "hobad") {
        ctx->call("tovraskAsLogin");
        listen(ctx, ctx->instance, constantOf(MainConfig::classIOS_tw_event, "LOGIN_CALLBACK"),
               [](const Context& c, const ExtensionEvent& event) {
                   const Value data = parseJson(text(event.data));
                   // Any other result is ignored and the listener stays, so a later successful
                   // answer is still taken.
                   if (data["resultCode"].toInt32() != 2000) return;
                   const Value& user = data["tovraskUser"];
                   const Value& server = data["tovraskServer"];
                   GlobalLocalStore::s_pf_userObj = user;
                   GlobalLocalStore::s_pf_serverObj = server;
                   // One field fills two slots: the password goes to uid and sign, loginId to
                   // token and userid. hobios fills the same four slots from its own answer.
                   GlobalLocalStore::s_pf_uid_curr = text(user["password"]);
                   GlobalLocalStore::s_pf_sign = text(user["password"]);
                   GlobalLocalStore::s_pf_token_curr = text(user["loginId"]);
                   GlobalLocalStore::s_pf_userid = text(user["loginId"]);
                   GlobalLocalStore::s_pf_sessionId_pay = text(user["sessionId"]);
                   GlobalLocalStore::s_pf_serverid = text(server["serverid"]);
                   c->stopListening();
                   // Runs after the server id is stored and before the continuation, so the hook
                   // already finds the new server values.
                   if (GlobalPFExt::s_serviceUpdateFun) GlobalPFExt::s_serviceUpdateFun();
                   c->runContinuation();
               });
        return true;
    }
    if (pf == "vqmad") {
        // This SDK answers through a callback object and not an event: the first value is the
        // result code, the second the JSON text. Missing values are read as "", so an empty call
        // fails the code test and is ignored.
        auto handler = std::make_shared<platform::ExtensionCallback>([ctx](const std::vector<Value>& values) {
            const std::string code = values.empty() ? std::string() : text(values[0]);
            if (code != "1000" && code != "1006") return;
            const Value level = parseJson(values.size() > 1 ? text(values[1]) : std::string());
            GlobalLocalStore::s_pf_sign = text(level["sign"]);
            GlobalLocalStore::s_pf_timestamp = text(level["timestamp"]);
            GlobalLocalStore::s_pf_userid = text(level["uid"]);
            ctx->runContinuation();
        });
        ctx->call("tovrLogin", {Value(std::static_pointer_cast<platform::Object>(handler))});
        return true;
    }
    if (pf == "qvkt" || pf == "qvtstore" || pf == "qvnaver" || pf == "qvgoogle") {
        const std::string name = pelvan::global::ChannelSettings::current().classNames.count("qvUserEvent")
                                     ? pelvan::global::ChannelSettings::current().classNames.at("qvUserEvent")
                                     : std::string();
        const Value userEvent = name.empty() ? Value::null() : platform::ExtensionRegistry::lookUp(name);
        // Returning true without starting anything keeps the continuation from running: without
        // the event class a sign-in could not be recognised, so the player does not get past it.
        if (!platform::asExtension(userEvent)) {
            std::fprintf(stderr, "zav: channel: no user-event class, no sign-in\n");
            return true;
        }
        ctx->instance = ctx->cls;   // the class itself
        // Success arrives under the type named by the event class and is handled here. The
        // forwarder below does the opposite job: whatever reaches it opens the login again.
        listen(ctx, ctx->cls, constantOf(userEvent, "UEventSuccess"), [](const Context& c, const ExtensionEvent& event) {
            GlobalLocalStore::s_pf_uid_curr = text(event.get("loginkey"));
            GlobalLocalStore::s_pf_token_curr = text(event.get("uid"));
            c->stopListening();
            c->runContinuation();
        });
        forward(ctx, [](const Context& c, const ExtensionEvent&) { c->call("login"); });
        ctx->call("login");
        return true;
    }
    return false;
}

// ---- tvpp ----
constexpr const char* PP_EVENT_CLASSES[4][2] = {{"ppEvents::PPLoginEvent", "PP_LOGIN_EVENT"},
                                               {"ppEvents::PPClosePageViewEvent", "PP_CLOSEPAGEVIEW_EVENT"},
                                               {"ppEvents::PPCloseWebViewEvent", "PP_CLOSEWEBVIEW_EVENT"},
                                               {"ppEvents::PPLogOffEvent", "PP_LOGOFF_EVENT"}};

// Same contract as startAndroid. False is also the result when vqmios, pzios or hobios has no SDK
// object to talk to.
bool startIOS(const Context& ctx, const std::string& pf) {
    if (pf == "tvpp") {
        std::vector<std::string> types;
        // All four event types are looked up before the first listener is added, so a missing
        // class leaves nothing half attached. The login event must stay in the first row, because
        // types[0] is taken as the login type.
        for (const auto& [name, constant] : PP_EVENT_CLASSES) {
            auto eventClass = platform::asExtension(platform::ExtensionRegistry::lookUp(name));
            if (!eventClass) {
                std::fprintf(stderr, "zav: channel: no event class %s, no sign-in\n", name);
                return true;
            }
            types.push_back(text(eventClass->member(constant)));
        }
        const std::string loginType = types[0];
        auto listener = platform::makeExtensionListener([ctx, loginType](const ExtensionEvent& event) {
            // One listener serves all four types. A closed view or a log-off is not the login
            // type, so it shows the login view again.
            if (event.type != loginType) {
                ctx->call("showLoginView");
                return;
            }
            // Detached before the token request, so that closing a view meanwhile does not bring
            // the login view back.
            ctx->stopListening();
            GlobalLocalStore::s_pf_code_curr = text(event.get("typeEvent"));
            sendGetToken(ctx, "tvpp", [](const Context& c, const Value& re) {
                const utils::ReplyFields fields(re, "sys.get_token");
                // Here "data" is the token itself, whereas the qihoo reply has an object there
                // with named tokens inside.
                if (const auto token = fields.string("data")) GlobalLocalStore::s_pf_token_curr = *token;
                c->call("getUserInfoSecurity");
                c->runContinuation();
            });
        });
        for (const std::string& type : types) {
            // Added directly and not through listen(), because the four types share one listener.
            // listenTarget therefore stays unset and stopListening falls back to the instance,
            // which this branch must not replace.
            ctx->instance->addEventListener(type, listener);
            ctx->added.emplace_back(type, listener);
        }
        ctx->call("showLoginView");
        return true;
    }
    if (pf == "tv91ios") {
        if (ctx->call("isLogined").toBoolean()) {
            ctx->runContinuation();
            return true;
        }
        forward(ctx, [](const Context& c, const ExtensionEvent& event) {
            if (event.code != "kNdCPLoginNotification") return;
            // Both start as failed. If the XML does not parse, or a child cannot be read after
            // result was set, the catch puts result back to -1, so a half-read answer does not
            // pass as success.
            int result = -1, error = -1;
            try {
                const platform::XmlNode root = platform::XmlNode::parse(event.level);
                result = Value(root.child("result").text()).toInt32();
                error = Value(root.child("error").text()).toInt32();
            } catch (const std::exception&) {
                result = -1;
            }
            if (result == 1 && error == 0) {
                c->call("NdHideToolBar");
                GlobalLocalStore::s_pf_token_curr = text(c->call("loginUin"));
                GlobalLocalStore::s_pf_uid_curr = text(c->call("sessionId"));
                c->runContinuation();
            }
            // Asks the SDK for its own state and not the event's result, so the sign-in is shown
            // again only while nobody is signed in.
            if (!c->call("isLogined").toBoolean()) {
                c->call("NdHideToolBar");
                c->call("NdLogin", {Value(0)});
            }
        });
        ctx->call("NdLogin", {Value(0)});
        return true;
    }
    if (pf == "vqmios" || pf == "pzios") {
        // The SDK object is the class's "instance".
        ctx->instance = platform::asExtension(ctx->cls->member("instance"));
        // Nothing has been attached yet, so false simply lets the caller continue without a
        // sign-in.
        if (!ctx->instance) return false;
        const bool vqm = pf == "vqmios";
        const Value& eventClass = vqm ? MainConfig::classIOS_vqm_evt : MainConfig::classIOS_pz_event;
        listen(ctx, ctx->instance, constantOf(eventClass, "TOVRSDK_LOGIN_INFO"), [vqm](const Context& c, const ExtensionEvent& event) {
            // The kind of the event only: its payload carries the sign-in's credentials.
            c->call("tovrDebugLog", {Value("TovrSDKEvent.TOVRSDK_LOGIN_INFO")});
            const Value info = parseJson(text(event.get("tovrSDKInfo")));
            const std::string userid = text(info["userid"]);
            const std::string sign = text(info["sign"]);
            // Both fields are needed. An answer lacking one keeps the listener attached, since
            // stopListening comes only after this test, and the repeated sign-in is answered here
            // as well.
            if (userid.empty() || sign.empty()) {
                c->call("tovrLogin");   // no sign-in came back: show it again
                return;
            }
            c->stopListening();
            // vqmios also keeps the reply's code and message and leaves the uid and token slots
            // alone. pzios fills those two: the timestamp goes to uid and the user id to token.
            if (vqm) {
                GlobalLocalStore::s_pf_timestamp = text(info["timestamp"]);
                GlobalLocalStore::s_login_reCode = text(info["code"]);
                GlobalLocalStore::s_login_reMessage = text(info["message"]);
                GlobalLocalStore::s_pf_sign = sign;
                GlobalLocalStore::s_pf_userid = userid;
            } else {
                GlobalLocalStore::s_pf_uid_curr = text(info["timestamp"]);
                GlobalLocalStore::s_pf_timestamp = text(info["timestamp"]);
                GlobalLocalStore::s_pf_token_curr = userid;
                GlobalLocalStore::s_pf_userid = userid;
                GlobalLocalStore::s_pf_sign = sign;
            }
            c->runContinuation();
        });
        ctx->call("tovrLogin");
        return true;
    }
    if (pf == "hobios") {
        // This channel's SDK object comes from MainConfig and replaces the one getInstance gave.
        ctx->instance = platform::asExtension(MainConfig::classIOS_tw_obj);
        if (!ctx->instance) return false;
        listen(ctx, ctx->instance, constantOf(MainConfig::classIOS_tw_event, "LOGIN_CALLBACK"),
               [](const Context& c, const ExtensionEvent& event) {
                   const Value data = parseJson(text(event.data));
                   const std::string password = text(data["password"]);
                   const std::string userid = text(data["userid"]);
                   if (password.empty() || userid.empty()) {
                       c->call("login");
                       return;
                   }
                   GlobalLocalStore::s_pf_uid_curr = password;
                   GlobalLocalStore::s_pf_sign = password;
                   GlobalLocalStore::s_pf_token_curr = userid;
                   GlobalLocalStore::s_pf_userid = userid;
                   GlobalLocalStore::s_pf_serverid = text(data["servers"]["serverid"]);
                   c->stopListening();
                   if (GlobalPFExt::s_serviceUpdateFun) GlobalPFExt::s_serviceUpdateFun();
                   c->runContinuation();
               });
        ctx->call("login");
        return true;
    }
    if (pf == "tvky") {
        // One sign-in listens at a time: the earlier call's status handler goes.
        static std::weak_ptr<const std::function<void(const ExtensionEvent&)>> s_kyListener;
        // The token comes back through this callback and not through an event. The same object is
        // handed over each time the view is shown, so the player can close it and still sign in
        // later.
        auto reToken = std::make_shared<platform::ExtensionCallback>([ctx](const std::vector<Value>& values) {
            GlobalLocalStore::s_pf_uid_curr = values.empty() ? std::string() : text(values[0]);
            ctx->stopListening();
            ctx->runContinuation();
        });
        const Value reTokenValue(std::static_pointer_cast<platform::Object>(reToken));
        ctx->call("showLoginView", {reTokenValue});
        // Without this, an earlier call's handler would also react to a closed view and open the
        // login view a second time.
        if (auto earlier = s_kyListener.lock()) ctx->instance->removeEventListener("status", earlier);
        listen(ctx, ctx->instance, "status", [reTokenValue](const Context& c, const ExtensionEvent& event) {
            if (event.code == "userCloseView" || event.code == "userLoginOut" || event.code == "logOutCallBack")
                c->call("showLoginView", {reTokenValue});
        });
        // back() is valid here: extPF_login checked the instance before startIOS, so listen has
        // just added an entry.
        s_kyListener = ctx->added.back().second;
        return true;
    }
    return false;
}

}  // namespace

void GlobalPFExt::extPF_login(Action _otherFun) {
    auto ctx = std::make_shared<SignIn>();
    ctx->otherFun = std::move(_otherFun);
    // A reference to the channel table's code and not a copy; it is read when the platform's start
    // function is called.
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    bool started = false;
    if (GlobalStaticConst::s_isAndroid && cls) {
        ctx->cls = cls;
        ctx->instance = platform::asExtension(cls->call("getInstance"));
        started = ctx->instance && startAndroid(ctx, pf);
    } else if (GlobalStaticConst::s_isIOS && cls) {
        // Without the class an iOS build cannot start the sign-in: as for a channel without one.
        ctx->cls = cls;
        ctx->instance = platform::asExtension(cls->call("getInstance"));
        started = ctx->instance && startIOS(ctx, pf);
    }
    // Reached for another platform, a missing class or instance, and a channel with no steps here.
    // Running it after a started sign-in as well would let the player on before the SDK has
    // answered.
    if (!started) ctx->runContinuation();
}

bool GlobalPFExt::check_isLogout() {
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    if (!cls || GlobalLocalStore::s_pf_type_curr != "tvuc") return false;
    auto instance = platform::asExtension(cls->call("getInstance"));
    const Value sid = instance ? instance->call("getSid") : Value();
    // Overwrites the uid slot even when the SDK gives nothing, so an ended session does not leave
    // its old id behind. True therefore means that a session is still held; for other channels the
    // slot is untouched and the result is false.
    GlobalLocalStore::s_pf_uid_curr = text(sid);
    // Only a session id still held lets the root send the login again.
    return !GlobalLocalStore::s_pf_uid_curr.empty();
}

// ---- Leaving the application and the standing handlers ----

namespace {

// The way back to the start screen: the root's hook (the application fills it with
// GlobalFunction::quitGame), or the player's view's way back.
void backToStart() {
    if (auto quit = game::GameHooks::get().quitGame) quit();   // a copy: the hook may be replaced meanwhile
    else game::global::PlayerView::get().quitGame();
}

void exitApplication(int exitCode) {
    // Without the hook this only logs and returns, so callers cannot rely on the program ending
    // here.
    if (GlobalPFExt::s_exitApplication) GlobalPFExt::s_exitApplication(exitCode);
    else std::fprintf(stderr, "zav: channel: no application object to leave (exit code %d)\n", exitCode);
}

// The main extension's instance when the build runs on Android with its class, else null.
std::shared_ptr<Extension> androidInstance() {
    if (!GlobalStaticConst::s_isAndroid) return nullptr;
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    return cls ? platform::asExtension(cls->call("getInstance")) : nullptr;
}

// Unlike text(), a missing value stays null, so the SDK can tell an absent player field from an
// empty one.
Value textOrNull(const Value& value) { return value.isNullish() ? Value::null() : Value(platform::ToString(value)); }

}  // namespace

void GlobalPFExt::outApp() {
    if (GlobalStaticConst::s_isIOS) {
        // On iOS leaving means going back to the start screen; exitApplication is not reached.
        backToStart();
        return;
    }
    if (GlobalStaticConst::s_isAndroid) {
        const std::string& pf = GlobalLocalStore::s_pf_type_curr;
        // Only these three channels have a closing call of their own. The rest have no method,
        // skip the SDK and go straight to the exit.
        const char* method = pf == "qihoo" ? "callExit" : pf == "tv91" ? "ndExit" : pf == "hobad" ? "tovraskAsCloseSession" : nullptr;
        if (method) {
            if (auto instance = androidInstance()) instance->call(method);
        }
    }
    exitApplication(0);
}

void GlobalPFExt::pfFunBar(const ExtensionEvent& _event) {
    if (!GlobalStaticConst::s_isAndroid || !platform::asExtension(MainConfig::classMainExtension)) return;
    // The handler sits in the shared forwarder, so it checks the channel again before acting on an
    // event.
    if (GlobalLocalStore::s_pf_type_curr != "tvdk") return;
    if (_event.code != "DKLogoutCode" || asInt(_event.level) != 1011) return;
    // Released before the start screen returns; the next sign-in installs its own handler.
    EventDispatcherExt::s_callBack = nullptr;
    backToStart();
}

void GlobalPFExt::callBack91_out(const ExtensionEvent& _event) {
    if (!GlobalStaticConst::s_isAndroid || !platform::asExtension(MainConfig::classMainExtension)) return;
    if (_event.code != "NdSetOnSwitchAccountListenerFunction") return;
    const int level = asInt(_event.level);
    // Level -12 only opens the sign-in again and keeps the values. Level -50 hides the tool bar,
    // clears both account slots and goes back to the start. Other levels change nothing.
    if (level == -12) {
        if (auto instance = androidInstance()) instance->call("ndLogin");
    } else if (level == -50) {
        if (auto instance = androidInstance()) instance->call("ndToolBarHide");
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        backToStart();
    }
}

// ---- The login's channel hooks ----

void GlobalPFExt::sendIOSlocalNotification(double _sec, const std::string& _info) {
    // Rounds halves up: 29.5 becomes 30 and is sent, 29.4 becomes 29 and is dropped.
    const double n = std::floor(_sec + 0.5);
    // Written as a negated test so that NaN, for which every comparison is false, is refused too.
    if (!(n >= 30) || _info.empty()) return;
    // The hook comes before the platform test, so it also receives notices on builds other than
    // iOS.
    if (s_localNotice) {
        s_localNotice(n, _info);
        return;
    }
    if (!GlobalStaticConst::s_isIOS) return;
    auto cls = platform::asExtension(MainConfig::classIOSLocalNotification);
    auto notifier = cls ? platform::asExtension(cls->call("getInstance")) : nullptr;
    if (!notifier) return;
    // At most one pending notification: this one replaces whatever was scheduled before.
    notifier->call("tvCancelAllLocalNotification");
    notifier->call("tvPushLocalNotification", {Value(n), Value(_info)});
}

void GlobalPFExt::sendReturnReminder() {
    // Passes through the tests above, so an empty text from the language table means no reminder.
    sendIOSlocalNotification(RETURN_REMINDER_SECONDS, game::global::GlobalLanguageStr::getLanguageStr(Value(97001)));
}

void GlobalPFExt::setPFLog() {
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    if (!cls || GlobalLocalStore::s_pf_type_curr != "tvuc") return;
    // The SDK is reached in two steps, class and then instance; if either is missing, nothing is
    // sent.
    auto sdkClass = platform::asExtension(cls->call("getUCGameSDK"));
    auto sdk = sdkClass ? platform::asExtension(sdkClass->call("getInstance")) : nullptr;
    if (!sdk) return;
    const Value& user = game::global::GlobalData::s_userData();
    Value role = Value::newObject();
    role.set("roleId", user["uid"]);
    role.set("roleName", user["name"]);
    role.set("roleLevel", user["lv"]);
    role.set("zoneId", user["zone"]);
    // The role goes over as JSON text. Its fields are read from the user data at this moment, so
    // the call belongs after that data has been loaded.
    sdk->call("submitExtendData", {Value("loginGameRole"), Value(platform::Json::stringify(role))});
}

void GlobalPFExt::showPfWindow(int state) {
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    if (!cls) return;
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    const Value& user = game::global::GlobalData::s_userData();
    // This channel ignores `state` and shows its window on each call; only vqmad tells the states
    // apart.
    if (pf == "vqmios") {
        if (auto sdk = platform::asExtension(cls->member("instance")))
            sdk->call("tovrPlatform_Show", {Value(game::global::GlobalData::s_mServiceID), user["name"], user["uid"], Value("")});
        return;
    }
    if (pf != "vqmad") return;
    auto sdk = platform::asExtension(cls->call("getInstance"));
    if (!sdk) return;
    switch (state) {
        case 0:
            // Any view left from before is destroyed first, so a repeated state 0 builds the view
            // anew with the current player's data.
            sdk->call("tovrOnDestroyFloatView");
            sdk->call("tovrCreateFloatView",
                      {Value(GlobalLocalStore::s_pf_userid), Value("player"), Value(game::global::GlobalData::s_mServiceID),
                       textOrNull(user["uid"]), textOrNull(user["name"]), textOrNull(user["lv"]), Value(""), Value(""),
                       Value("1")});
            break;
        case 1: sdk->call("tovrOnResumeFloatView"); break;
        case 2: sdk->call("tovrOnPauseFloatView"); break;
        case 3: sdk->call("tovrOnDestroyFloatView"); break;
        default: break;
    }
}

// Clears the hooks and the start-up state kept in pfext. The session values that a sign-in wrote
// are reset by GlobalLocalStore::resetForTests.
void GlobalPFExt::resetForTests() {
    s_serviceUpdateFun = nullptr;
    s_exitApplication = nullptr;
    pfext::resetStartUpForTests();
    s_localNotice = nullptr;
}

}  // namespace com::pelvan::game::global
