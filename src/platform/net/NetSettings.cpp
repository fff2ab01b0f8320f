/*
 * Holds one process-wide settings value, filled from the defaults at the first read and replaced
 * whole by configure.
 */
#include "platform/net/NetSettings.h"

#include <cstdlib>
#include <optional>

namespace platform::net {

namespace {
std::optional<NetSettings>& slot() {
    static std::optional<NetSettings> s;
    return s;
}
}  // namespace

NetSettings NetSettings::defaults() {
    NetSettings s;
    if (const char* address = std::getenv("ZAV_SERVER_ADDRESS")) s.serverAddress = address;
    return s;
}

const NetSettings& NetSettings::current() {
    if (!slot()) slot() = defaults();
    return *slot();
}

void NetSettings::configure(NetSettings settings) { slot() = std::move(settings); }

// Destroys the stored value, so a reference taken from current() must not outlive this call.
void NetSettings::resetForTests() { slot().reset(); }

}  // namespace platform::net
