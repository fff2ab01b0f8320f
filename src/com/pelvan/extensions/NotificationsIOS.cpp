/*
 * Passes push-notification reports from the platform's notifier on to this object's own listeners.
 * init creates the notifier and hooks up three handlers, and subFun then subscribes, so init has
 * to come first. Token and notification reports are repacked as events of this class's types,
 * while status reports go on unchanged. Traces appear only in debug mode.
 */
#include "com/pelvan/extensions/NotificationsIOS.h"

#include <cstdio>

#include "platform/RemoteNotifications.h"

namespace com::pelvan::extensions {

namespace {

using platform::ExtensionEvent;
using platform::Value;

std::shared_ptr<NotificationsIOS>& instanceSlot() {
    static std::shared_ptr<NotificationsIOS> instance;
    return instance;
}

const char* flag(const Value& v) { return v.toBoolean() ? "true" : "false"; }

// A report as event data: its type, flags and fields.
Value dataOf(const ExtensionEvent& event) {
    // The order decides which value wins: a field named "type" in the report replaces the event's
    // type set above it, and event.data, unless undefined, replaces a field named "data".
    Value data = Value::newObject();
    data.set("type", Value(event.type));
    data.set("bubbles", Value(event.get("bubbles").toBoolean()));
    data.set("cancelable", Value(event.get("cancelable").toBoolean()));
    if (event.fields.isObject()) {
        for (const auto& [key, member] : event.fields.object()->members()) data.set(key, member);
    }
    if (!event.data.isUndefined()) data.set("data", event.data);
    return data;
}

}  // namespace

const std::shared_ptr<NotificationsIOS>& NotificationsIOS::getInstance() {
    auto& instance = instanceSlot();
    // The object has to be owned by a shared_ptr, since init calls shared_from_this.
    if (!instance) instance = std::make_shared<NotificationsIOS>();
    return instance;
}

// May be called again: the old listeners are taken off the old notifier before it is replaced, so
// a report is not handled twice.
void NotificationsIOS::init(bool _isDebug) {
    mDebug = _isDebug;
    if (mRemoteNot) {
        for (const auto& [type, listener] : mListeners) mRemoteNot->removeEventListener(type, listener);
    }
    mListeners.clear();
    mPreferredStyles = {"alert", "badge", "sound"};
    mSubscribeOptions = mPreferredStyles;
    mRemoteNot = platform::RemoteNotifications::makeNotifier();
    // Without a notifier the object stays usable but silent, and subFun returns early.
    if (!mRemoteNot) return;
    // The listeners hold the object weakly, so a notifier that outlives it neither keeps it alive
    // nor calls into it.
    std::weak_ptr<NotificationsIOS> self = std::static_pointer_cast<NotificationsIOS>(shared_from_this());
    const auto on = [&](const char* type, void (NotificationsIOS::*handler)(const ExtensionEvent&)) {
        auto listener = platform::makeExtensionListener([self, handler](const ExtensionEvent& event) {
            if (auto me = self.lock()) ((*me).*handler)(event);
        });
        mRemoteNot->addEventListener(type, listener);
        // Recorded because removal needs the same listener object that was added.
        mListeners.emplace_back(type, listener);
    };
    on("token", &NotificationsIOS::tokenHandler);
    on("notification", &NotificationsIOS::notificationHandler);
    on("status", &NotificationsIOS::statusHandler);
}

void NotificationsIOS::subFun() {
    std::string supported;
    for (const std::string& style : platform::RemoteNotifications::supportedNotificationStyles())
        supported += (supported.empty() ? "" : ",") + style;
    // The joined styles serve only this test for none at all; the subscription asks for the styles
    // set in init, not for the supported ones.
    if (supported.empty()) return;
    if (!mRemoteNot) return;
    traceFun({"\n subFun"});
    mRemoteNot->subscribe(mSubscribeOptions);
}

// The parts are joined without separators, so callers put line breaks and labels into them. A
// sink, when set, takes the line in place of stderr.
void NotificationsIOS::traceFun(const std::vector<std::string>& parts) {
    if (!mDebug) return;
    std::string line;
    for (const std::string& part : parts) line += part;
    if (s_traceSink) s_traceSink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void NotificationsIOS::tokenHandler(const ExtensionEvent& event) {
    // A token of 64 characters is traced as "(64 characters)", while the event sent on carries the
    // report's fields in full.
    traceFun({"\n tokenHandler"});
    // The token identifies the device to the push service: its length only.
    const std::string token = event.get("tokenId").isNullish() ? std::string() : event.get("tokenId").toString();
    traceFun({"\n type: ", event.type, "\nBubbles: ", flag(event.get("bubbles")), "\ncancelable ",
              flag(event.get("cancelable")), "\ntokenID:\n", "(" + std::to_string(token.size()) + " characters)", "\n"});
    ExtensionEvent out;
    out.type = EVENT_TOKEN;
    out.data = dataOf(event);
    dispatchEvent(out);
}

void NotificationsIOS::notificationHandler(const ExtensionEvent& event) {
    traceFun({"\n notificationHandler"});
    traceFun({"\n type: ", event.type, "\nbubbles: ", flag(event.get("bubbles")), "\ncancelable ",
              flag(event.get("cancelable"))});
    ExtensionEvent out;
    out.type = EVENT_NOTIFICATION;
    out.data = dataOf(event);
    dispatchEvent(out);
}

void NotificationsIOS::statusHandler(const ExtensionEvent& event) {
    traceFun({"\n statusHandler"});
    traceFun({"\n event Level", event.level, "\nevent code ", event.code, "\ne.currentTarget: ", "[RemoteNotifier]"});
    // The report keeps its own type, code and level here, unlike the two handlers above.
    dispatchEvent(event);
}

void NotificationsIOS::resetForTests() {
    // The next getInstance makes a new object, which needs its own init.
    instanceSlot().reset();
    s_traceSink = nullptr;
}

}  // namespace com::pelvan::extensions
