#pragma once
// Registration for remote (push) notifications on the channels that need a device token: one
// instance per run, set up and subscribed once at start-up. It hands each device token to the game
// as an "event_token" event (data: the token report, its `tokenId` the token), each notification
// as "event_notification", and passes the notifier's status events on unchanged.
//
// Without a supported notification style or a notifier (the desktop) nothing is subscribed and no
// token comes. Traces go to the debug trace only when set up with debugging on, and never hold the
// token itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ExtensionRegistry.h"

namespace platform { class RemoteNotifier; }

namespace com::pelvan::extensions {

class NotificationsIOS : public platform::Extension {
public:
    static constexpr const char* EVENT_TOKEN = "event_token";
    static constexpr const char* EVENT_NOTIFICATION = "event_notification";

    // The single instance, made on the first call.
    static const std::shared_ptr<NotificationsIOS>& getInstance();

    // Styles "alert", "badge" and "sound", a new notifier and its three listeners.
    void init(bool _isDebug = false);
    // Subscribes the notifier, when the device supports a style and has a notifier.
    void subFun();
    // Writes the parts to the debug trace, only when debugging.
    void traceFun(const std::vector<std::string>& parts);

    bool debugging() const { return mDebug; }
    const std::vector<std::string>& preferredStyles() const { return mPreferredStyles; }

    // Where the trace goes (standard error when unset); tests read it.
    static inline std::function<void(const std::string&)> s_traceSink;

    static void resetForTests();

private:
    void tokenHandler(const platform::ExtensionEvent& event);
    void notificationHandler(const platform::ExtensionEvent& event);
    void statusHandler(const platform::ExtensionEvent& event);

    bool mDebug = false;
    std::vector<std::string> mPreferredStyles;
    std::vector<std::string> mSubscribeOptions;   // the subscription's notification styles
    std::shared_ptr<platform::RemoteNotifier> mRemoteNot;
    std::vector<std::pair<std::string, platform::ExtensionListener>> mListeners;
};

}  // namespace com::pelvan::extensions
