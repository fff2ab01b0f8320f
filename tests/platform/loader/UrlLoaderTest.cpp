// The URL loader: local files and file URLs, and HTTP through the shared transfer handle against the
// local test gateway; every outcome comes from the main loop.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/loader/UrlLoader.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "platform/utils/ByteArray.h"
#include "support/ScratchDir.h"

namespace {

using platform::loader::HttpHeader;
using platform::loader::UrlLoader;

// What one load reported, in the order it was reported. The handlers write into it by reference,
// so it has to stay alive until the load has ended or been closed.
struct Outcome {
    std::vector<std::string> events;
    int status = 0;
    std::vector<HttpHeader> headers;
    std::string body;
    std::string error;
    // Set by completion and by an error, not by a status or progress, so a wait on it ends just at
    // the final event.
    bool done = false;
};

UrlLoader::Handlers handlersFor(Outcome& o) {
    UrlLoader::Handlers h;
    h.onHttpStatus = [&o](int status, const std::vector<HttpHeader>& headers) {
        o.events.push_back("status");
        o.status = status;
        o.headers = headers;
    };
    h.onProgress = [&o](double loaded, double total) {
        // Each report gets an entry of its own, with the counts cut to whole numbers. A test can
        // compare the full list only where the body comes in a single report, such as "progress
        // 5/5".
        o.events.push_back("progress " + std::to_string(int(loaded)) + "/" + std::to_string(int(total)));
    };
    h.onComplete = [&o](std::shared_ptr<platform::utils::ByteArray> data) {
        o.events.push_back("complete");
        // The length is passed explicitly, so zero bytes in the body are kept instead of ending
        // the string.
        o.body.assign(reinterpret_cast<const char*>(data->data()), data->length());
        o.done = true;
    };
    h.onIoError = [&o](const std::string& text) {
        o.events.push_back("ioError");
        o.error = text;
        o.done = true;
    };
    return h;
}

// Runs main-loop turns until the outcome is in (or ten seconds of real time passed).
void await(Outcome& o) {
    // Running out of time raises no failure here: the function returns with done still false, and
    // the caller's own expectations have to catch it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!o.done && std::chrono::steady_clock::now() < deadline) {
        platform::net::NetConnection::waitForActivity(20);
        platform::MainLoop::step(nullptr);
    }
}

// The destructor body runs before the members are destroyed, so the main loop is reset while the
// scratch directory object still exists, and nothing queued reaches the next test.
struct UrlLoaderFixture : ::testing::Test {
    zavtest::ScratchDir dir{"zav-urlloader"};
    ~UrlLoaderFixture() override { platform::MainLoop::resetForTests(); }
    std::string write(const std::string& name, const std::string& content) {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is returned. Empty content still creates the file, which the marker
        // files below rely on.
        std::ofstream(dir.path() / name, std::ios::binary) << content;
        return (dir.path() / name).string();
    }
};

TEST_F(UrlLoaderFixture, ReadsPathsAndFileUrlsFromTheMainLoop) {
    const std::string path = write("a b.txt", "hello");
    // The same file is named twice: the plain path carries its space as it is, the URL carries it
    // as %20 and has to be decoded.
    for (const std::string& url : {path, "file://" + (dir.path() / "a%20b.txt").string()}) {
        Outcome o;
        UrlLoader loader;
        loader.load(url, handlersFor(o));
        EXPECT_TRUE(o.events.empty()) << "nothing before load returns";
        await(o);
        EXPECT_EQ(o.events, (std::vector<std::string>{"progress 5/5", "complete"})) << url;
        EXPECT_EQ(o.body, "hello");
    }
    Outcome missing;
    UrlLoader loader;
    loader.load((dir.path() / "none.png").string(), handlersFor(missing));
    await(missing);
    EXPECT_EQ(missing.events, (std::vector<std::string>{"ioError"}));
    // rfind from position 0 is a prefix test; the URL that follows in the text is left open.
    EXPECT_EQ(missing.error.rfind("Error #2032: Stream Error. URL: ", 0), 0u) << missing.error;
}

// A file comes whole, byte for byte, whatever its size against the reader's 64 KB blocks; a
// named pipe, whose size nothing tells, the same.
TEST_F(UrlLoaderFixture, ReadsFilesOfEverySizeWholeAndAPipeToItsEnd) {
    // No bytes, one byte, one below, exactly and one above a 65536-byte block, then 48 blocks and
    // 17 bytes more.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65535), std::size_t(65536),
                                   std::size_t(65537), std::size_t(3 << 20) + 17}) {
        std::string content(size, '\0');
        // The cast keeps the low eight bits: index 100 gives 13100 >> 3 = 1637, stored as 101.
        for (std::size_t i = 0; i < size; ++i) content[i] = char((i * 131) >> 3);
        const std::string path = write("file" + std::to_string(size), content);
        Outcome o;
        UrlLoader loader;
        loader.load(path, handlersFor(o));
        await(o);
        ASSERT_TRUE(o.done) << size;
        EXPECT_EQ(o.events.back(), "complete") << size;
        // Compared as a plain truth value, so a mismatch prints the sizes and not megabytes of
        // content.
        EXPECT_TRUE(o.body == content) << size << ": " << o.body.size() << " bytes read";
    }
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string content(200000, 'p');
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own
    // thread; on this one it would wait before load was ever called.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << content; });
    Outcome o;
    UrlLoader loader;
    loader.load(fifo, handlersFor(o));
    await(o);
    // Joined only after the wait, because the writer can finish only while the loader drains the
    // pipe.
    writer.join();
    EXPECT_EQ(o.events.back(), "complete");
    EXPECT_TRUE(o.body == content) << o.body.size() << " bytes read";
}

TEST_F(UrlLoaderFixture, RefusesOtherProtocolsAndPlainHttpAwayFromLoopback) {
    EXPECT_EQ(UrlLoader::refusalReason("https://example.com/a.png"), "");
    EXPECT_EQ(UrlLoader::refusalReason("http://127.0.0.1:9/a.png"), "");
    EXPECT_EQ(UrlLoader::refusalReason("http://[::1]:9/a.png"), "");
    EXPECT_EQ(UrlLoader::refusalReason("assets/a.png"), "");
    // The ftp address is on loopback and still refused: loopback makes an exception for plain
    // http, not for other protocols.
    for (const char* url : {"http://example.com/a.png", "ftp://127.0.0.1/a.png", "gopher://x/"}) {
        EXPECT_NE(UrlLoader::refusalReason(url), "") << url;
        Outcome o;
        UrlLoader loader;
        loader.load(url, handlersFor(o));
        await(o);
        // A refused load takes the ordinary error route through the main loop, with no status
        // before it.
        EXPECT_EQ(o.events, (std::vector<std::string>{"ioError"})) << url;
        EXPECT_NE(o.error.find("refused"), std::string::npos) << o.error;
    }
}

TEST_F(UrlLoaderFixture, HttpGivesStatusAndHeadersThenTheBodyAndErrorsForBadStatusOrACut) {
    write("data.json", "{\"a\":1}");
    write("page.txt", "not found page");
    write("cut.bin", "0123456789");
    write("cut.bin.drop", "");
    testing_net::TestGateway gateway({"--assets", dir.path().string()});
    const std::string base = "http://127.0.0.1:" + std::to_string(gateway.port()) + "/assets/";

    Outcome ok;
    UrlLoader loader;
    loader.load(base + "data.json", handlersFor(ok));
    await(ok);
    EXPECT_EQ(ok.events, (std::vector<std::string>{"status", "progress 7/7", "complete"}));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "{\"a\":1}");
    bool typed = false;
    // Looks through all headers, since their order is not fixed; name and value must match
    // exactly, case included.
    for (const auto& h : ok.headers) typed = typed || (h.name == "Content-Type" && h.value == "application/json");
    EXPECT_TRUE(typed);

    Outcome missing;
    // The same loader is used again once its previous load has ended.
    loader.load(base + "nothing.png", handlersFor(missing));
    await(missing);
    EXPECT_EQ(missing.events, (std::vector<std::string>{"status", "ioError"}));
    EXPECT_EQ(missing.status, 404);

    Outcome cut;
    loader.load(base + "cut.bin", handlersFor(cut));
    await(cut);
    // Only the last event is checked, as a status and some progress may come before the cut.
    EXPECT_EQ(cut.events.back(), "ioError");

    // Closing drops a load in flight without a word.
    Outcome closed;
    loader.load(base + "data.json", handlersFor(closed));
    // Closed before the loop has taken a turn, so any event in the turns below would come from a
    // load already dropped.
    loader.close();
    for (int i = 0; i < 20; ++i) platform::MainLoop::step(nullptr);
    EXPECT_TRUE(closed.events.empty());
}

// A large body arrives over several turns of the loop: progress is reported while it arrives, after
// the status and before the completion. The gateway holds the second half back until released, so
// the test sees the loader with part of the body for certain.
TEST_F(UrlLoaderFixture, HttpReportsProgressWhileTheBodyArrives) {
    std::string big(2 << 20, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so blocks of such a size
    // put in the wrong place would change the content.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 131 % 251);
    write("big.bin", big);
    write("big.bin.pause", "");
    testing_net::TestGateway gateway({"--assets", dir.path().string()});
    const std::string root = "http://127.0.0.1:" + std::to_string(gateway.port());

    struct Report {
        double loaded, total;
    };
    std::vector<std::string> events;
    std::vector<Report> progress;
    std::string body;
    bool done = false;
    UrlLoader::Handlers h;
    h.onHttpStatus = [&](int status, const std::vector<HttpHeader>&) { events.push_back("status " + std::to_string(status)); };
    h.onProgress = [&](double loaded, double total) {
        events.push_back("progress");
        progress.push_back({loaded, total});
    };
    h.onComplete = [&](std::shared_ptr<platform::utils::ByteArray> data) {
        events.push_back("complete");
        body.assign(reinterpret_cast<const char*>(data->data()), data->length());
        done = true;
    };
    h.onIoError = [&](const std::string& text) {
        events.push_back("ioError " + text);
        done = true;
    };
    UrlLoader loader;
    loader.load(root + "/assets/big.bin", h);

    // 1048576 of 2097152 bytes. The loop below also stops on an early end or the deadline, so the
    // checks after it tell which happened.
    const double half = double(big.size() / 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((progress.empty() || progress.back().loaded < half) && !done &&
           std::chrono::steady_clock::now() < deadline) {
        platform::net::NetConnection::waitForActivity(20);
        platform::MainLoop::step(nullptr);
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_FALSE(done) << "the second half is held back";
    EXPECT_EQ(progress.back().loaded, half);
    EXPECT_EQ(progress.back().total, double(big.size()));
    ASSERT_EQ(events.front(), "status 200");

    Outcome released;
    // A second loader sends the release, leaving the first one's load in flight. Waiting for it
    // turns the shared main loop, so the large body may already advance meanwhile.
    UrlLoader releaser;
    releaser.load(root + "/__release", handlersFor(released));
    await(released);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < until) {
        platform::net::NetConnection::waitForActivity(20);
        platform::MainLoop::step(nullptr);
    }
    ASSERT_EQ(events.back(), "complete");
    EXPECT_EQ(body, big);
    EXPECT_EQ(std::count(events.begin(), events.end(), "status 200"), 1);
    for (std::size_t i = 1; i < progress.size(); ++i) {
        // Strictly greater: a repeated report of the same count fails too.
        EXPECT_GT(progress[i].loaded, progress[i - 1].loaded) << i;
        EXPECT_EQ(progress[i].total, double(big.size())) << i;
    }
    EXPECT_EQ(progress.back().loaded, double(big.size()));
    // The last progress comes directly before the completion. The index is in range, as a status,
    // a progress and a completion are known to be present.
    EXPECT_EQ(events[events.size() - 2], "progress");
}

}  // namespace
