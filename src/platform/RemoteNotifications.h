#pragma once
// Remote (push) notifications of the device: the notification styles it supports and a notifier
// that subscribes with a list of styles and then reports, as extension events on itself, "token"
// (field `tokenId`: the device token), "notification" (`data`: the payload) and "status" (`code`,
// `level`: registration errors). Every report carries the fields "bubbles" and "cancelable".
//
// The desktop has no remote notifications: no supported style and no notifier. Tests install a
// fake one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ExtensionRegistry.h"

namespace platform {

class RemoteNotifier : public Extension {
public:
    virtual void subscribe(const std::vector<std::string>& notificationStyles) = 0;
};

class RemoteNotifications {
public:
    using Factory = std::function<std::shared_ptr<RemoteNotifier>()>;

    RemoteNotifications() = delete;

    // The styles ("alert", "badge", "sound" ...) this device can show; empty on the desktop.
    static std::vector<std::string> supportedNotificationStyles();
    // A new notifier, or null when the device has none.
    static std::shared_ptr<RemoteNotifier> makeNotifier();

    // A device with these styles whose notifiers come from `factory` (tests).
    static void install(std::vector<std::string> styles, Factory factory);
    static void resetForTests();
};

}  // namespace platform
