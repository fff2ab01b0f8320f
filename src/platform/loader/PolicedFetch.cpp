/*
 * Runs one fetch at a time as a chain of hops: fetch() arms the deadline and calls start(), which
 * checks the address and hands it to UrlLoader; a redirect calls start() again with the next
 * address. The hops share one State, whose generation number tells live callbacks from stale ones.
 * Each ending calls stop() before the caller's callback, so busy() is already false there and the
 * callback may begin a new fetch.
 */
#include "platform/loader/PolicedFetch.h"

#include <algorithm>
#include <cctype>

#include "platform/loader/DownloadSettings.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/loader/UrlLoader.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/TimerQueue.h"

namespace platform::loader {

// Owned through a shared_ptr, while timers and transfer handlers hold weak ones: a callback that
// locks it keeps it alive to its end, even if the PolicedFetch is destroyed meanwhile.
struct PolicedFetch::State {
    UrlLoader transfer;
    Bytes onBytes;
    Failure onFailure;
    std::string url;        // the address asked for
    std::string current;    // the address loaded now (after redirects)
    int redirects = 0;
    unsigned timer = 0;
    unsigned deadline = 0;
    // Raised by stop() and by each redirect; a callback that captured an older value does nothing.
    std::uint64_t generation = 0;
    bool busy = false;

    void stop() {
        ++generation;
        transfer.close();
        if (timer) utils::clearTimeout(timer);
        if (deadline) utils::clearTimeout(deadline);
        timer = deadline = 0;
        busy = false;
    }
};

namespace {

constexpr int kMaxRedirects = 5;

std::string securityText(const std::string& url, const std::string& why) {
    return "Error #2048: Security sandbox violation: cannot load data from " + url + " (" + why + ")";
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A Location header resolved against the address it came from (absolute, or from the host's root).
std::string resolveLocation(const std::string& base, const std::string& location) {
    if (location.find("://") != std::string::npos) return location;
    const auto schemeEnd = base.find("://");
    if (schemeEnd == std::string::npos) return location;
    const auto pathStart = base.find('/', schemeEnd + 3);
    const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
    if (!location.empty() && location.front() == '/') return origin + location;
    const auto lastSlash = base.rfind('/');
    return (lastSlash == std::string::npos || lastSlash < schemeEnd + 3 ? origin + "/" : base.substr(0, lastSlash + 1)) +
           location;
}

void start(const std::shared_ptr<PolicedFetch::State>& s, const std::string& url);

// Reports through a zero timer because start() can refuse an address while fetch() is still
// running, and the outcome must not arrive inside it.
void failLater(const std::shared_ptr<PolicedFetch::State>& s, const char* type, std::string text, int id) {
    const std::uint64_t generation = s->generation;
    std::weak_ptr<PolicedFetch::State> weak = s;
    s->timer = utils::setTimeout(
        [weak, generation, type, text = std::move(text), id] {
            auto st = weak.lock();
            if (!st || st->generation != generation) return;
            // This timer has fired already; zeroing it keeps stop() from clearing its id.
            st->timer = 0;
            st->stop();
            auto onFailure = st->onFailure;
            if (onFailure) onFailure(type, text, id);
        },
        0);
}

void fail(PolicedFetch::State& s, const char* type, const std::string& text, int id) {
    s.stop();
    // Copied before the call, because the callback may call fetch(), which replaces the stored
    // function while it runs.
    auto onFailure = s.onFailure;
    if (onFailure) onFailure(type, text, id);
}

void start(const std::shared_ptr<PolicedFetch::State>& s, const std::string& url) {
    const LoadPolicy& policy = LoadPolicy::current();
    std::string resolved;
    const std::string reason = policy.check(url, &resolved);
    if (!reason.empty()) {
        failLater(s, LoaderEvent::SECURITY_ERROR, securityText(url, reason), 2048);
        return;
    }
    s->current = url;
    // Copied, since the handlers run later, when another policy may be configured.
    const std::size_t cap = policy.maxBodyBytes;
    std::weak_ptr<PolicedFetch::State> weak = s;
    const std::uint64_t generation = s->generation;
    auto live = [weak, generation]() -> std::shared_ptr<PolicedFetch::State> {
        auto st = weak.lock();
        return st && st->generation == generation ? st : nullptr;
    };
    UrlLoader::Handlers h;
    // UrlLoader does not follow redirects and reports the status before it ends such a reply with
    // an error. Acting here, and closing the transfer, means that error is not delivered.
    h.onHttpStatus = [live](int status, const std::vector<HttpHeader>& headers) {
        auto st = live();
        if (!st || status < 300 || status >= 400) return;
        std::string location;
        for (const auto& header : headers)
            if (lower(header.name) == "location") location = header.value;
        if (location.empty()) return;  // no address to follow: the transfer ends in an error
        const std::string next = resolveLocation(st->current, location);
        // Each hop is checked against the policy in force now, before any request goes to it.
        if (!LoadPolicy::current().check(next).empty()) {
            fail(*st, LoaderEvent::SECURITY_ERROR,
                 securityText(st->url, "redirected to " + next + ", which is not allowed"), 2048);
            return;
        }
        // The fifth redirect is still followed; the sixth makes the count 6 and fails.
        if (++st->redirects > kMaxRedirects) {
            fail(*st, LoaderEvent::IO_ERROR, "Error #2032: Stream Error. URL: " + st->url + " (too many redirects)", 2032);
            return;
        }
        // The generation must rise before start(), which captures it for the new handlers. stop()
        // is not used, because busy and the deadline must last through the whole chain.
        st->transfer.close();
        ++st->generation;
        start(st, next);
    };
    // This is what holds the cap for bundle files: UrlLoader reads them whole without applying its
    // body limit, but reports their size here before completing. fail() closes the transfer, so
    // its onComplete is not called.
    h.onProgress = [live, cap](double loaded, double total) {
        auto st = live();
        if (!st) return;
        if (loaded > double(cap) || total > double(cap)) {
            fail(*st, LoaderEvent::SECURITY_ERROR,
                 securityText(st->url, "larger than " + std::to_string(cap) + " bytes"), 2048);
        }
    };
    h.onComplete = [live](std::shared_ptr<utils::ByteArray> data) {
        auto st = live();
        if (!st) return;
        st->stop();
        auto onBytes = st->onBytes;
        if (onBytes) onBytes(std::move(data));
    };
    h.onIoError = [live](const std::string& text) {
        auto st = live();
        if (!st) return;
        fail(*st, LoaderEvent::IO_ERROR, text, 2032);
    };
    // Without this handler UrlLoader would report an oversized body through onIoError, and the
    // caller would get "ioError" instead of "securityError".
    h.onTooLarge = [live](std::size_t limit) {
        auto st = live();
        if (!st) return;
        fail(*st, LoaderEvent::SECURITY_ERROR, securityText(st->url, "larger than " + std::to_string(limit) + " bytes"),
             2048);
    };
    // The body cap holds for every reply, error pages included, while the bytes arrive.
    DownloadSettings limits = DownloadSettings::current();
    limits.maxBodyBytes = cap;
    s->transfer.load(resolved, std::move(h), limits);
}

}  // namespace

PolicedFetch::PolicedFetch() : s_(std::make_shared<State>()) {}

PolicedFetch::~PolicedFetch() { close(); }

bool PolicedFetch::busy() const noexcept { return s_->busy; }

void PolicedFetch::close() { s_->stop(); }

void PolicedFetch::fetch(const std::string& url, Bytes onBytes, Failure onFailure) {
    // Stopping first drops the running fetch without calling its callbacks, and raises the
    // generation that start() captures below.
    s_->stop();
    s_->onBytes = std::move(onBytes);
    s_->onFailure = std::move(onFailure);
    s_->url = url;
    s_->redirects = 0;
    s_->busy = true;
    if (const double limit = LoadPolicy::current().timeoutMs; limit > 0) {
        std::weak_ptr<State> weak = s_;
        const std::uint64_t generation = s_->generation;
        s_->deadline = utils::setTimeout(
            [weak, generation, limit] {
                auto st = weak.lock();
                // Tests busy and not the generation, which redirects raise: the limit covers all
                // hops together. A deadline of an earlier fetch cannot get here, as stop() clears
                // it.
                if (!st || !st->busy) return;
                st->deadline = 0;
                (void)generation;
                fail(*st, LoaderEvent::IO_ERROR,
                     "Error #2032: Stream Error. URL: " + st->url + " (no answer within " +
                         std::to_string(int(limit / 1000)) + " s)",
                     2032);
            },
            limit);
    }
    start(s_, url);
}

}  // namespace platform::loader
