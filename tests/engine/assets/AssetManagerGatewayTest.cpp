// The loading queue fetching over HTTP from the local test gateway: decoding by extension or by an
// image Content-Type, bytes handed on, and download errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/assets/AssetManager.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/DownloadSettings.h"
#include "platform/loader/LoopbackServer.h"
#include "platform/loader/UrlLoader.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using engine::assets::AssetManager;
using platform::Value;

// Five entries, of which two become textures, one stays raw bytes and two fail. The failures must
// neither stop the run nor leave anything registered under their names.
TEST(AssetQueueOverHttp, DecodesByExtensionOrImageTypeAndSkipsWhatFailed) {
    // Declared before the manager because loadQueue needs a ready engine, and so that it is
    // destroyed after the manager and its textures.
    zavtest::RecordingEngine gpu;
    zavtest::ScratchDir dir("zav-asset-http");
    platform::display::BitmapData bitmap(8, 4, true, 0xFF00FF00);
    const auto png = platform::display::PngCodec::encode(bitmap);
    auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir.path() / name, std::ios::binary) << content;
    };
    // The PNG goes through a std::string built from a range, which keeps its zero bytes; the
    // stream then writes the full length.
    const std::string pngText(png.begin(), png.end());
    write("icon", pngText);
    // The file beside the asset gives the Content-Type the gateway answers with. The asset's name
    // has no extension, so this type alone can mark it as a picture.
    write("icon.content-type", "image/png");
    write("raw", pngText);
    // The same picture, but with a parameter after the type. It is not taken for an image type,
    // and the entry ends as a byte array.
    write("raw.content-type", "image/png; q=1");
    write("photo.PNG", pngText);
    testing_net::TestGateway gateway({"--assets", dir.path().string()});
    const std::string base = "http://127.0.0.1:" + std::to_string(gateway.port()) + "/assets/";

    AssetManager assets;
    zavtest::TraceCapture trace;
    assets.setVerbose(true);
    for (const char* name : {"icon", "raw", "photo.PNG", "missing.png"}) assets.enqueue(Value(base + name));
    assets.enqueueWithName(Value("http://192.0.2.1/assets/far.png"));
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    // The engine's clock moves only when advanced, while the sockets need real time, so each turn
    // does both and then runs the main loop. The limit on turns makes a stuck queue fail at the
    // check below instead of hanging.
    for (int i = 0; i < 2000 && assets.isLoading(); ++i) {
        gpu.host.manualClock().advance(1);
        platform::net::NetConnection::waitForActivity(5);
        platform::MainLoop::step(nullptr);
    }
    ASSERT_FALSE(assets.isLoading());
    EXPECT_EQ(reports.back(), 1.0);

    auto icon = assets.getTexture("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->nativeWidth(), 8);
    EXPECT_TRUE(assets.getTexture("photo"));
    EXPECT_FALSE(assets.getTexture("raw"));
    ASSERT_TRUE(assets.getByteArray("raw"));
    // The same length as the file: an entry that is not decoded hands its bytes on whole.
    EXPECT_EQ(assets.getByteArray("raw")->length(), png.size());
    EXPECT_FALSE(assets.getTexture("missing"));
    EXPECT_FALSE(assets.getByteArray("missing"));
    EXPECT_FALSE(assets.getTexture("far"));
    EXPECT_FALSE(assets.getByteArray("far"));
    const auto ioErrors = std::count_if(trace.lines.begin(), trace.lines.end(), [](const std::string& l) {
        return l.rfind("[AssetManager] IO error: ", 0) == 0;
    });
    // One for the file the gateway does not have and one for the other host. The undecoded "raw"
    // entry is not an error.
    EXPECT_EQ(ioErrors, 2);
    // The main loop and the timer queue are shared by the whole process; what this test left in
    // them would otherwise run in the next one.
    platform::MainLoop::resetForTests();
    platform::utils::timerQueue().clear();
}

// A large download reports the entry's share while its bytes arrive, not only at its end. The
// gateway holds the second half back until released.
TEST(AssetQueueOverHttp, ALargeDownloadReportsProgressWhileItArrives) {
    zavtest::RecordingEngine gpu;
    zavtest::ScratchDir dir("zav-asset-http-progress");
    std::string big(2 << 20, 'x');
    std::ofstream(dir.path() / "level.bin", std::ios::binary) << big;
    // This file beside the asset makes the gateway hold back the second half until the release
    // request further down.
    std::ofstream(dir.path() / "level.bin.pause", std::ios::binary) << "";
    testing_net::TestGateway gateway({"--assets", dir.path().string()});
    const std::string root = "http://127.0.0.1:" + std::to_string(gateway.port());

    AssetManager assets;
    assets.enqueue(Value(root + "/assets/level.bin"));
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    auto turn = [&] {
        gpu.host.manualClock().advance(1);
        platform::net::NetConnection::waitForActivity(5);
        platform::MainLoop::step(nullptr);
    };
    // Half the body is in: its share so far, 0.99 x 0.5.
    for (int i = 0; i < 4000 && (reports.empty() || reports.back() < 0.495); ++i) turn();
    // Also catches the loop running out of turns. The comparison is tight enough to fail if a
    // single byte beyond the first 1,048,576 had been counted.
    ASSERT_DOUBLE_EQ(reports.back(), 0.495);
    EXPECT_TRUE(assets.isLoading());
    // Each report must be higher than the one before. A single entry reaches 0.99 when all its
    // bytes are in, so every later report has to stay below that while half is held back.
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i], reports[i - 1]) << i;
        EXPECT_LT(reports[i], 0.99) << i;
    }

    // Set by reference from the completion handler, so it is declared before the loader and
    // outlives it.
    bool released = false;
    // A loader of its own, since the asset's download is still waiting for its second half and
    // cannot carry the request.
    platform::loader::UrlLoader releaser;
    platform::loader::UrlLoader::Handlers h;
    h.onComplete = [&](std::shared_ptr<platform::utils::ByteArray>) { released = true; };
    releaser.load(root + "/__release", h);
    // The release's own reply can come in after the rest of the asset: wait for both.
    for (int i = 0; i < 4000 && (assets.isLoading() || !released); ++i) turn();
    EXPECT_TRUE(released);
    ASSERT_FALSE(assets.isLoading());
    EXPECT_EQ(reports.back(), 1.0);
    ASSERT_TRUE(assets.getByteArray("level"));
    // The full length shows that the half sent before the pause and the half sent after it were
    // joined.
    EXPECT_EQ(assets.getByteArray("level")->length(), big.size());
    platform::MainLoop::resetForTests();
    platform::utils::timerQueue().clear();
}

// A download that stalls ends in the entry's download error once the low-speed limit has passed on
// the client's clock, and a redirect is an error of its entry (it is not followed); the run goes on
// to its end.
TEST(AssetQueueOverHttp, AStalledDownloadAndARedirectEndAsDownloadErrors) {
    zavtest::RecordingEngine gpu;
    zavtest::LoopbackServer server([](const std::string& request, zavtest::LoopbackServer::Connection& c) {
        if (request.rfind("GET /stalled.bin", 0) == 0) {
            // Promises 1000 bytes, sends 10 and then falls silent with the connection open, so the
            // client sees neither an end nor an error and only its low-speed limit can finish the
            // entry.
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789");
            c.stall();
        } else if (request.rfind("GET /moved.png", 0) == 0) {
            // The body and the target are both bait. The four bytes must not be registered as an
            // asset, and a followed redirect would get the 200 answer of the last branch and leave
            // no status 301 in the log.
            c.send("HTTP/1.1 301 Moved Permanently\r\nLocation: /elsewhere.png\r\nContent-Length: 4\r\n\r\nPNG!");
        } else {
            c.send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n[1,2]");
        }
    });
    AssetManager assets;
    zavtest::TraceCapture trace;
    assets.setVerbose(true);
    for (const char* path : {"/stalled.bin", "/moved.png", "/list.json"}) assets.enqueue(Value(server.url(path)));
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    // The step is a parameter: 1 ms while the first bytes arrive, so the limit is not used up
    // early, then 100 ms to pass it in few turns.
    auto turn = [&](double ms) {
        gpu.host.manualClock().advance(ms);
        platform::net::NetConnection::waitForActivity(5);
        platform::MainLoop::step(nullptr);
    };
    // The stalled entry has its 10 bytes: 0.99 x 1% of its third.
    for (int i = 0; i < 2000 && (reports.empty() || reports.back() < 0.003); ++i) turn(1);
    // 10 of 1000 bytes is 0.01, times 0.99 and divided by three entries is 0.0033. One byte more
    // would give 0.00363, well outside the tolerance.
    ASSERT_NEAR(reports.back(), 0.0033, 1e-9);
    const double stalledAt = gpu.host.manualClock().nowMs();
    for (int i = 0; i < 1000 && assets.isLoading(); ++i) turn(100);
    ASSERT_FALSE(assets.isLoading());
    // Measured on the manual clock, so real waiting does not count. The 2000 ms on top leave
    // twenty turns of 100 ms for noticing the stall and loading the two entries behind it.
    EXPECT_LE(gpu.host.manualClock().nowMs() - stalledAt,
              platform::loader::DownloadSettings::current().lowSpeedSeconds * 1000 + 2000);
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_FALSE(assets.getByteArray("stalled"));
    EXPECT_FALSE(assets.getTexture("moved"));
    EXPECT_FALSE(assets.getByteArray("moved"));
    // The last entry in the queue is fetched and decoded although both entries before it failed.
    EXPECT_EQ(assets.getObject("list")[1].asInt(), 2);
    // Counts error lines that also contain the given text, so each failure is checked for its own
    // cause and for being logged once.
    auto logged = [&](const std::string& part) {
        return std::count_if(trace.lines.begin(), trace.lines.end(), [&](const std::string& l) {
            return l.rfind("[AssetManager] IO error: ", 0) == 0 && l.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(logged("slower than"), 1);
    EXPECT_EQ(logged("HTTP status 301"), 1);
    platform::MainLoop::resetForTests();
    platform::utils::timerQueue().clear();
}

}  // namespace
