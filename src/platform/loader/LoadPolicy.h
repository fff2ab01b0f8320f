#pragma once
// Which picture addresses the client may load, and how much it takes from one. Picture addresses
// come from data (item records sent by the server), so every one is checked before any request:
// - https to the hosts allowed (the setting; by default the host of the configured server
//   address), certificate checked;
// - plain http only to loopback addresses (the local test gateway);
// - a relative path that resolves inside the bundle root: no "..", no absolute path, and no
//   symbolic link on the way that leads out of the root.
// Anything else (file:, data:, other schemes or hosts, a redirect to a refused address) is refused.
// Caps: the body size (checked while the bytes arrive) and the pixels of a decoded picture
// (checked from the file's header before it is decoded). A load that takes longer than the time
// limit fails.

#include <cstddef>
#include <string>
#include <vector>

namespace platform::loader {

struct LoadPolicy {
    // Hosts that https addresses may name (compared without case); empty: the configured server's.
    std::vector<std::string> allowedHosts;
    // The folder relative paths resolve in; empty: the current directory.
    std::string bundleRoot;
    std::size_t maxBodyBytes = std::size_t(8) << 20;
    int maxImageWidth = 4096;
    int maxImageHeight = 4096;
    // A load that has not ended after this long fails ("ioError"); 0: no limit.
    double timeoutMs = 30000;

    // The client's own policy: relative paths in `bundleRoot`; https from the host of
    // `serverAddress` and from each of `assetHosts` (host names or URLs, separated by commas or
    // blanks); the caps as above.
    static LoadPolicy forApplication(const std::string& bundleRoot, const std::string& serverAddress,
                                     const std::string& assetHosts);

    static const LoadPolicy& current();
    static void configure(LoadPolicy policy);
    static void resetForTests();

    // Empty when the address may be loaded, else why not. `resolved` receives what to load: the URL
    // itself, or the absolute path of a bundle file.
    std::string check(const std::string& url, std::string* resolved = nullptr) const;
};

}  // namespace platform::loader
