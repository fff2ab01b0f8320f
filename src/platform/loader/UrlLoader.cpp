#include "platform/loader/UrlLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>

#include "platform/loader/PercentDecoding.h"
#include "platform/net/LoopbackHost.h"
#include "platform/net/SharedTransfers.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/Clock.h"
#include "platform/utils/TimerQueue.h"

namespace platform::loader {

struct UrlLoader::State {
    Handlers handlers;
    std::string url;
    std::uint64_t generation = 0;   // bumped by close: outcomes of older loads are dropped
    unsigned timer = 0;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    DownloadSettings limits;
    bool tooLarge = false;
    bool statusRefused = false;   // the body of a reply that is not a success is not read
    double startMs = 0;
    std::deque<std::pair<double, std::size_t>> samples;   // (time, body bytes) of the last turns
    std::vector<HttpHeader> headers;
    long headerStatus = 0;        // of the response whose headers are being read
    bool headersDone = false;     // the final response's headers are all in
    bool statusSent = false;
    double reportedLoaded = -1;   // the last progress report
    double reportedTotal = -1;
    char error[CURL_ERROR_SIZE] = {};

    void dropTransfer() {
        if (easy) {
            net::SharedTransfers::remove(easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (timer) utils::clearTimeout(timer);
        timer = 0;
        body.clear();
        samples.clear();
        headers.clear();
        headerStatus = 0;
        headersDone = statusSent = tooLarge = statusRefused = false;
        reportedLoaded = reportedTotal = -1;
    }

    // Sends the status event once. False when the handler closed or replaced the load.
    bool sendStatus(long status) {
        if (statusSent) return true;
        statusSent = true;
        const std::uint64_t before = generation;
        const auto onHttpStatus = handlers.onHttpStatus;
        const std::vector<HttpHeader> copy = headers;
        if (onHttpStatus) onHttpStatus(int(status), copy);
        return generation == before;
    }
    // Sends a progress event unless it would repeat the last one. False as above.
    bool sendProgress(double loaded, double total) {
        if (loaded == reportedLoaded && total == reportedTotal) return true;
        reportedLoaded = loaded;
        reportedTotal = total;
        const std::uint64_t before = generation;
        const auto onProgress = handlers.onProgress;
        if (onProgress) onProgress(loaded, total);
        return generation == before;
    }
};

namespace {

// What is left of the stream when it can tell (a file), else 0.
std::size_t knownRest(std::istream& in) {
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1) || !in.seekg(0, std::ios::end)) {
        in.clear();
        return 0;
    }
    const std::streampos end = in.tellg();
    in.seekg(here);
    if (!in) {
        in.clear();
        in.seekg(here);
        return 0;
    }
    return end > here ? std::size_t(end - here) : 0;
}

// Reads what is left of the stream into `bytes`: a file in one read of its size (one block, not a
// block grown and copied again 64 KB at a time), then a block at a time for anything beyond it; the
// stream's state then tells as reading to the end byte by byte would (eof, and fail or bad on an
// error).
void readRest(std::istream& in, std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kBlock = 1 << 16;
    // One more than a known size, so that the first read already meets the end.
    std::size_t want = kBlock;
    if (const std::size_t known = knownRest(in)) want = known + 1;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        in.read(reinterpret_cast<char*>(bytes.data() + had), std::streamsize(want));
        bytes.resize(had + std::size_t(in.gcount()));
        if (!in) return;
        want = kBlock;
    }
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string streamError(const std::string& url) { return "Error #2032: Stream Error. URL: " + url; }

// The scheme of a URL in lower case, or "" for a plain path.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon < 2) return {};   // "C:/..." is a path too
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return {};
    }
    return lower(url.substr(0, colon));
}

bool success(long status) { return status >= 200 && status < 300; }

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<UrlLoader::State*>(user);
    const std::size_t n = size * count;
    if (s->headersDone && !success(s->headerStatus)) {
        s->statusRefused = true;
        return 0;
    }
    if (s->limits.maxBodyBytes > 0 && s->body.size() + n > s->limits.maxBodyBytes) {
        s->tooLarge = true;
        return 0;
    }
    s->body.insert(s->body.end(), reinterpret_cast<const std::uint8_t*>(data),
                   reinterpret_cast<const std::uint8_t*>(data) + n);
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<UrlLoader::State*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        s->headers.clear();   // a new response (after an interim one)
        const auto space = line.find(' ');
        s->headerStatus = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
    } else if (line.empty()) {
        if (s->headerStatus >= 200) s->headersDone = true;   // interim 1xx responses go on
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        const auto first = value.find_first_not_of(" \t");
        value = first == std::string::npos ? std::string() : value.substr(first);
        s->headers.push_back({line.substr(0, colon), std::move(value)});
    }
    return n;
}

}  // namespace

std::string UrlLoader::refusalReason(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty() || scheme == "file") return {};
    if (scheme != "http" && scheme != "https")
        return "the protocol \"" + scheme + "\" is not supported; use https";
    if (scheme == "https") return {};
    CURLU* u = curl_url();
    std::string host;
    char* part = nullptr;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
              curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK;
    if (part) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    if (!ok) return "not a valid URL";
    if (!net::isLoopbackHost(host)) return "plain http is only allowed to a loopback address; use https";
    return {};
}

UrlLoader::UrlLoader() : s_(std::make_shared<State>()) {}

UrlLoader::~UrlLoader() { close(); }

bool UrlLoader::loading() const noexcept { return s_->easy != nullptr || s_->timer != 0; }

void UrlLoader::close() {
    ++s_->generation;
    s_->dropTransfer();
}

namespace {

std::string secondsText(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The reason a running transfer must end now under its limits, or "".
std::string limitPassed(UrlLoader::State& s) {
    const double now = utils::currentClock().nowMs();
    const DownloadSettings& limits = s.limits;
    if (limits.timeoutSeconds > 0 && now - s.startMs >= limits.timeoutSeconds * 1000.0)
        return "not done within " + secondsText(limits.timeoutSeconds) + " s";
    if (limits.lowSpeedBytesPerSecond <= 0 || limits.lowSpeedSeconds <= 0) return {};
    const double window = limits.lowSpeedSeconds * 1000.0;
    const std::size_t bytes = s.body.size();
    if (s.samples.empty() || now - s.samples.back().first >= window / 64.0) s.samples.emplace_back(now, bytes);
    // The front becomes the last sample at or before the start of the window.
    while (s.samples.size() > 1 && s.samples[1].first <= now - window) s.samples.pop_front();
    const auto& [since, bytesThen] = s.samples.front();
    if (now - since < window) return {};
    if (double(bytes - bytesThen) < limits.lowSpeedBytesPerSecond * limits.lowSpeedSeconds)
        return "slower than " + secondsText(limits.lowSpeedBytesPerSecond) + " bytes per second for " +
               secondsText(limits.lowSpeedSeconds) + " s";
    return {};
}

std::string tooLargeText(std::size_t limit) { return "larger than " + std::to_string(limit) + " bytes"; }

}  // namespace

void UrlLoader::load(const std::string& url, Handlers handlers) {
    load(url, std::move(handlers), DownloadSettings::current());
}

void UrlLoader::load(const std::string& url, Handlers handlers, const DownloadSettings& limits) {
    close();
    s_->handlers = std::move(handlers);
    s_->url = url;
    s_->limits = limits;
    const std::uint64_t generation = s_->generation;
    std::weak_ptr<State> weak = s_;

    // Delivers `fn` from the timer slot unless the load was closed or replaced meanwhile.
    auto later = [this, weak, generation](std::function<void(State&)> fn) {
        s_->timer = utils::setTimeout(
            [weak, generation, fn = std::move(fn)] {
                auto s = weak.lock();
                if (!s || s->generation != generation) return;
                s->timer = 0;
                fn(*s);
            },
            0);
    };
    auto fail = [](State& s, const std::string& text) {
        auto onIoError = s.handlers.onIoError;
        if (onIoError) onIoError(text);
    };

    const std::string reason = refusalReason(url);
    if (!reason.empty()) {
        later([fail, reason](State& s) { fail(s, streamError(s.url) + " (refused: " + reason + ")"); });
        return;
    }
    const std::string scheme = schemeOf(url);
    if (scheme.empty() || scheme == "file") {
        std::string path = url;
        if (scheme == "file") {
            path = url.substr(5);
            if (path.rfind("//", 0) == 0) {
                path = path.substr(2);
                const auto slash = path.find('/');   // "file://host/path": only the local host
                path = slash == std::string::npos ? std::string() : path.substr(slash);
            }
            path = percentDecode(path);
        }
        later([fail, path](State& s) {
            std::ifstream in(path, std::ios::binary);
            std::vector<std::uint8_t> bytes;
            if (in) readRest(in, bytes);
            if (!in && !in.eof()) {
                fail(s, streamError(s.url));
                return;
            }
            const std::uint64_t generation = s.generation;
            auto data = std::make_shared<utils::ByteArray>(std::move(bytes));
            const double total = double(data->length());
            Handlers h = s.handlers;
            if (h.onProgress) h.onProgress(total, total);
            if (s.generation != generation) return;
            if (h.onComplete) h.onComplete(std::move(data));
        });
        return;
    }

    // http or https
    s_->easy = curl_easy_init();
    CURL* c = s_->easy;
    State* raw = s_.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, raw);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, raw);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, raw->error);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    if (schemeOf(url) == "http") curl_easy_setopt(c, CURLOPT_NOPROXY, "*");   // loopback only

    if (limits.maxBodyBytes > 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBodyBytes));   // announced lengths
    s_->startMs = utils::currentClock().nowMs();

    // Ends the transfer at once with an error (a limit passed, a status that is no success).
    auto abort = [](State& s, const std::string& why, bool tooLarge) {
        const std::string url = s.url;
        const std::size_t limit = s.limits.maxBodyBytes;
        s.dropTransfer();
        const Handlers h = s.handlers;
        if (tooLarge && h.onTooLarge) {
            h.onTooLarge(limit);
            return;
        }
        if (h.onIoError) h.onIoError(streamError(url) + " (" + why + ")");
    };
    auto statusText = [](long status) {
        std::string text = "HTTP status " + std::to_string(status);
        if (status >= 300 && status < 400) text += "; redirects are not followed";
        return text;
    };
    // While the transfer runs: the limits; the status once the final response's headers are in (a
    // status that is no success ends the transfer there), then the bytes received so far against
    // the announced length (0 when the server gives none).
    auto polled = [weak, generation, abort, statusText] {
        auto s = weak.lock();
        if (!s || s->generation != generation || !s->easy) return;
        if (const std::string why = limitPassed(*s); !why.empty()) {
            abort(*s, why, false);
            return;
        }
        if (!s->headersDone) return;
        if (!s->sendStatus(s->headerStatus)) return;
        if (!success(s->headerStatus)) {
            abort(*s, statusText(s->headerStatus), false);
            return;
        }
        curl_off_t loaded = 0;
        curl_off_t total = -1;
        curl_easy_getinfo(s->easy, CURLINFO_SIZE_DOWNLOAD_T, &loaded);
        curl_easy_getinfo(s->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        if (loaded > 0) s->sendProgress(double(loaded), total > 0 ? double(total) : 0.0);
    };
    auto done = [weak, generation, abort, statusText](int code) {
        auto s = weak.lock();
        if (!s || s->generation != generation) return;
        long status = 0;
        curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(s->easy);
        s->easy = nullptr;
        if (status == 0) status = s->headerStatus;
        // A reply that is no success is reported as such, also when its announced length was over
        // the limit.
        if (s->statusRefused ||
            (status >= 200 && !success(status) && (code == CURLE_OK || code == CURLE_FILESIZE_EXCEEDED))) {
            if (!s->sendStatus(status)) return;
            abort(*s, statusText(status), false);
            return;
        }
        if (code != CURLE_OK) {
            const bool tooLarge = s->tooLarge || code == CURLE_FILESIZE_EXCEEDED;
            const std::string why = tooLarge      ? tooLargeText(s->limits.maxBodyBytes)
                                    : s->error[0] ? std::string(s->error)
                                                  : std::string(curl_easy_strerror(CURLcode(code)));
            abort(*s, why, tooLarge);
            return;
        }
        std::vector<std::uint8_t> body = std::move(s->body);
        if (!s->sendStatus(status)) return;
        auto data = std::make_shared<utils::ByteArray>(std::move(body));
        const double total = double(data->length());
        if (!s->sendProgress(total, total)) return;
        const auto onComplete = s->handlers.onComplete;
        if (onComplete) onComplete(std::move(data));
    };
    const bool started = net::SharedTransfers::add(c, std::move(done), std::move(polled));
    if (!started) {
        curl_easy_cleanup(c);
        s_->easy = nullptr;
        later([fail](State& s) { fail(s, streamError(s.url) + " (could not start the transfer)"); });
    }
}

}  // namespace platform::loader
