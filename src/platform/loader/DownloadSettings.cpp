/*
 * Keeps one process-wide set of download limits, made from the defaults at the first read.
 */
#include "platform/loader/DownloadSettings.h"

#include <optional>

namespace platform::loader {

namespace {
std::optional<DownloadSettings>& configured() {
    static std::optional<DownloadSettings> settings;
    return settings;
}
}  // namespace

const DownloadSettings& DownloadSettings::current() {
    if (!configured()) configured() = DownloadSettings{};
    // The reference is to the shared object, so a later configure() shows through it and
    // resetForTests() ends it.
    return *configured();
}

void DownloadSettings::configure(DownloadSettings settings) { configured() = settings; }

void DownloadSettings::resetForTests() { configured().reset(); }

}  // namespace platform::loader
