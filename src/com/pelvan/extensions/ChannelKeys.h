#pragma once
// The settings of the channel's build that its SDK calls pass: application ids, keys, secrets and
// signatures (by name: "appId", "appKey", "appSecret", "developerId", "gameId", "serverId",
// the tracking SDKs' "tapjoyKey", "facebookAppId", "facebookSecret", "chartboostId",
// "chartboostSignature", "appsflyerKey"; the payments' "paymentKey" and "bundleId" of tvky with its
// "appId", "serverId" of tvuc, "ktAppId", "tstoreAppId", "naverKey" and "naverSecret" of the Korean
// stores), and the start-up's time limits.
//
// One file per channel, JSON:
//   {"keys": {"appId": "...", ...}, "startTimeoutMs": 30000, "downloadStallMs": 120000,
//    "downloadFailureCodes": [101]}
// read from ZAV_CHANNEL_KEYS when set, else from <application folder>/channel/<code>.json when
// present. Missing values are empty (the SDK then refuses them; the client goes on as it answers).
// Key values are never logged or shown: a file that cannot be read is named, its content is not.

#include <map>
#include <string>
#include <vector>

namespace com::pelvan::extensions {

struct ChannelKeys {
    std::map<std::string, std::string> keys;
    double startTimeoutMs = 30000;     // an SDK start-up without an answer then offers retry or quit
    double downloadStallMs = 120000;   // a download without progress for so long offers the same
    std::vector<int> downloadFailureCodes;   // state codes that report a failed download

    // The value of the key, "" when unset.
    std::string key(const std::string& name) const;

    // The settings of the build's channel: the file (see above) read once, or those configured.
    static const ChannelKeys& current();
    static void configure(ChannelKeys keys);
    // Reads a settings file; false (and `out` untouched) when it cannot be read or is not an object.
    static bool readFile(const std::string& path, ChannelKeys& out);
    static void resetForTests();
};

}  // namespace com::pelvan::extensions
