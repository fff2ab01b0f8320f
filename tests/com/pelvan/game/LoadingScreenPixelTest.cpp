// The loading screen as drawn headless at a fixed progress, compared with its reference picture
// (small differences between drivers are tolerated). With ZAV_WRITE_REFERENCE=1 in the environment
// the test writes the reference anew instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/display/PngCodec.h"

TEST(LoadingScreenPixels, ProgressAndTip) {
    using com::pelvan::game::global::GlobalLanguageStr;
    GlobalLanguageStr::setText("90002", "Loading @0%");
    zavtest::HeadlessEngine gpu(320, 480);
    auto screen = std::make_shared<com::pelvan::game::LoadingScreen>(320, 480, "Feed spare heroes to level up.");
    screen->setProgress(0.42);
    EXPECT_EQ(screen->percentText(), "Loading 42%");
    gpu.root().addChild(screen);
    const auto actual = gpu.frame();
    GlobalLanguageStr::resetForTests();

    const std::string reference = std::string(ZAV_SOURCE_DIR) + "/tests/data/com/loading-screen.png";
    if (const char* write = std::getenv("ZAV_WRITE_REFERENCE"); write && std::string(write) == "1") {
        platform::display::PngCodec::writeFile(*actual, reference);
        GTEST_SKIP() << "wrote " << reference;
    }
    const auto expected = platform::display::PngCodec::readFile(reference);
    zavtest::expectCloseToReference(*actual, *expected);
}
