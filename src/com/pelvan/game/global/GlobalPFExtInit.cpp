// The channel SDK's start-up: the Android and iOS tables, the handlers of the SDK's first answers,
// the expansion download of the channels that fetch their art first, the application's invoke and
// exiting handlers, and the activation and push-token hooks.
//
// One start-up (a call of extPF_init) keeps its continuation in a Run that runs it at most once and
// watches the time: an SDK that has not answered within the channel's time limit brings the
// device's alert (the engine may not exist yet) with retry (the SDK is started again, with a new
// context) and quit. A late answer of any attempt still continues, once. A download has its own
// watch: a failure state, or no progress for the set time, offers retry (the download again) or quit.
#include "com/pelvan/game/global/GlobalPFExt.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/ChannelKeys.h"
#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/Json.h"
#include "platform/NativeAlert.h"
#include "platform/NativeApplication.h"
#include "platform/Xml.h"
#include "platform/utils/TimerQueue.h"

namespace com::pelvan::game::global {

using extensions::EventDispatcherExt;
using extensions::ChannelKeys;

namespace pfext {

using game::global::GlobalLanguageStr;
using game::global::GlobalLocalStore;
using pelvan::global::GlobalStaticConst;
using pelvan::global::MainConfig;
using platform::Extension;
using platform::ExtensionEvent;
using platform::Value;

// ---- Shared readers ---------------------------------------------------------------------------

std::string text(const Value& value) { return value.isNullish() ? std::string() : platform::ToString(value); }

// Malformed text gives an empty Value instead of an exception, so the event handlers can test
// isObject() and ignore a bad answer without a try block of their own.
Value parseJson(const std::string& textValue) {
    try {
        return platform::Json::parse(textValue);
    } catch (const std::exception&) {
        return Value();
    }
}

int asInt(const std::string& textValue) { return Value(textValue).toInt32(); }

// Asks the class for its object through a getInstance call, while staticInstance reads an
// "instance" member. Which one applies depends on the channel's SDK, so the two are not
// interchangeable. Null comes back when the class is not an extension or the result is not one.
std::shared_ptr<Extension> instanceOf(const Value& cls) {
    auto extension = platform::asExtension(cls);
    return extension ? platform::asExtension(extension->call("getInstance")) : nullptr;
}

std::shared_ptr<Extension> staticInstance(const Value& cls) {
    auto extension = platform::asExtension(cls);
    return extension ? platform::asExtension(extension->member("instance")) : nullptr;
}

// Reads an event name or code from the SDK's own class, so the names are not repeated here.
// Without the class the result is an empty string, which a caller has to expect: the tvuc branch
// tests for it before it registers a listener.
std::string constantOf(const Value& cls, const char* name) {
    auto extension = platform::asExtension(cls);
    return extension ? text(extension->member(name)) : std::string();
}

// A null target makes the call a no-op with an empty result. The tables rely on this: a channel
// whose instance could not be obtained runs through its calls without effect, and the time limit
// or the continuation decides what follows.
Value callOn(const std::shared_ptr<Extension>& target, const std::string& method, const std::vector<Value>& args) {
    return target ? target->call(method, args) : Value();
}

void ListenGroup::stopAll() {
    // The entries are moved out before the first removal, so a nested stopAll on the same group
    // finds an empty list. The clear() gives the moved-from vector a defined state.
    const std::vector<Entry> entries = std::move(added);
    added.clear();
    for (const Entry& entry : entries) {
        // The group refers to target and listener weakly. An entry whose target or listener is
        // already gone needs no removal and is skipped.
        auto target = entry.target.lock();
        auto listener = entry.listener.lock();
        if (target && listener) target->removeEventListener(entry.type, listener);
    }
}

void listenIn(const Group& group, const std::shared_ptr<Extension>& target, const std::string& type,
              std::function<void(const ExtensionEvent&, ListenGroup&)> fn) {
    // Without a target nothing is registered and the group stays as it was, so callers may pass
    // the result of a failed lookup.
    if (!target) return;
    // The listener owns the group and the group points back weakly, so the two do not keep each
    // other alive. Passing the group to fn lets a handler end its own listening from inside the
    // event, as the tvpp and hobad handlers do.
    auto listener = platform::makeExtensionListener([group, fn](const ExtensionEvent& event) { fn(event, *group); });
    target->addEventListener(type, listener);
    group->added.push_back({target, type, listener});
}

// ---- Stand-ins of the neighbouring operations ----------------------------------------------------

void outApp() {
    // A replacement set in Neighbours takes the place of the real operation, so leaving can be
    // observed without ending the process. Code in this namespace calls this wrapper and not
    // GlobalPFExt::outApp directly, otherwise the replacement is bypassed.
    if (Neighbours::outApp) {
        Neighbours::outApp();
        return;
    }
    GlobalPFExt::outApp();
}

void showPfWindow(int state) {
    if (Neighbours::showPfWindow) Neighbours::showPfWindow(state);
    else GlobalPFExt::showPfWindow(state);
}

void pfFunBar(const ExtensionEvent& event) {
    if (Neighbours::pfFunBar) Neighbours::pfFunBar(event);
    else GlobalPFExt::pfFunBar(event);
}

// ---- One start-up ---------------------------------------------------------------------------------

struct Start;

// A start-up over all its attempts: the continuation (at most once) and the time limit.
struct Run : std::enable_shared_from_this<Run> {
    // Belongs to the whole start-up and not to one attempt: each retry gets a new Start that
    // points to this same Run, which is how the late answer of an earlier attempt and the answer
    // of a newer one end in one single call.
    GlobalPFExt::Action otherFun;
    // Set earlier than done on channels with a sign-in: signIn() sets answered, which ends the
    // time limit, and done follows when the sign-in's own callback reaches finish(). Between the
    // two the player may take as long as needed without a start-up alert.
    bool answered = false;     // the SDK reported ready (or the continuation ran)
    bool done = false;         // the continuation ran
    bool downloading = false;  // the download's own watch has the time
    // Zero means that no timer is running. The timer's callback resets it as well, so a fired id
    // is not cleared later.
    unsigned timer = 0;
    std::vector<platform::NativeApplication::ListenerId> appListeners;   // the latest attempt's
    std::vector<Group> groups;   // the SDK listeners of the latest attempt

    void disarm() {
        if (timer) platform::utils::clearTimeout(timer);
        timer = 0;
    }
    void arm();
    void answer() {
        answered = true;
        disarm();
    }
    void finish() {
        // Repeated calls are expected, since several attempts can report. The flag is set before
        // otherFun runs, so a continuation that leads back here returns at this check. Calling
        // answer() first also stops the time limit for channels that continue without a sign-in.
        if (done) return;
        answer();
        done = true;
        if (otherFun) otherFun();
    }
    // A retry starts afresh: the earlier attempt's listeners go, so no answer is handled twice.
    void forgetAppListeners() {
        // Covers both kinds of registration: handlers on the application are removed by id, SDK
        // listeners through their groups. A listener registered by other means, such as the status
        // relay, is not touched here.
        for (auto id : appListeners) platform::NativeApplication::removeEventListener(id);
        appListeners.clear();
        for (const Group& group : groups) group->stopAll();
        groups.clear();
    }
};

// One attempt's context, shared by the handlers it creates.
struct Start {
    // Handlers share the Start by shared_ptr and the Start shares the Run, so the start-up stays
    // alive while one of its handlers is still registered somewhere.
    std::shared_ptr<Run> run;
    std::shared_ptr<Extension> cls;
    std::shared_ptr<Extension> instance;
    Value constants;     // tvuc
    Value statusCodes;   // tvuc
    // Holds the ids of steps still pending. Each step removes its own id when it fires, and the
    // test reset clears what is left.
    std::vector<unsigned> invokeTimers;   // the 100 ms steps of "standard" invocations

    Value call(const std::string& method, const std::vector<Value>& args = {}) const {
        return callOn(instance, method, args);
    }
    void runContinuation() const { run->finish(); }
    // The channel's sign-in, with this start-up's continuation (once over every attempt).
    void signIn() const {
        // With two attempts under way, the first to report starts the sign-in and the second stops
        // here, so the player is not asked to sign in twice.
        if (run->answered) return;
        run->answer();
        // The callback keeps the Run and not this Start, because the result counts for the
        // start-up as a whole, whichever attempt began the sign-in.
        auto r = run;
        GlobalPFExt::extPF_login([r] { r->finish(); });
    }
    // "Done": the forwarder lets go and the sign-in starts. A duplicate answer of an attempt that
    // was retried finds the start-up answered and leaves the forwarder to the sign-in.
    void done() const {
        // This check has to come before the forwarder is cleared. After a retry, a second "ready"
        // would otherwise remove a handler that the sign-in has put into the same slot. The
        // clearing comes before signIn() for the same reason.
        if (run->answered) return;
        EventDispatcherExt::s_callBack = nullptr;
        signIn();
    }
};
using Context = std::shared_ptr<Start>;

// The latest start-up's context: gotoAndPlaySDK and VQMgotoAndPlaySDK continue it.
Context& current() {
    // Also keeps the newest context alive when no handler holds it. The next attempt or start-up
    // replaces it, and it is null until the first one begins.
    static Context ctx;
    return ctx;
}

void begin(const std::shared_ptr<Run>& run);

void Run::arm() {
    // begin() calls this after the channel's calls have been made, so a start-up that was answered
    // during those calls, or that moved on to a download, gets no timer.
    if (done || answered || downloading) return;
    disarm();
    // The timer holds the Run weakly: a start-up that nothing else refers to ends without an
    // alert. weak_from_this requires that the Run is owned by a shared_ptr, as extPF_init creates
    // it.
    std::weak_ptr<Run> weak = weak_from_this();
    timer = platform::utils::setTimeout(
        [weak] {
            auto run = weak.lock();
            if (!run) return;
            run->timer = 0;
            if (run->answered || run->done || run->downloading) return;
            std::fprintf(stderr, "zav: channel: the SDK's start-up did not answer in time\n");
            // From here the alert's retry button owns the Run, so it remains usable while the
            // dialog is open.
            platform::NativeAlert::showAlert(
                GlobalLanguageStr::getLanguageStr(Value(90010)), GlobalLanguageStr::getLanguageStr(Value(95034)),
                GlobalLanguageStr::getLanguageStr(Value(99007)),
                [run] {
                    // The state is tested again because the SDK may answer while the alert is on
                    // screen. In that case retry only closes the alert and the start-up already
                    // running goes on. A real retry passes through begin(), which sets a fresh
                    // time limit.
                    if (!run->answered && !run->done) begin(run);
                },
                GlobalLanguageStr::getLanguageStr(Value(95036)), [] { outApp(); });
        },
        ChannelKeys::current().startTimeoutMs);
}

void setForwarder(const Context& ctx, void (*handler)(const Context&, const ExtensionEvent&)) {
    // The forwarder is a single slot, so setting it replaces the previous handler. The stored
    // function owns the context until it is replaced or cleared.
    EventDispatcherExt::s_callBack = [ctx, handler](const ExtensionEvent& event) { handler(ctx, event); };
}

// The status relay on the instance ("listener" in the tables).
void relay(const Context& ctx) { EventDispatcherExt::listenTo(ctx->instance); }

// A listen group of this attempt (stopped when the start-up is retried).
Group attemptGroup(const Context& ctx) {
    // A new group for each call keeps listeners independent: a handler that stops its group
    // removes itself and leaves the other listeners of the attempt in place. Registering the group
    // with the Run lets a retry remove it.
    auto group = std::make_shared<ListenGroup>();
    ctx->run->groups.push_back(group);
    return group;
}

// Listens for the rest of the run (or until a retry) with a plain handler.
void listenAttempt(const Context& ctx, const std::shared_ptr<Extension>& target, const std::string& type,
                   std::function<void(const ExtensionEvent&)> fn) {
    listenIn(attemptGroup(ctx), target, type, [fn](const ExtensionEvent& e, ListenGroup&) { fn(e); });
}

Value key(const char* name) { return Value(ChannelKeys::current().key(name)); }
// The same configured text as key(), converted to a number for SDK parameters that take an
// integer, such as the tvuc game id or the tvpp application id.
Value keyInt(const char* name) { return Value(Value(ChannelKeys::current().key(name)).toInt32()); }

// ---- The download watch ----------------------------------------------------------------------------

struct Download {
    // Repeats the SDK call with the arguments of the first try. The listeners stay registered
    // across a download retry, so this function must not add them again.
    std::function<void()> restart;   // starts the download again
    unsigned stall = 0;
    // While the alert is open, arm() and offer() both return at once, so neither a stall nor
    // another failure report can put a second dialog on top.
    bool alertOpen = false;
    bool finished = false;

    void disarm() {
        if (stall) platform::utils::clearTimeout(stall);
        stall = 0;
    }
    void arm();
    void offer();
};

Download& download() {
    // There is one watch for the whole program. Its timer and alert callbacks look it up here
    // instead of capturing it, and startWatch resets it for each new download.
    static Download d;
    return d;
}

void Download::arm() {
    // The old timer is stopped first, so each call grants the full stall time again. For a
    // download that reports progress steadily the limit therefore never runs out, however long the
    // whole transfer takes.
    disarm();
    if (finished || alertOpen) return;
    stall = platform::utils::setTimeout(
        [] {
            // The timer has fired, so its id is dropped before offer() calls disarm().
            download().stall = 0;
            std::fprintf(stderr, "zav: channel: the download made no progress in time\n");
            download().offer();
        },
        ChannelKeys::current().downloadStallMs);
}

void Download::offer() {
    if (alertOpen || finished) return;
    disarm();
    alertOpen = true;
    platform::NativeAlert::showAlert(
        GlobalLanguageStr::getLanguageStr(Value(90010)), GlobalLanguageStr::getLanguageStr(Value(95035)),
        GlobalLanguageStr::getLanguageStr(Value(99007)),
        [] {
            Download& d = download();
            // Has to be reset before d.arm() below, which refuses to start a timer while the alert
            // counts as open. The download may also have finished behind the dialog, and then
            // retry does nothing more.
            d.alertOpen = false;
            if (d.finished) return;
            if (d.restart) d.restart();
            d.arm();
        },
        GlobalLanguageStr::getLanguageStr(Value(95036)), [] { outApp(); });
}

void startWatch(const Context& ctx, std::function<void()> restart) {
    // Hands the timekeeping over: Run::arm() does nothing while this flag is set, and the start-up
    // limit already running is stopped on the next line. Without this a long download would bring
    // the start-up alert although it is making progress.
    ctx->run->downloading = true;
    ctx->run->disarm();
    Download& d = download();
    d.restart = std::move(restart);
    d.finished = false;
    d.alertOpen = false;
    d.arm();
}

bool isFailureCode(int code, bool hobad) {
    // Code 101 counts as a failure for hobad whatever the configuration says. For the Google Play
    // editions the same code is a failure only if the channel's configured list contains it.
    if (hobad && code == 101) return true;
    for (int failure : ChannelKeys::current().downloadFailureCodes)
        if (failure == code) return true;
    return false;
}

// ---- Download handlers -----------------------------------------------------------------------------

enum class Channel { Vqmad, Qvgoogle, Hobad };

void clearProgressHooks() {
    // The removal hook stands for the whole set: if it is not set, the loading screen is not shown
    // and the other three hooks are left alone.
    if (!GlobalPFExt::s_progressdelFun) return;
    // Runs from a copy, so the function stays valid even if the call itself resets the static
    // hook.
    const GlobalPFExt::Action del = GlobalPFExt::s_progressdelFun;
    del();
    GlobalPFExt::s_progressdelFun = nullptr;
    GlobalPFExt::s_progressSetFun = nullptr;
    GlobalPFExt::s_setTxtsFun = nullptr;
    GlobalPFExt::s_statusFun = nullptr;
}

void onUnZip(const Context& ctx, Channel channel, const ExtensionEvent& event) {
    const Value data = parseJson(text(event.data));
    if (!data.isObject()) return;   // not JSON: no effect
    // Stored for every answer that is a JSON object, before the result code is examined. A path of
    // "/a/b" becomes "/a/b/".
    MainConfig::s_appAssetsDirString = text(data["path"]) + "/";
    // Codes other than 200 leave the watch running, so an unpacking that stops there still ends in
    // the stall alert.
    if (data["resultCode"].toInt32() != 200) return;
    Download& d = download();
    // Set before the continuation runs, so progress or failure events that arrive afterwards
    // neither start the timer again nor open the alert.
    d.finished = true;
    d.disarm();
    clearProgressHooks();
    ctx->run->downloading = false;
    // The two Google Play editions still have SDK calls to make, and those functions finish the
    // start-up through current(). For hobad the SDK was initialised before the download, so the
    // continuation runs directly.
    switch (channel) {
        case Channel::Vqmad: GlobalPFExt::VQMgotoAndPlaySDK(); break;
        case Channel::Qvgoogle: GlobalPFExt::gotoAndPlaySDK(); break;
        case Channel::Hobad: ctx->runContinuation(); break;
    }
}

void onProgress(const ExtensionEvent& event) {
    const Value data = parseJson(text(event.data));
    if (!data.isObject()) return;
    if (!download().finished && !download().alertOpen) download().arm();   // progress: the watch starts over
    // The figures are passed on even while the alert is open or after the download has finished;
    // only the watch is held back in those cases.
    if (GlobalPFExt::s_progressSetFun)
        GlobalPFExt::s_progressSetFun(data["overallProgress"].toNumber(), data["overallTotal"].toNumber());
}

void onGoogleState(const ExtensionEvent& event) {
    const Value data = parseJson(text(event.data));
    if (!data.isObject()) return;
    const int code = data["resultCode"].toInt32();
    // Code 400 adds "Unzip" to the message: "File " would be shown as "File Unzip". Other codes
    // show the message unchanged.
    const std::string suffix = code == 400 ? "Unzip" : "";
    if (GlobalPFExt::s_statusFun) GlobalPFExt::s_statusFun(text(data["message"]) + suffix);
    // The status text is set first, so the reason is already on the loading screen when the alert
    // opens.
    if (isFailureCode(code, false)) download().offer();
}

void onHobadState(const ExtensionEvent& event) {
    const Value data = parseJson(text(event.data));
    if (!data.isObject()) return;
    const int code = data["resultCode"].toInt32();
    const char* words = code == 100   ? "\u4e0b\u8f09\u6210\u529f\u6e96\u5099\u4e2d"
                        : code == 101 ? "\u4e0b\u8f09\u5931\u6557"
                        : code == 102 ? "\u4e0b\u8f09\u4e2d"
                        : code == 103 ? "\u958b\u59cb\u4e0b\u8f09"
                                      : "";
    // A code outside 100 to 103 passes an empty text to the status hook. It can still open the
    // alert if the configured failure list names it.
    if (GlobalPFExt::s_statusFun) GlobalPFExt::s_statusFun(words);
    if (isFailureCode(code, true)) download().offer();
}

void onBind(const ExtensionEvent& event) {
    const Value data = parseJson(text(event.data));
    if (!platform::LooseEquals(data["resultCode"], Value(10000))) return;
    const Value& user = data["tovraskUser"];
    // A missing user is stored as an explicit null, so an earlier account's object does not
    // remain.
    GlobalLocalStore::s_pf_userObj = user.isNullish() ? Value(nullptr) : user;
    GlobalLocalStore::s_pf_sessionId_pay = text(user["sessionId"]);
}

Value versionInt() { return Value(Value(MainConfig::VERSION_CURR_TW_ANDROID).toInt32()); }

// vqmad and qvgoogle: the download SDK of the Google Play editions.
void startGoogleDownload(const Context& ctx, Channel channel) {
    // Returning without the continuation is deliberate in effect: begin() still starts the time
    // limit, so the player gets the alert with retry and quit instead of a game without its art.
    if (!platform::asExtension(MainConfig::classGoogleObbEx)) {
        std::fprintf(stderr, "zav: channel: no download extension; the start-up waits\n");
        return;
    }
    if (GlobalPFExt::s_setTxtsFun) GlobalPFExt::s_setTxtsFun();
    auto obb = instanceOf(MainConfig::classGoogleObbEx);
    const Value& events = MainConfig::classGoogleObbEvent;
    // All three listeners are in place before expand() runs, so an event sent during that call is
    // not lost.
    listenAttempt(ctx, obb, constantOf(events, "UNZIP_CALLBACK"), [ctx, channel](const ExtensionEvent& e) { onUnZip(ctx, channel, e); });
    listenAttempt(ctx, obb, constantOf(events, "DOWNLOAD_STATE_CALLBACK"), [](const ExtensionEvent& e) { onGoogleState(e); });
    listenAttempt(ctx, obb, constantOf(events, "DOWNLOAD_PROGRESS_CALLBACK"), [](const ExtensionEvent& e) { onProgress(e); });
    // One closure serves the first call and every retry, so both send the same version, length and
    // flag.
    auto expand = [obb] { callOn(obb, "tovraskAsDownloadAndExpand", {versionInt(), Value(MainConfig::OBB_LENGTH), Value(1)}); };
    expand();
    startWatch(ctx, expand);
}

void startHobad(const Context& ctx) {
    if (GlobalPFExt::s_setTxtsFun) GlobalPFExt::s_setTxtsFun();
    ctx->call("tovraskAsInit");
    ctx->call("tovraskAsAdAndVersionUpdate", {Value(MainConfig::VERSION_CURR_TW_ANDROID)});
    const Value& events = MainConfig::classIOS_tw_event;
    listenAttempt(ctx, ctx->instance, constantOf(events, "BIND_CALLBACK"), [](const ExtensionEvent& e) { onBind(e); });
    // The full edition carries its art, so the start-up ends here and the advertisement and
    // download listeners below are not registered. The bind listener above stays active for it.
    if (MainConfig::pf_tw_android_full) {
        ctx->runContinuation();
        return;
    }
    // The advertisement's end starts the download; the listener goes with its first "true".
    listenIn(attemptGroup(ctx), ctx->instance, constantOf(events, "AD_FINISH_CALLBACK"),
             [ctx](const ExtensionEvent& e, ListenGroup& group) {
                 // Only the text "true" lets the start-up go on; another answer leaves the
                 // application without running the continuation.
                 if (text(e.data) != "true") {
                     outApp();
                     return;
                 }
                 // A repeated "true" would start a second download and reset the watch, so this
                 // listener goes first. It has a group of its own, so the bind and download
                 // listeners stay.
                 group.stopAll();
                 auto instance = ctx->instance;
                 auto expand = [instance] {
                     callOn(instance, "tovraskAsDownloadAndExpand", {versionInt(), Value(MainConfig::OBB_LENGTH), Value(false)});
                 };
                 expand();
                 startWatch(ctx, expand);
             });
    listenAttempt(ctx, ctx->instance, constantOf(events, "UNZIP_CALLBACK"), [ctx](const ExtensionEvent& e) { onUnZip(ctx, Channel::Hobad, e); });
    listenAttempt(ctx, ctx->instance, constantOf(events, "DOWNLOAD_STATE_CALLBACK"), [](const ExtensionEvent& e) { onHobadState(e); });
    listenAttempt(ctx, ctx->instance, constantOf(events, "DOWNLOAD_PROGRESS_CALLBACK"), [](const ExtensionEvent& e) { onProgress(e); });
}

// ---- Status handlers ---------------------------------------------------------------------------

void qihooInit(const Context& ctx, const ExtensionEvent& event) {
    // Other status events are ignored. A start-up that never sends this code ends in the time
    // limit's alert.
    if (event.code == text(ctx->cls->member("QH360_FUNCTION_INIT"))) ctx->done();
}

void tv91Init(const Context& ctx, const ExtensionEvent& event) {
    if (event.code != "NdInitFunction") return;
    // A level other than 0 leaves the application at once, unlike the other channels here, where a
    // failed start is ignored and left to the time limit.
    if (asInt(event.level) != 0) {
        outApp();
        return;
    }
    ctx->done();
}

void familyInit(const Context& ctx, const ExtensionEvent& event) {
    // The event's code is not examined: the first event with level 0 counts as ready, whichever it
    // is. Other levels are ignored until the time limit runs out.
    if (asInt(event.level) == 0) ctx->done();
}

void ucInit(const Context& ctx, const ExtensionEvent& event) {
    const std::string type = text(event.get("callbackType"));
    const int code = event.get("code").toInt32();
    auto statusCodes = platform::asExtension(ctx->statusCodes);
    // Both the event type and the code are compared with constants taken from the SDK. If the
    // status class could not be read, no answer is accepted and the time limit takes over.
    if (type == constantOf(ctx->constants, "CALLBACKTYE_InitSDK") && statusCodes &&
        code == statusCodes->member("SUCCESS").toInt32())
        ctx->done();
}

// Every event counts as ready, whatever its content. Later ones are stopped by the answered check
// in done().
void wdjInit(const Context& ctx, const ExtensionEvent&) { ctx->done(); }

// Calls signIn() and not done(), so the forwarder keeps this handler until something replaces it.
// Further events reach it and end at the answered check.
void bfbInit(const Context& ctx, const ExtensionEvent&) { ctx->signIn(); }

// The first element's text of an XML document's child ("" when missing).
std::string xmlChild(const platform::XmlNode& root, const char* name) { return root.child(name).text(); }

void tv37wLogin(const Context& ctx, const ExtensionEvent& event) {
    // On this channel the sign-in is part of the start-up, so its answer runs the continuation
    // directly and extPF_login is not called. An answer that cannot be parsed leaves the start-up
    // waiting under its time limit.
    if (event.code != "login_result") return;
    platform::XmlNode root;
    try {
        root = platform::XmlNode::parse(event.level);
    } catch (const std::exception&) {
        std::fprintf(stderr, "zav: channel: a sign-in answer that is not XML; ignored\n");
        return;
    }
    GlobalLocalStore::s_pf_token_curr = xmlChild(root, "username");
    GlobalLocalStore::s_pf_uid_curr = xmlChild(root, "token");
    EventDispatcherExt::s_callBack = nullptr;
    ctx->runContinuation();
}

void tv91iosInit(const Context& ctx, const ExtensionEvent& event) {
    if (event.code == "kNdCPInitDidFinishNotification") ctx->done();
}

// ---- The application's handlers ---------------------------------------------------------------------

// vqmios and pzios: on the SDK class's static instance.
void invokeHandler(const Context& ctx, const platform::InvokeEvent& event) {
    if (event.reason == "openUrl") {
        if (event.arguments.empty()) return;
        // The second argument is optional; an empty Value takes its place, so the SDK method
        // receives two arguments in either case.
        const Value second = event.arguments.size() > 1 ? Value(event.arguments[1]) : Value();
        callOn(staticInstance(MainConfig::classMainExtension), "tovrBrowserInvoke", {Value(event.arguments[0]), second});
    } else if (event.reason == "standard") {
        // Each invocation its own 100 ms step; an earlier one is not stopped.
        auto id = std::make_shared<unsigned>(0);
        // The step holds the context weakly, so a pending 100 ms timer does not prolong an
        // abandoned start-up. The SDK call is made in either case; only the bookkeeping needs the
        // context.
        std::weak_ptr<Start> weak = ctx;
        *id = platform::utils::setTimeout(
            [weak, id] {
                callOn(staticInstance(MainConfig::classMainExtension), "tovrActive");
                if (auto c = weak.lock()) std::erase(c->invokeTimers, *id);
            },
            100);
        ctx->invokeTimers.push_back(*id);
    }
}

void listenForInvoke(const Context& ctx) {
    // Recording the id lets a retry remove the handler. Otherwise each attempt would add another
    // one and a single invocation would reach the SDK several times.
    ctx->run->appListeners.push_back(
        platform::NativeApplication::addInvokeListener([ctx](const platform::InvokeEvent& e) { invokeHandler(ctx, e); }));
}

// ---- The tables --------------------------------------------------------------------------------------

bool startAndroid(const Context& ctx, const std::string& pf) {
    // Each branch attaches the relay and sets its handler before the SDK call that triggers the
    // answer, because an SDK may answer inside that call. Returning true means that the channel is
    // taken care of, even if it is still waiting; false makes begin() run the continuation.
    ctx->instance = instanceOf(MainConfig::classMainExtension);
    if (pf == "qihoo") {
        relay(ctx);
        setForwarder(ctx, qihooInit);
        ctx->call("callInit", {Value(MainConfig::s_SERVER_ADDRESS + MainConfig::s_pf_notifyURI_curr),
                               Value(MainConfig::s_pf_app_name_curr)});
        return true;
    }
    if (pf == "tv91") {
        relay(ctx);
        setForwarder(ctx, tv91Init);
        ctx->call("init91SDK", {key("appId"), key("appKey"), Value(0)});
        ctx->call("ndSetRestartWhenSwitchAccount", {Value(false)});
        ctx->call("ndSetOnSwitchAccountListenerFunction");
        ctx->call("ndSetScreenOrientation", {Value(1)});
        return true;
    }
    for (const char* code : {"tvppw", "7k7k", "bfyy", "anfeng", "kugou", "gameBaby", "sougou1", "sougou2", "sougou3"}) {
        if (pf != code) continue;
        relay(ctx);
        setForwarder(ctx, familyInit);
        ctx->call("tvInit");
        ctx->call("setUserListener");
        return true;
    }
    if (pf == "tvuc") {
        ctx->constants = ctx->cls->call("getConstants");
        ctx->statusCodes = ctx->cls->call("getStatusCode");
        const std::string ucType = constantOf(ctx->constants, "EVENT_TYPE_UCGameSDKCallback");
        // This SDK reports under an event type of its own, so the shared listener is attached to
        // that type instead of through relay(). An empty name means the constants could not be
        // read, and nothing is attached.
        if (ctx->instance && !ucType.empty()) ctx->instance->addEventListener(ucType, EventDispatcherExt::listener());
        setForwarder(ctx, ucInit);
        ctx->call("setLogLevel", {Value(0)});
        ctx->call("setOrientation", {Value(0)});
        ctx->call("setLoginUISwitch", {Value(0)});
        ctx->call("initSDK", {Value(false), Value(0), keyInt("developerId"), keyInt("gameId"), keyInt("serverId"),
                              Value("serverIsPelvannet"), Value(true), Value(false)});
        return true;
    }
    if (pf == "tvdk") {
        relay(ctx);
        ctx->call("DKSdkInit", {key("appId"), key("appKey")});
        // No handler waits for the initialisation here: the sign-in starts right after the call,
        // which also ends the start-up time limit. The tvxm, tvaz and tvjf branches follow the
        // same pattern.
        ctx->signIn();
        return true;
    }
    if (pf == "tvwdj") {
        relay(ctx);
        setForwarder(ctx, wdjInit);
        ctx->call("setUserListener");
        ctx->call("tvInit", {key("appId"), key("appKey")});
        return true;
    }
    if (pf == "vqmad") {
        if (MainConfig::pf_tw_android_full) GlobalPFExt::VQMgotoAndPlaySDK();
        else startGoogleDownload(ctx, Channel::Vqmad);
        return true;
    }
    if (pf == "tv37w") {
        // The status relay and the SDK's initialisation, so that its sign-in answer reaches the
        // forwarder; an account switch inside the SDK stores the new account and goes back to start.
        relay(ctx);
        listenAttempt(ctx, ctx->instance, "status", [](const ExtensionEvent& event) {
            // This listener and the forwarder both see the status events and divide them by code:
            // "switch_result" here, "login_result" in tv37wLogin. The listener lasts beyond the
            // start-up, since a switch can happen during play.
            if (event.code != "switch_result") return;
            try {
                const platform::XmlNode root = platform::XmlNode::parse(event.level);
                GlobalLocalStore::s_pf_token_curr = xmlChild(root, "username");
                GlobalLocalStore::s_pf_uid_curr = xmlChild(root, "token");
            } catch (const std::exception&) {
                return;
            }
            // Reached only when the new account's values have been read and stored. If the text
            // cannot be parsed, the current game goes on.
            game::global::PlayerView::get().quitGame();
        });
        setForwarder(ctx, tv37wLogin);
        ctx->call("FgwanInit", {key("appId"), key("appKey")});
        ctx->call("FgwanLogin");
        return true;
    }
    if (pf == "tvxm") {
        relay(ctx);
        // Yields null when the class is missing, so XiaomiInit still receives all five arguments.
        const auto member = [](const char* cls, const char* name) {
            auto extension = platform::asExtension(platform::ExtensionRegistry::lookUp(cls));
            return extension ? extension->member(name) : Value(nullptr);
        };
        const Value online = member("com.xiaomi.ext::MiGameType", "online");
        const Value custom = member("com.xiaomi.ext::PayMode", "custom");
        const Value vertical = member("com.xiaomi.ext::ScreenOrientation", "vertical");
        platform::ExtensionRegistry::lookUp("com.xiaomi.ext::XiaomiEvents");
        platform::ExtensionRegistry::lookUp("com.xiaomi.ext::MiErrorCode");
        ctx->call("XiaomiInit", {key("appId"), key("appKey"), online, custom, vertical});
        ctx->signIn();
        return true;
    }
    if (pf == "tvaz") {
        relay(ctx);
        ctx->call("AZInit", {key("appSecret"), key("appKey"), Value("AnZhi"), Value("zav")});
        ctx->signIn();
        return true;
    }
    if (pf == "tvbd") {
        relay(ctx);
        auto screenType = platform::asExtension(platform::ExtensionRegistry::lookUp("com.tasvi.bfb::ScreenType"));
        setForwarder(ctx, bfbInit);
        ctx->call("BFBInit", {key("appId"), key("appKey"),
                              screenType ? screenType->member("SCREEN_ORIENTATION_PORTRAIT") : Value(nullptr)});
        return true;
    }
    if (pf == "tvjf") {
        relay(ctx);
        ctx->call("GFanInit");
        ctx->signIn();
        return true;
    }
    if (pf == "hobad") {
        startHobad(ctx);
        return true;
    }
    if (pf == "qvkt" || pf == "qvtstore" || pf == "qvnaver" || pf == "qvgoogle") {
        // Of these four channels only qvgoogle can need a download, and only in the edition
        // without its art. With pf_tw_android_full set, it goes straight on like the others.
        if (pf != "qvgoogle" || MainConfig::pf_tw_android_full) GlobalPFExt::gotoAndPlaySDK();
        else startGoogleDownload(ctx, Channel::Qvgoogle);
        return true;
    }
    return false;
}

bool startIOS(const Context& ctx, const std::string& pf) {
    const Value& cls = MainConfig::classMainExtension;
    if (pf == "tv91ios") {
        ctx->instance = instanceOf(cls);
        relay(ctx);
        setForwarder(ctx, tv91iosInit);
        ctx->call("NdInitSDK", {keyInt("appId"), key("appKey"), Value(0)});
        ctx->call("NdSetScreenOrientation", {Value(1)});
        ctx->call("NdSetAutoRotation", {Value(false)});
        return true;
    }
    if (pf == "vqmios") {
        listenForInvoke(ctx);
        callOn(staticInstance(cls), "tovrInit");
        // Nothing is awaited and no sign-in is started from here: the continuation runs as soon as
        // the SDK's init call returns.
        ctx->runContinuation();
        return true;
    }
    if (pf == "tvpp") {
        ctx->instance = instanceOf(cls);
        // Passes the first argument of an invocation to the SDK as a payment result. The class is
        // looked up when the event arrives, so the handler needs no context.
        ctx->run->appListeners.push_back(platform::NativeApplication::addInvokeListener([](const platform::InvokeEvent& e) {
            if (platform::asExtension(MainConfig::classMainExtension) && !e.arguments.empty())
                callOn(instanceOf(MainConfig::classMainExtension), "alixPayResult", {Value(e.arguments[0])});
        }));
        auto eventClass = platform::asExtension(platform::ExtensionRegistry::lookUp("ppEvents::PPVerifyingUpdatePassEvent"));
        if (!eventClass || !ctx->instance) {
            std::fprintf(stderr, "zav: channel: no PP event class; the start-up waits\n");
            // Returns true although nothing was started. False would make begin() run the
            // continuation without the SDK; this way the time limit offers a retry.
            return true;
        }
        const std::string type = text(eventClass->member("PP_VERIFYINGUPDATEPASS_EVENT"));
        // The listener has to exist before initSDKPlatform below, whose answer it waits for. It
        // removes itself on the first event, and signIn() also guards against a second one.
        listenIn(attemptGroup(ctx), ctx->instance, type, [ctx](const ExtensionEvent&, ListenGroup& group) {
            group.stopAll();
            ctx->signIn();
        });
        ctx->call("initSDKPlatform", {keyInt("appId"), key("appKey"), Value(10), Value(true), Value(true), Value(true),
                                      Value(true), Value("\u5173\u95ed\u5145\u503c\u63d0\u793a\u8bed"), Value(true),
                                      Value(true), Value(true), Value(true)});
        return true;
    }
    if (pf == "tvky") {
        // Without the channel's class the SDK call is skipped: the sign-in goes on.
        ctx->instance = instanceOf(cls);
        ctx->call("init");
        ctx->signIn();
        return true;
    }
    if (pf == "pzios") {
        // Tells the SDK that the application is ending. The instance is fetched at that moment and
        // not kept from the start-up.
        ctx->run->appListeners.push_back(platform::NativeApplication::addExitingListener([] {
            auto sdk = staticInstance(MainConfig::classMainExtension);
            callOn(sdk, "tovrDebugLog", {Value("Event.EXITING")});
            callOn(sdk, "tovrExit");
        }));
        listenForInvoke(ctx);
        callOn(staticInstance(cls), "tovrInit");
        ctx->signIn();
        return true;
    }
    if (pf == "hobios") {
        auto tw = platform::asExtension(MainConfig::classIOS_tw_obj);
        callOn(tw, "didFinishLaunchingWithAppVersion",
               {Value(MainConfig::VERSION_CURR), Value(MainConfig::VERSION_CURR_TW), key("appId")});
        listenAttempt(ctx, tw, constantOf(MainConfig::classIOS_tw_event, "BIND_CALLBACK"), [](const ExtensionEvent&) {});
        callOn(tw, "didBecomeActiveWithVistorBindDelegate");
        ctx->runContinuation();
        return true;
    }
    return false;
}

// One attempt: a new context on the path of the platform and the channel.
void begin(const std::shared_ptr<Run>& run) {
    // Removal comes before the new attempt registers anything, otherwise the new listeners would
    // be removed along with the old ones.
    run->forgetAppListeners();
    auto ctx = std::make_shared<Start>();
    ctx->run = run;
    // Must be set before the tables run: some branches call gotoAndPlaySDK or VQMgotoAndPlaySDK
    // directly, and these finish whatever start-up current() holds.
    current() = ctx;
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    auto cls = platform::asExtension(MainConfig::classMainExtension);
    bool started = false;
    // Android needs the channel's class, because its handlers use ctx->cls without a check. On iOS
    // the table is entered without it, since hobios works through a different class and callOn
    // tolerates a missing instance.
    if (GlobalStaticConst::s_isAndroid && MainConfig::classMainExtension.toBoolean() && cls) {
        ctx->cls = cls;
        started = startAndroid(ctx, pf);
    } else if (GlobalStaticConst::s_isIOS) {
        ctx->cls = cls;
        started = startIOS(ctx, pf);
    }
    // Covers a platform without a table, a channel that no table names and an Android build
    // without the channel's class: the game goes on at once.
    if (!started) ctx->runContinuation();
    // Comes last so that it sees the outcome of the calls above. It starts the timer only for a
    // start-up that is still waiting for its SDK.
    run->arm();
}

void resetStartUpForTests() {
    if (auto& ctx = current()) {
        for (unsigned id : ctx->invokeTimers) platform::utils::clearTimeout(id);
        if (ctx->run) {
            ctx->run->disarm();
            ctx->run->forgetAppListeners();
        }
    }
    current().reset();
    // The timer is stopped before the object is replaced, because the assignment discards its id
    // and the callback would then act on the fresh watch.
    download().disarm();
    download() = Download();
    Neighbours::outApp = nullptr;
    Neighbours::showPfWindow = nullptr;
    Neighbours::pfFunBar = nullptr;
    GlobalPFExt::s_setTxtsFun = nullptr;
    GlobalPFExt::s_progressSetFun = nullptr;
    GlobalPFExt::s_statusFun = nullptr;
    GlobalPFExt::s_progressdelFun = nullptr;
}

}  // namespace pfext

// ---- The operations ------------------------------------------------------------------------------

void GlobalPFExt::extPF_init(Action _otherFun) {
    // Each call creates its own Run, so a new start-up has its own continuation and time limit.
    // The context in current() and the registered handlers keep it alive after this returns.
    auto run = std::make_shared<pfext::Run>();
    run->otherFun = std::move(_otherFun);
    pfext::begin(run);
}

void GlobalPFExt::gotoAndPlaySDK() {
    using pelvan::global::MainConfig;
    using platform::Value;
    using pfext::callOn;
    using pfext::key;
    // The tracking SDKs, each where the build carries it.
    if (auto tapjoy = platform::asExtension(MainConfig::classTapjoyNative)) {
        tapjoy->call("setDeveloperKey", {key("tapjoyKey"), Value(false)});
        tapjoy->call("sendTracking");
    }
    if (auto adbrix = platform::asExtension(MainConfig::classADbrix)) {
        adbrix->call("startApplication");
        adbrix->call("startSession");
    }
    // The lookup and the call both tolerate a missing class, so a build without this SDK passes
    // over the line.
    callOn(pfext::instanceOf(MainConfig::classSponsorpay), "init");
    if (auto facebook = pfext::instanceOf(MainConfig::classFacebookAD)) {
        facebook->call("init", {key("facebookAppId"), key("facebookSecret")});
        facebook->call("publishInstall", {key("facebookAppId")});
    }
    callOn(pfext::instanceOf(MainConfig::classChartboost), "init", {key("chartboostId"), key("chartboostSignature")});
    if (auto appsflyer = platform::asExtension(MainConfig::classAppsflyer))
        appsflyer->call("start", {key("appsflyerKey"), Value(""), Value("")});

    const auto& ctx = pfext::current();
    // The class comes from the running start-up if there is one, otherwise from the configuration,
    // so the SDK is also initialised when this is called without a start-up. In that case there is
    // no continuation to run.
    auto cls = ctx && ctx->cls ? ctx->cls : platform::asExtension(MainConfig::classMainExtension);
    EventDispatcherExt::listenTo(cls);
    callOn(cls, "init", {Value(1), Value(0), Value(1)});
    // Runs without waiting for an answer to init. After a download, this is the step that ends the
    // start-up.
    if (ctx) ctx->runContinuation();
}

void GlobalPFExt::VQMgotoAndPlaySDK() {
    pfext::callOn(pfext::instanceOf(pelvan::global::MainConfig::classMainExtension), "tovrAds");
    // finish() guards the continuation, so calling this again for the same start-up shows the
    // advertisements but does not continue twice.
    if (const auto& ctx = pfext::current()) ctx->runContinuation();
}

void GlobalPFExt::activity_pf(bool _b) {
    using pelvan::global::MainConfig;
    // Outside a running game neither change is reported, so switching away from the title screen
    // reaches no SDK.
    if (!game::global::GlobalData::s_isGameing) return;
    const std::string& pf = game::global::GlobalLocalStore::s_pf_type_curr;
    if (pf == "hobios") {
        pfext::callOn(platform::asExtension(MainConfig::classIOS_tw_obj),
                      _b ? "didBecomeActiveWithVistorBindDelegate" : "didEnterBackground");
    } else if (pf == "qvkt" || pf == "qvtstore" || pf == "qvnaver" || pf == "qvgoogle") {
        // Keeps the tracking sessions in pairs: gotoAndPlaySDK opens the first one, deactivation
        // ends it and the next activation opens another. A build without this SDK does nothing
        // here.
        pfext::callOn(platform::asExtension(MainConfig::classADbrix), _b ? "startSession" : "endSession");
    }
}

void GlobalPFExt::setPF_token(const std::string& _token) {
    if (game::global::GlobalLocalStore::s_pf_type_curr != "hobios") return;
    pfext::callOn(platform::asExtension(pelvan::global::MainConfig::classIOS_tw_obj), "didRegisterForRemoteNotificationsWithDeviceToken",
                  {platform::Value(_token)});
}

}  // namespace com::pelvan::game::global
