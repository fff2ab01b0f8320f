#include "platform/loader/LoadPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/Loader.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/net/NetSettings.h"
#include "platform/net/URLLoader.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using platform::loader::LoadPolicy;

struct PolicyFixture : testing::Test {
    zavtest::ScratchDir bundle{"zav-policy-bundle"};
    zavtest::ScratchDir outside{"zav-policy-outside"};
    LoadPolicy policy;

    void SetUp() override {
        policy.bundleRoot = bundle.path().string();
        std::filesystem::create_directories(bundle.path() / "icons");
        std::ofstream(bundle.path() / "icons" / "a.png") << "x";
        std::ofstream(outside.path() / "secret.png") << "x";
        std::filesystem::create_symlink(outside.path(), bundle.path() / "escape");
    }
    void TearDown() override {
        platform::net::NetSettings::resetForTests();
        LoadPolicy::resetForTests();
        platform::utils::timerQueue().clear();
    }
};

TEST_F(PolicyFixture, BundlePathsMustStayInsideTheBundle) {
    std::string resolved;
    EXPECT_EQ(policy.check("icons/a.png", &resolved), "");
    EXPECT_EQ(resolved, (std::filesystem::canonical(bundle.path()) / "icons" / "a.png").string());
    EXPECT_EQ(policy.check("icons/missing.png"), "");  // a missing file fails later, as an I/O error
    for (const char* refused : {"../x.png", "icons/../../x.png", "/etc/hostname", "escape/secret.png", ""})
        EXPECT_NE(policy.check(refused), "") << refused;
}

TEST_F(PolicyFixture, HttpsHostsAreTheSettingElseTheConfiguredServer) {
    EXPECT_NE(policy.check("https://game.example.com/a.png"), "");  // no server configured
    platform::net::NetSettings settings;
    settings.serverAddress = "https://Game.Example.com:8443";
    platform::net::NetSettings::configure(settings);
    EXPECT_EQ(policy.check("https://game.example.com/a.png"), "");
    EXPECT_NE(policy.check("https://game.example.com.evil.example/a.png"), "");
    EXPECT_NE(policy.check("https://game.example.com@evil.example/a.png"), "");
    policy.allowedHosts = {"cdn.example.com"};
    EXPECT_EQ(policy.check("https://CDN.example.com/a.png"), "");
    EXPECT_NE(policy.check("https://game.example.com/a.png"), "");
    EXPECT_EQ(policy.check("http://127.0.0.1:8080/a.png"), "");
    EXPECT_NE(policy.check("http://cdn.example.com/a.png"), "");
}

TEST(ImageHeaders, GiveTheDeclaredSizeOfEachKind) {
    platform::display::BitmapData bitmap(300, 20, true, 0xFF00FF00);
    const auto png = platform::display::PngCodec::encode(bitmap);
    int w = 0, h = 0;
    ASSERT_TRUE(platform::loader::Loader::readImageSize(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 20);
    const std::uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x27, 0x02, 0x00};
    ASSERT_TRUE(platform::loader::Loader::readImageSize(gif, sizeof gif, w, h));
    EXPECT_EQ(w, 10000);
    EXPECT_EQ(h, 2);
    // A JPEG: start of image, an application segment, then the frame header.
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x13, 0x88, 0x00, 0x40};
    ASSERT_TRUE(platform::loader::Loader::readImageSize(jpeg, sizeof jpeg, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 5000);
    const std::uint8_t other[] = {1, 2, 3, 4};
    EXPECT_FALSE(platform::loader::Loader::readImageSize(other, sizeof other, w, h));
}

TEST_F(PolicyFixture, LoadsEndOnALaterTurnAndClosingAnIdleLoaderIsHarmless) {
    LoadPolicy::configure(policy);
    platform::net::URLLoader bytes;
    platform::loader::Loader picture;
    bytes.close();
    picture.close();
    std::vector<std::string> seen;
    bytes.addEventListener("complete", [&](const auto&) { seen.push_back("bytes complete"); });
    picture.addEventListener("ioError", [&](const auto& e) { seen.push_back("picture " + e->type); });
    bytes.load("icons/a.png");
    picture.load("icons/a.png");  // one byte: no picture
    EXPECT_TRUE(seen.empty());
    platform::utils::runDueTimers();
    EXPECT_EQ(seen, (std::vector<std::string>{"bytes complete", "picture ioError"}));
    ASSERT_TRUE(bytes.data());
    EXPECT_EQ(bytes.data()->length(), 1u);
    // A load closed before its turn says nothing.
    bytes.load("icons/a.png");
    bytes.close();
    platform::utils::runDueTimers();
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
