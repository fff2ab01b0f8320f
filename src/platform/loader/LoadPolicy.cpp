/*
 * Decides whether a picture address may be loaded and turns it into what the transfer opens, under
 * one process-wide policy. check() sorts the address by scheme: https is matched against a host
 * list, http is left to UrlLoader's loopback rule, other schemes are refused, and text without a
 * scheme is resolved on disk under the bundle root. configure() replaces the policy as a whole;
 * until then current() gives the defaults.
 */
#include "platform/loader/LoadPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/loader/UrlLoader.h"
#include "platform/net/NetSettings.h"

namespace platform::loader {

namespace {

std::optional<LoadPolicy>& configured() {
    static std::optional<LoadPolicy> policy;
    return policy;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The scheme in lower case, "" when the text has none (a path).
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    // A character no scheme can hold before the colon makes the text a path: "img/a:b.png" has a
    // slash there and gives "".
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return {};
    }
    return lower(url.substr(0, colon));
}

// The host of a URL in lower case, "" when it does not parse.
std::string hostOf(const std::string& url) {
    CURLU* u = curl_url();
    std::string host;
    char* part = nullptr;
    // With no flag to guess a scheme, libcurl refuses text that has none, so a bare "example.org"
    // gives "" here. A port is not part of the host.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = lower(part);
    }
    if (part) curl_free(part);
    curl_url_cleanup(u);
    return host;
}

}  // namespace

LoadPolicy LoadPolicy::forApplication(const std::string& bundleRoot, const std::string& serverAddress,
                                      const std::string& assetHosts) {
    LoadPolicy policy;
    policy.bundleRoot = bundleRoot;
    auto add = [&policy](const std::string& entry) {
        std::string host = entry.find("://") != std::string::npos ? hostOf(entry) : lower(entry);
        if (!host.empty() && std::find(policy.allowedHosts.begin(), policy.allowedHosts.end(), host) ==
                                 policy.allowedHosts.end())
            policy.allowedHosts.push_back(std::move(host));
    };
    if (!serverAddress.empty()) add(serverAddress);
    std::string entry;
    // The added comma flushes the last entry; runs of separators find `entry` empty and add
    // nothing.
    for (char c : assetHosts + ",") {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
            if (!entry.empty()) add(entry);
            entry.clear();
        } else {
            entry += c;
        }
    }
    // Without any host, https stays with the configured server's (the rule of an empty list).
    return policy;
}

// The reference points into the stored policy: a later configure() changes what it shows, and
// resetForTests() ends its life. Code that runs later should call current() again or copy the
// values it needs.
const LoadPolicy& LoadPolicy::current() {
    if (!configured()) configured() = LoadPolicy{};
    return *configured();
}

void LoadPolicy::configure(LoadPolicy policy) { configured() = std::move(policy); }

void LoadPolicy::resetForTests() { configured().reset(); }

std::string LoadPolicy::check(const std::string& url, std::string* resolved) const {
    if (url.empty()) return "no address";
    const std::string scheme = schemeOf(url);
    if (scheme == "https") {
        const std::string host = hostOf(url);
        if (host.empty()) return "not a valid URL";
        std::vector<std::string> hosts = allowedHosts;
        // With no list and no server address `hosts` stays empty, and every https address is
        // refused.
        if (hosts.empty()) {
            const std::string server = net::NetSettings::current().serverAddress;
            if (!server.empty()) hosts.push_back(hostOf(server));
        }
        const bool allowed = std::any_of(hosts.begin(), hosts.end(), [&](const std::string& h) { return lower(h) == host; });
        if (!allowed) return "the host " + host + " is not among the hosts pictures may come from";
        if (resolved) *resolved = url;
        return {};
    }
    if (scheme == "http") {
        const std::string reason = UrlLoader::refusalReason(url);
        if (!reason.empty()) return reason;
        if (resolved) *resolved = url;
        return {};
    }
    if (!scheme.empty()) return "the protocol \"" + scheme + "\" is not allowed for pictures";
    // A path of the bundle.
    namespace fs = std::filesystem;
    const fs::path relative(url);
    if (relative.is_absolute() || url.front() == '/' || url.front() == '\\') return "an absolute path is not allowed";
    for (const auto& element : relative) {
        if (element == "..") return "a path leading out of the bundle is not allowed";
    }
    std::error_code ec;
    // Symbolic links are resolved in the root and in the file's path, so the two texts compare as
    // real locations. The file need not exist; a missing one passes here and fails when it is
    // read.
    const fs::path root = fs::weakly_canonical(bundleRoot.empty() ? fs::current_path(ec) : fs::path(bundleRoot), ec);
    if (ec) return "no bundle folder";
    const fs::path real = fs::weakly_canonical(root / relative, ec);
    if (ec) return "not a valid path";
    const std::string rootText = root.string();
    const std::string realText = real.string();
    // A matching prefix is not enough: with root "/srv/app", "/srv/app2/x.png" has '2' where a
    // slash must follow, and is refused. The size test comes first so that this index is valid;
    // the root itself is refused too.
    if (realText.size() <= rootText.size() || realText.compare(0, rootText.size(), rootText) != 0 ||
        (rootText.back() != '/' && realText[rootText.size()] != '/'))
        return "a path leading out of the bundle is not allowed";
    if (resolved) *resolved = realText;
    return {};
}

}  // namespace platform::loader
