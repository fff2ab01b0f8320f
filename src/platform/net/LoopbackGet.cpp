/*
 * Fetches one address with a blocking curl transfer, once the host has been cut out of the text
 * and found to be loopback. Refusals, transport errors and statuses from 400 up come back as error
 * text, and ok turns true only at the very end.
 */
#include "platform/net/LoopbackGet.h"

#include <curl/curl.h>

#include <memory>

#include "platform/net/LoopbackHost.h"

namespace platform::net {

namespace {

constexpr std::size_t kMaxBody = std::size_t(64) << 20;

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    // Taking fewer bytes than offered makes curl abort the transfer with a write error.
    if (body->size() + n > kMaxBody) return 0;
    body->append(data, n);
    return n;
}

// The host of an http address, or "" when it is none.
std::string httpHost(const std::string& url) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return {};
    std::string rest = url.substr(scheme.size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string::npos) return {};
    // The colons inside brackets are not a port separator: "[::1]:80" gives "[::1]". With no
    // closing bracket npos + 1 is 0, so the host comes out empty and is refused.
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

LoopbackGetResult loopbackGet(const std::string& url, int timeoutMs) {
    LoopbackGetResult r;
    const std::string host = httpHost(url);
    if (host.empty() || !isLoopbackHost(host)) {
        r.error = "only http addresses on this machine are read: " + url;
        return r;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) {
        r.error = "no transfer handle";
        return r;
    }
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http");
    // A redirect could lead off this machine, so a 3xx answer is returned as it is, with ok true.
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_NOPROXY, "*");
    // Curl reads 0 as no limit at all, so zero and negative values become 1 ms.
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, long(timeoutMs > 0 ? timeoutMs : 1));
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(easy.get());
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);
    if (code != CURLE_OK) {
        r.error = error[0] ? error : curl_easy_strerror(code);
        r.body.clear();
        return r;
    }
    if (status >= 400) {
        r.error = "HTTP status " + std::to_string(status);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace platform::net
