#include "platform/RemoteNotifications.h"

namespace platform {

namespace {

struct Device {
    std::vector<std::string> styles;
    RemoteNotifications::Factory factory;
};

Device& device() {
    static Device d;
    return d;
}

}  // namespace

std::vector<std::string> RemoteNotifications::supportedNotificationStyles() { return device().styles; }

std::shared_ptr<RemoteNotifier> RemoteNotifications::makeNotifier() {
    return device().factory ? device().factory() : nullptr;
}

void RemoteNotifications::install(std::vector<std::string> styles, Factory factory) {
    device() = Device{std::move(styles), std::move(factory)};
}

void RemoteNotifications::resetForTests() { device() = Device(); }

}  // namespace platform
