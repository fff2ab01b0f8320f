/*
 * Tests which paths and hosts a LoadPolicy lets through, what size an image header declares, and
 * how loaders behave under a configured policy. The path and host tests call check() directly,
 * where an empty string means allowed and any other text is a refusal. The loader tests install
 * the policy with LoadPolicy::configure, start their loads and then run the timer queue by hand,
 * since the events arrive on that later turn. Network settings, the configured policy and the
 * timer queue outlive a single test, so the fixture resets them after each one.
 */
#include "platform/loader/LoadPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/ImageFixtures.h"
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
        // The link's own path lies inside the bundle and its target outside, so
        // "escape/secret.png" has no ".." in it and only resolving the link shows that it leaves.
        std::filesystem::create_symlink(outside.path(), bundle.path() / "escape");
    }
    void TearDown() override {
        platform::net::NetSettings::resetForTests();
        LoadPolicy::resetForTests();
        // A turn still queued would otherwise run in the next test that calls runDueTimers().
        platform::utils::timerQueue().clear();
    }
};

TEST_F(PolicyFixture, BundlePathsMustStayInsideTheBundle) {
    std::string resolved;
    EXPECT_EQ(policy.check("icons/a.png", &resolved), "");
    // The expected path is made canonical because the scratch folder may itself be reached through
    // a link, while check() gives the resolved path.
    EXPECT_EQ(resolved, (std::filesystem::canonical(bundle.path()) / "icons" / "a.png").string());
    EXPECT_EQ(policy.check("icons/missing.png"), "");  // a missing file fails later, as an I/O error
    // In "icons/../../x.png" the first ".." only returns to the bundle and the second leaves it.
    // The empty path is refused as well.
    for (const char* refused : {"../x.png", "icons/../../x.png", "/etc/hostname", "escape/secret.png", ""})
        EXPECT_NE(policy.check(refused), "") << refused;
}

TEST_F(PolicyFixture, HttpsHostsAreTheSettingElseTheConfiguredServer) {
    EXPECT_NE(policy.check("https://game.example.com/a.png"), "");  // no server configured
    platform::net::NetSettings settings;
    // The server counts by its host alone: case and port are dropped, so this address allows
    // game.example.com without the 8443.
    settings.serverAddress = "https://Game.Example.com:8443";
    platform::net::NetSettings::configure(settings);
    EXPECT_EQ(policy.check("https://game.example.com/a.png"), "");
    // The whole host has to match. This one merely begins with the allowed name, and in the next
    // the allowed name is user information before the '@', the host being evil.example.
    EXPECT_NE(policy.check("https://game.example.com.evil.example/a.png"), "");
    EXPECT_NE(policy.check("https://game.example.com@evil.example/a.png"), "");
    // A list that is not empty replaces the server's host instead of adding to it, so the address
    // accepted above is refused below.
    policy.allowedHosts = {"cdn.example.com"};
    EXPECT_EQ(policy.check("https://CDN.example.com/a.png"), "");
    EXPECT_NE(policy.check("https://game.example.com/a.png"), "");
    // Plain http passes for the loopback address, which is not in the list, and is refused for a
    // host that is.
    EXPECT_EQ(policy.check("http://127.0.0.1:8080/a.png"), "");
    EXPECT_NE(policy.check("http://cdn.example.com/a.png"), "");
}

TEST(ApplicationLoadPolicy, TakesTheServersHostAndTheAssetHostsOnce) {
    // Asset hosts may be separated by commas, spaces or tabs and given bare or as a URL, of which
    // only the host is kept.
    const LoadPolicy policy = LoadPolicy::forApplication(
        "/opt/zav", "https://Game.Example.com:8443", "cdn.example.com,https://ART.example.net/x  game.example.com\t");
    EXPECT_EQ(policy.bundleRoot, "/opt/zav");
    // The server's host comes first, then the others in the order given, in lower case; the second
    // game.example.com is dropped.
    EXPECT_EQ(policy.allowedHosts, (std::vector<std::string>{"game.example.com", "cdn.example.com", "art.example.net"}));
    EXPECT_EQ(policy.maxBodyBytes, LoadPolicy().maxBodyBytes);
    // Empty arguments add no host, not even an empty one.
    EXPECT_TRUE(LoadPolicy::forApplication("/opt/zav", "", "").allowedHosts.empty());
}

TEST(ImageHeaders, GiveTheDeclaredSizeOfEachKind) {
    platform::display::BitmapData bitmap(300, 20, true, 0xFF00FF00);
    const auto png = platform::display::PngCodec::encode(bitmap);
    int w = 0, h = 0;
    ASSERT_TRUE(platform::loader::Loader::readImageSize(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 20);
    // GIF sizes are little-endian: 0x10, 0x27 is 0x2710 = 10000. These ten bytes end with the
    // height, so the header alone is enough.
    const std::uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0x27, 0x02, 0x00};
    ASSERT_TRUE(platform::loader::Loader::readImageSize(gif, sizeof gif, w, h));
    EXPECT_EQ(w, 10000);
    EXPECT_EQ(h, 2);
    // A JPEG: start of image, an application segment, then the frame header.
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x13, 0x88, 0x00, 0x40};
    // The segment length 4 counts its own two bytes, so the frame header starts at offset 2 + 2 +
    // 4 = 8. After its length and precision come the height, 0x1388 = 5000, and then the width,
    // 0x0040 = 64.
    ASSERT_TRUE(platform::loader::Loader::readImageSize(jpeg, sizeof jpeg, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 5000);
    const std::uint8_t other[] = {1, 2, 3, 4};
    EXPECT_FALSE(platform::loader::Loader::readImageSize(other, sizeof other, w, h));
}

// The picture size cap holds however the file is laid out: a JPEG with a stray byte before its
// frame header, a GIF whose first frame is larger than its screen, a PNG.
TEST_F(PolicyFixture, PicturesOverTheSizeCapAreRefusedWhateverTheirLayout) {
    auto write = [&](const std::string& name, std::vector<std::uint8_t> bytes) {
        std::ofstream(bundle.path() / "icons" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    std::vector<std::uint8_t> jpeg = zavtest::jpegFile(3000, 8, 0x204080);
    // The segment's length stands in bytes 4 and 5, high byte first, and counts itself, so 4 +
    // length is the first byte after the segment; the stray byte goes there.
    const std::size_t app0End = 4 + ((std::size_t(jpeg[4]) << 8) | jpeg[5]);
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(app0End), 0x00);
    write("wide.jpg", jpeg);
    write("fine.jpg", zavtest::jpegFile(300, 8, 0x204080));
    // The screen is 16 x 16, well within the cap, but the frame claims 0x2710 = 10000 each way, so
    // a check of the screen size alone would let it pass.
    std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 16, 0, 16, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                                  0x2C, 0, 0, 0, 0, 0x10, 0x27, 0x10, 0x27, 0, 2, 2, 0x4C, 1, 0, 0x3B};
    write("frame.gif", gif);
    platform::display::BitmapData strip(2600, 2, true, 0xFF00FF00);
    write("strip.png", platform::display::PngCodec::encode(strip));
    // Widths of 3000 and 2600 are over this cap and 300 is under it, so fine.jpg shows that the
    // cap does not refuse everything.
    policy.maxImageWidth = 2500;
    policy.maxImageHeight = 2500;
    LoadPolicy::configure(policy);
    for (const char* name : {"wide.jpg", "frame.gif", "strip.png", "fine.jpg"}) {
        platform::loader::Loader picture;
        std::string seen;
        // Each event overwrites the text, so it holds the last one seen.
        for (const char* type : {"complete", "ioError", "securityError"})
            picture.addEventListener(type, [&seen](const auto& e) { seen = e->type + " " + e->text; });
        picture.load(std::string("icons/") + name);
        platform::utils::runDueTimers();
        if (std::string(name) == "fine.jpg") {
            EXPECT_EQ(seen, "complete ") << name;
        } else {
            // rfind with position 0 tests for a prefix. A picture over the cap must end as a
            // securityError, not as the ioError of a file that cannot be decoded.
            EXPECT_EQ(seen.rfind("securityError Error #2048", 0), 0u) << name << ": " << seen;
            EXPECT_FALSE(picture.content()) << name;
        }
    }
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
    // Nothing is dispatched from within load(); both results wait for the timer turn and then come
    // in the order the loads were started.
    EXPECT_TRUE(seen.empty());
    platform::utils::runDueTimers();
    EXPECT_EQ(seen, (std::vector<std::string>{"bytes complete", "picture ioError"}));
    ASSERT_TRUE(bytes.data());
    EXPECT_EQ(bytes.data()->length(), 1u);
    // A load closed before its turn says nothing.
    bytes.load("icons/a.png");
    bytes.close();
    platform::utils::runDueTimers();
    // Still the two entries of the first turn; a "bytes complete" from the closed load would make
    // three.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
