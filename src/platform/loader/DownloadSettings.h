#pragma once
// Limits of every download by URL (the asset queue's fetches, pictures and their bytes): the largest
// body taken, a low-speed limit (a transfer that receives fewer than lowSpeedBytesPerSecond bytes per
// second on average over lowSpeedSeconds fails, which also ends a connection that never answers or a
// body that stalls) and an overall limit (a transfer not done after timeoutSeconds fails). Times
// are read on the client's clock. A limit of 0 is off.

#include <cstddef>

namespace platform::loader {

struct DownloadSettings {
    std::size_t maxBodyBytes = std::size_t(64) << 20;
    double lowSpeedBytesPerSecond = 100;
    double lowSpeedSeconds = 15;
    double timeoutSeconds = 120;

    // The settings in use: the defaults above until configure() chose others.
    static const DownloadSettings& current();
    static void configure(DownloadSettings settings);
    static void resetForTests();
};

}  // namespace platform::loader
