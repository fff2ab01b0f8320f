// The download limits of the URL loader against a tiny loopback server: a stalled body or a
// server that never answers ends in an error once the low-speed or overall limit has passed on
// the client's clock (moved by hand here); replies that are no success (a redirect, a large error
// page) end at their headers without their bodies being read; a body over the size limit ends as
// soon as it passes it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/loader/DownloadSettings.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/loader/LoopbackServer.h"
#include "platform/loader/UrlLoader.h"
#include "platform/net/NetConnection.h"
#include "platform/net/URLLoader.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"

namespace {

using platform::loader::DownloadSettings;
using platform::loader::HttpHeader;
using platform::loader::UrlLoader;
using zavtest::LoopbackServer;

struct Outcome {
    std::vector<std::string> events;
    int status = 0;
    double loaded = 0;
    std::string body;
    std::string error;
    std::size_t tooLarge = 0;
    bool done = false;
};

UrlLoader::Handlers handlersFor(Outcome& o, bool withTooLarge = false) {
    UrlLoader::Handlers h;
    h.onHttpStatus = [&o](int status, const std::vector<HttpHeader>&) {
        o.events.push_back("status");
        o.status = status;
    };
    h.onProgress = [&o](double loaded, double) {
        if (o.events.empty() || o.events.back() != "progress") o.events.push_back("progress");
        o.loaded = loaded;
    };
    h.onComplete = [&o](std::shared_ptr<platform::utils::ByteArray> data) {
        o.events.push_back("complete");
        o.body.assign(reinterpret_cast<const char*>(data->data()), data->length());
        o.done = true;
    };
    h.onIoError = [&o](const std::string& text) {
        o.events.push_back("ioError");
        o.error = text;
        o.done = true;
    };
    if (withTooLarge)
        h.onTooLarge = [&o](std::size_t limit) {
            o.events.push_back("tooLarge");
            o.tooLarge = limit;
            o.done = true;
        };
    return h;
}

// Turns of the main loop until `until` holds (or ten seconds of real time passed, or `turns` turns
// ran); the client's clock does not move.
void pump(const std::function<bool()>& until, int turns = -1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int turn = 0; !until() && std::chrono::steady_clock::now() < deadline && turn != turns; ++turn) {
        platform::net::NetConnection::waitForActivity(20);
        platform::MainLoop::step(nullptr);
    }
}

struct DownloadLimits : ::testing::Test {
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>(5000);
    std::shared_ptr<platform::utils::Clock> previous = platform::utils::setClock(clock);
    ~DownloadLimits() override {
        platform::MainLoop::resetForTests();
        platform::utils::setClock(previous);
        DownloadSettings::resetForTests();
        platform::loader::LoadPolicy::resetForTests();
    }
    // Moves the client's clock and lets the loop see it.
    void advance(double ms) {
        clock->advance(ms);
        for (int i = 0; i < 3; ++i) platform::MainLoop::step(nullptr);
    }
};

const std::string kHead1000 = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 1000\r\n\r\n";

TEST_F(DownloadLimits, AStalledTransferEndsOnceALimitHasPassed) {
    struct Case {
        const char* label;
        bool answers;           // the server sends headers and 10 of 1000 bytes (else nothing at all)
        double lowSpeed, lowSpeedSeconds, timeoutSeconds;
        double limitMs;         // the clock time after which the error comes
        const char* reason;
    };
    const Case cases[] = {
        {"stalled body, low speed", true, 100, 15, 120, 15000, "slower than 100 bytes per second for 15 s"},
        {"stalled body, overall limit", true, 0, 0, 30, 30000, "not done within 30 s"},
        {"no answer at all, low speed", false, 100, 15, 120, 15000, "slower than 100 bytes per second for 15 s"},
        {"defaults", true, DownloadSettings().lowSpeedBytesPerSecond, DownloadSettings().lowSpeedSeconds,
         DownloadSettings().timeoutSeconds, DownloadSettings().lowSpeedSeconds * 1000, "slower than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LoopbackServer server([&c](const std::string&, LoopbackServer::Connection& connection) {
            if (c.answers) connection.send(kHead1000 + std::string(10, 'x'));
            connection.stall();
        });
        DownloadSettings settings;
        settings.lowSpeedBytesPerSecond = c.lowSpeed;
        settings.lowSpeedSeconds = c.lowSpeedSeconds;
        settings.timeoutSeconds = c.timeoutSeconds;
        DownloadSettings::configure(settings);
        Outcome o;
        UrlLoader loader;
        loader.load(server.url("/file.bin"), handlersFor(o));
        if (c.answers) {
            pump([&] { return o.loaded >= 10 || o.done; });
            ASSERT_EQ(o.events, (std::vector<std::string>{"status", "progress"}));
            EXPECT_EQ(o.loaded, 10);
        } else {
            pump([&] { return o.done; }, 10);   // a few turns of real time: nothing comes
        }
        advance(c.limitMs - 1);
        EXPECT_FALSE(o.done) << o.error;
        advance(2);
        ASSERT_TRUE(o.done);
        EXPECT_EQ(o.events.back(), "ioError");
        EXPECT_NE(o.error.find(c.reason), std::string::npos) << o.error;
        EXPECT_FALSE(loader.loading());
    }
}

// A transfer that keeps receiving at more than the low speed is not cut.
TEST_F(DownloadLimits, ASteadyTransferIsNotCutByTheLowSpeedLimit) {
    std::atomic<int> released{0};
    LoopbackServer server([&](const std::string&, LoopbackServer::Connection& connection) {
        connection.send("HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n");
        for (int part = 0; part < 4; ++part) {
            while (released.load() <= part) {
                if (connection.stopping()) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            connection.send(std::string(1000, 'y'));
        }
    });
    DownloadSettings settings;
    settings.lowSpeedBytesPerSecond = 100;
    settings.lowSpeedSeconds = 5;
    DownloadSettings::configure(settings);
    Outcome o;
    UrlLoader loader;
    loader.load(server.url("/steady.bin"), handlersFor(o));
    for (int part = 0; part < 4; ++part) {
        ++released;
        pump([&] { return o.loaded >= 1000.0 * (part + 1) || o.done; });
        if (part < 3) {
            EXPECT_FALSE(o.done) << o.error;
            advance(4000);   // 1000 bytes in every 4 s: 250 bytes per second
        }
    }
    pump([&] { return o.done; });
    EXPECT_EQ(o.events.back(), "complete") << o.error;
    EXPECT_EQ(o.body.size(), 4000u);
}

TEST_F(DownloadLimits, RepliesThatAreNoSuccessEndAtTheirHeadersAndBodiesStopAtTheLimit) {
    constexpr std::size_t k30MB = std::size_t(30) << 20;
    struct Case {
        const char* label;
        std::string head;
        std::size_t bodyBytes;
        std::size_t maxBodyBytes;
        bool withTooLarge;
        std::vector<std::string> events;
        const char* reason;
    };
    const Case cases[] = {
        {"moved permanently", "HTTP/1.1 301 Moved Permanently\r\nLocation: /elsewhere.png\r\nContent-Length: 5\r\n\r\n",
         5, 0, false, {"status", "ioError"}, "HTTP status 301; redirects are not followed"},
        {"found, no length", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/x\r\nConnection: close\r\n\r\n", 5, 0,
         false, {"status", "ioError"}, "HTTP status 302"},
        {"large error page", "HTTP/1.1 404 Not Found\r\nContent-Length: " + std::to_string(k30MB) + "\r\n\r\n", k30MB,
         0, false, {"status", "ioError"}, "HTTP status 404"},
        {"large error page, no length", "HTTP/1.1 500 Oops\r\nConnection: close\r\n\r\n", k30MB, 0, false,
         {"status", "ioError"}, "HTTP status 500"},
        {"announced body over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", 5000, 1000, false,
         {"ioError"}, "larger than 1000 bytes"},
        {"body over the limit, no length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 50000, 1000, true,
         {"tooLarge"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::atomic<std::size_t> sent{0};
        std::atomic<bool> cut{false};   // the client closed the connection before the body was all sent
        Outcome o;
        {
            LoopbackServer server([&](const std::string&, LoopbackServer::Connection& connection) {
                if (!connection.send(c.head)) return;
                const std::string chunk(std::min<std::size_t>(c.bodyBytes, 64 << 10), 'z');
                for (std::size_t total = 0; total < c.bodyBytes; total += chunk.size()) {
                    if (!connection.send(chunk)) {
                        cut = true;
                        return;
                    }
                    sent += chunk.size();
                }
                connection.stall();
            });
            DownloadSettings settings;
            if (c.maxBodyBytes) settings.maxBodyBytes = c.maxBodyBytes;
            DownloadSettings::configure(settings);
            UrlLoader loader;
            loader.load(server.url("/asset.png"), handlersFor(o, c.withTooLarge));
            pump([&] { return o.done; });
            ASSERT_TRUE(o.done);
            // The server goes on sending until it sees the connection closed.
            if (c.bodyBytes >= k30MB) pump([&] { return cut.load(); });
        }
        // A reply that is no success gives its status and no progress; a body over the limit may
        // have reported progress before it passed the limit.
        if (c.events.size() > 1) {
            EXPECT_EQ(o.events, c.events) << o.error;
        } else {
            EXPECT_EQ(o.events.back(), c.events.back()) << o.error;
        }
        EXPECT_NE(o.error.find(c.reason), std::string::npos) << o.error;
        if (c.withTooLarge) {
            EXPECT_EQ(o.tooLarge, c.maxBodyBytes);
        }
        if (c.bodyBytes >= k30MB) {
            EXPECT_TRUE(cut.load()) << "the client read the whole body";
            EXPECT_LT(sent.load(), c.bodyBytes / 2);
        }
    }
}

// The picture and byte loaders (under the load policy) end a large error page the same way.
TEST_F(DownloadLimits, ThePolicedLoadersStopAtAnErrorPagesHeaders) {
    std::atomic<bool> cut{false};
    LoopbackServer server([&](const std::string&, LoopbackServer::Connection& connection) {
        connection.send("HTTP/1.1 404 Not Found\r\nContent-Length: 31457280\r\n\r\n");
        const std::string chunk(64 << 10, 'e');
        for (int i = 0; i < 480; ++i)
            if (!connection.send(chunk)) {
                cut = true;
                return;
            }
    });
    platform::net::URLLoader bytes;
    std::vector<std::string> seen;
    bytes.addEventListener("ioError", [&](const auto& e) { seen.push_back("ioError " + e->text); });
    bytes.addEventListener("complete", [&](const auto&) { seen.push_back("complete"); });
    bytes.load(server.url("/missing.png"));
    pump([&] { return !seen.empty(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("HTTP status 404"), std::string::npos) << seen[0];
    pump([&] { return cut.load(); });
    EXPECT_TRUE(cut.load());
}

}  // namespace
