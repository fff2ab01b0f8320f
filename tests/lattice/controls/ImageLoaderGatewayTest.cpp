// The image loader against the local test gateway on 127.0.0.1: pictures from its /assets/ route
// and the load policy's refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/Texture.h"
#include "lattice/controls/ImageLoader.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/loader/UrlLoader.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using lattice::controls::ImageLoader;
using platform::Value;
using platform::loader::LoaderEvent;

// Members are destroyed in reverse order, so the gateway is gone before the directory it serves
// from is removed.
struct GatewayImages : testing::Test {
    zavtest::ScratchDir dir{"zav-image-gateway"};
    zavtest::HeadlessEngine gpu{64, 64};
    std::unique_ptr<testing_net::TestGateway> gateway;
    std::shared_ptr<ImageLoader> loader = std::make_shared<ImageLoader>();
    std::vector<std::string> events;
    // Set only by the error listener, so it stays null until a load has failed.
    std::shared_ptr<LoaderEvent> failure;

    // Writes the files before the gateway starts. An empty .pause file beside an asset makes the
    // gateway hold back its body, and a .redirect file holds the address to send the client to.
    void SetUp() override {
        platform::display::BitmapData red(8, 8, true, 0xFFFF0000);
        const auto bytes = platform::display::PngCodec::encode(red);
        std::ofstream(dir.path() / "red.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(dir.path() / "slow.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::ofstream(dir.path() / "slow.png.pause") << "";
        // The content is no picture, so a "complete" for moved.png can only come from following
        // its redirect.
        for (const char* name : {"moved.png", "away.png"}) std::ofstream(dir.path() / name) << "x";
        std::ofstream(dir.path() / "moved.png.redirect") << "/assets/red.png";
        std::ofstream(dir.path() / "away.png.redirect") << "http://192.0.2.1/assets/red.png";
        gateway = std::make_unique<testing_net::TestGateway>(std::vector<std::string>{"--assets", dir.path().string()});
        loader->addEventListener("complete", engine::events::listen([this] { events.push_back("complete"); }));
        loader->addEventListener("error", engine::events::listen([this](engine::events::Event*, const Value& data) {
                                     events.push_back("error");
                                     failure = data.refAs<LoaderEvent>();
                                 }));
        gpu.root().addChild(loader);
    }
    // The policy, the main loop and the timer queue are shared by the whole process. Without these
    // resets, a small cap or a pending timer from one test would affect the next.
    void TearDown() override {
        loader->removeFromParent(true);
        platform::loader::LoadPolicy::resetForTests();
        platform::MainLoop::resetForTests();
        platform::utils::timerQueue().clear();
    }
    // The port is known only once the gateway is running, so addresses are built when asked for.
    std::string asset(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(gateway->port()) + "/assets/" + name;
    }
    // Turns of the main loop (network, timers, frames) until done() or a bound of turns.
    void pumpUntil(const std::function<bool()>& done) {
        // At 1 ms a turn, the bound is 4 seconds of manual time. Reaching it raises no failure
        // here; the caller's ASSERT on events reports it.
        for (int i = 0; i < 4000 && !done(); ++i) {
            gpu.host.manualClock().advance(1);
            // The clock is manual but the sockets are real, so each turn also gives the network a
            // chance to deliver.
            platform::net::NetConnection::waitForActivity(5);
            platform::MainLoop::step(nullptr);
        }
    }
    void show(const std::string& url) {
        loader->setSource(Value(url));
        // Validates at once, so the load starts here and not in a later frame.
        loader->validate();
    }
    std::uint32_t pixel(int x, int y) { return zavtest::word(*gpu.frame(), x, y); }
};

TEST_F(GatewayImages, APictureFromTheAssetsRouteLoadsAndShows) {
    show(asset("red.png"));
    pumpUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<std::string>{"complete"});
    // The event only says that the picture is in; this validation gives the loader its size.
    loader->validate();
    EXPECT_EQ(loader->actualWidth(), 8);
    EXPECT_TRUE(zavtest::near(pixel(3, 3), 0xFFFF0000)) << std::hex << pixel(3, 3);
    // Lies outside the 8 x 8 picture, so the black background must show.
    EXPECT_TRUE(zavtest::near(pixel(20, 20), 0xFF000000)) << std::hex << pixel(20, 20);
}

TEST_F(GatewayImages, AMissingAssetFailsWithAnIoErrorAndShowsTheErrorTexture) {
    auto error = engine::textures::Texture::fromColor(4, 4, 0xFF0000FF);
    loader->setErrorTexture(error);
    show(asset("none.png"));
    pumpUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<std::string>{"error"});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->type, "ioError");
    // The error texture replaces the picture in the validation after the event.
    loader->validate();
    ASSERT_TRUE(loader->image());
    EXPECT_EQ(loader->image()->texture(), error);
    EXPECT_TRUE(zavtest::near(pixel(1, 1), 0xFF0000FF)) << std::hex << pixel(1, 1);
}

TEST_F(GatewayImages, TheLoadingTextureShowsWhileTheReplyIsHeldBack) {
    auto loading = engine::textures::Texture::fromColor(4, 4, 0xFF00FF00);
    loader->setLoadingTexture(loading);
    show(asset("slow.png"));
    for (int i = 0; i < 50; ++i) {  // some turns of the loop: the request goes out
        gpu.host.manualClock().advance(1);
        platform::net::NetConnection::waitForActivity(2);
        platform::MainLoop::step(nullptr);
    }
    // Stops the test if the reply came through after all, since the loading texture would then
    // prove nothing.
    ASSERT_TRUE(events.empty());
    ASSERT_TRUE(loader->image());
    EXPECT_EQ(loader->image()->texture(), loading);
    EXPECT_TRUE(zavtest::near(pixel(1, 1), 0xFF00FF00)) << std::hex << pixel(1, 1);

    // The gateway lets held bodies go on at each release; one sent before the request arrived
    // releases nothing, so releases go on until the picture is in.
    platform::loader::UrlLoader releaser;
    // Keeps one release request under way at a time. Both handlers clear it, so a failed request
    // is followed by another.
    bool releasing = false;
    platform::loader::UrlLoader::Handlers h;
    h.onComplete = [&](auto) { releasing = false; };
    h.onIoError = [&](auto) { releasing = false; };
    // This condition also does work: pumpUntil calls it before each turn, and it sends the next
    // release until the loader has reported.
    pumpUntil([&] {
        if (!releasing && events.empty()) {
            releasing = true;
            releaser.load("http://127.0.0.1:" + std::to_string(gateway->port()) + "/__release", h);
        }
        return !events.empty();
    });
    ASSERT_EQ(events, std::vector<std::string>{"complete"});
    loader->validate();
    EXPECT_TRUE(zavtest::near(pixel(1, 1), 0xFFFF0000)) << std::hex << pixel(1, 1);
}

TEST_F(GatewayImages, ABodyOverTheCapIsASecurityError) {
    platform::loader::LoadPolicy policy;
    // Any PNG is over this: the signature, IHDR and IEND alone take 8 + 25 + 12 = 45 bytes.
    policy.maxBodyBytes = 40;  // the picture is larger
    // Must come before show(), which starts the load that the cap applies to.
    platform::loader::LoadPolicy::configure(policy);
    show(asset("red.png"));
    pumpUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_EQ(failure->type, "securityError");
}

TEST_F(GatewayImages, APictureOverThePixelCapIsASecurityErrorBeforeDecoding) {
    platform::loader::LoadPolicy policy;
    // The picture is 8 wide, twice the cap. Its body passes the byte limit, so the width alone
    // causes the refusal.
    policy.maxImageWidth = 4;
    platform::loader::LoadPolicy::configure(policy);
    show(asset("red.png"));
    pumpUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_EQ(failure->type, "securityError");
}

TEST_F(GatewayImages, ALoadWithoutAnEndWithinTheTimeLimitIsAnIoError) {
    platform::loader::LoadPolicy policy;
    policy.timeoutMs = 1000;
    platform::loader::LoadPolicy::configure(policy);
    show(asset("slow.png"));  // half its body, then nothing until a release
    // These turns use up 20 ms of the 1000, enough for the request to go out but not for the limit
    // to pass.
    for (int i = 0; i < 20; ++i) {
        gpu.host.manualClock().advance(1);
        platform::net::NetConnection::waitForActivity(2);
        platform::MainLoop::step(nullptr);
    }
    EXPECT_TRUE(events.empty());
    // Brings the manual time to 1020 ms, past the limit without a real wait; the step below then
    // acts on it.
    gpu.host.manualClock().advance(1000);
    platform::MainLoop::step(nullptr);
    ASSERT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_EQ(failure->type, "ioError");
}

TEST_F(GatewayImages, ARedirectIsFollowedOnlyToAnAllowedAddress) {
    show(asset("moved.png"));
    pumpUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<std::string>{"complete"});
    // Without this, pumpUntil would see the old "complete" and return before the second load had
    // finished.
    events.clear();
    show(asset("away.png"));
    pumpUntil([&] { return !events.empty(); });
    // The first address is on the allowed gateway, so the refusal concerns the redirect's target.
    ASSERT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_EQ(failure->type, "securityError");
}

// Uses no fixture, so it sets the policy and resets it by itself. The picture comes from a bundle
// directory, without the gateway.
TEST(ImageLoaderContext, ALoadedPictureIsRestoredAfterTheContextIsLost) {
    zavtest::ScratchDir bundle{"zav-image-restore"};
    platform::display::BitmapData red(8, 8, true, 0xFFFF0000);
    const auto bytes = platform::display::PngCodec::encode(red);
    std::ofstream(bundle.path() / "red.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    platform::loader::LoadPolicy policy;
    // Relative sources such as "red.png" are looked up under this directory.
    policy.bundleRoot = bundle.path().string();
    platform::loader::LoadPolicy::configure(policy);
    {
        // The inner block destroys the loader and the engine before the policy and the timers are
        // reset.
        zavtest::HeadlessEngine gpu(32, 32, true);
        auto loader = std::make_shared<ImageLoader>();
        gpu.root().addChild(loader);
        loader->setSource(Value("red.png"));
        loader->validate();
        // A bundle load finishes from a timer, not inside validate(), so the due timers must run
        // before isLoaded() can be true.
        platform::utils::runDueTimers();
        ASSERT_TRUE(loader->isLoaded());
        loader->validate();
        EXPECT_TRUE(zavtest::near(zavtest::word(*gpu.frame(), 2, 2), 0xFFFF0000));
        gpu.loseContext();
        // Nothing touches the loader between the loss and this frame, so the texture has to come
        // back without a new setSource() or validate().
        EXPECT_TRUE(zavtest::near(zavtest::word(*gpu.frame(), 2, 2), 0xFFFF0000))
            << std::hex << zavtest::word(*gpu.frame(), 2, 2);
        loader->removeFromParent(true);
    }
    platform::loader::LoadPolicy::resetForTests();
    platform::utils::timerQueue().clear();
}

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* url;
};

// Builds on the gateway fixture so that the gateway's log can show whether an asset was requested.
class RefusedAddresses : public GatewayImages, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAddresses, FailWithASecurityErrorBeforeAnyRequest) {
    show(GetParam().url);
    EXPECT_TRUE(events.empty());  // never inside the validation
    platform::utils::runDueTimers();  // the next turn, without any network slot
    ASSERT_EQ(events, std::vector<std::string>{"error"}) << GetParam().url;
    EXPECT_EQ(failure->type, "securityError");
    // Reading the log is itself a request, so the check looks for the asset route and not for an
    // empty log.
    EXPECT_EQ(gateway->get("/__log").find("/assets/"), std::string::npos);
}

// Each case breaks a rule of the address itself. The path with dots goes down one folder and up
// two, so it ends outside the bundle; the ftp address names the loopback host, so its scheme is
// what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Policy, RefusedAddresses,
    testing::Values(RefusedCase{"HttpNotLoopback", "http://192.0.2.1/assets/red.png"},
                    RefusedCase{"FileUrl", "file:///etc/hostname"},
                    RefusedCase{"DataUrl", "data:image/png;base64,AAAA"},
                    RefusedCase{"BundlePathWithDotDot", "icons/../../secret.png"},
                    RefusedCase{"AbsolutePath", "/etc/hostname"},
                    RefusedCase{"HttpsToAnotherHost", "https://cdn.example.invalid/a.png"},
                    RefusedCase{"OtherScheme", "ftp://127.0.0.1/a.png"},
                    RefusedCase{"CtfOverFile", "file:///tmp/x.ctf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
