// The loading screen as drawn headless at a fixed progress, compared with its reference picture
// (small differences between drivers are tolerated). With ZAV_WRITE_REFERENCE=1 in the environment
// the test writes the reference anew instead.

#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"

TEST(LoadingScreenPixels, ProgressAndTip) {
    using com::pelvan::game::global::GlobalLanguageStr;
    GlobalLanguageStr::setText("95037", "Loading @0%");
    zavtest::HeadlessEngine gpu(320, 480);
    auto screen = std::make_shared<com::pelvan::game::LoadingScreen>(320, 480, "Feed spare heroes to level up.");
    screen->setProgress(0.42);
    EXPECT_EQ(screen->percentText(), "Loading 42%");
    gpu.root().addChild(screen);
    const auto actual = gpu.frame();
    GlobalLanguageStr::resetForTests();

    zavtest::compareWithReference(*actual, "com/loading-screen.png");
}

// A channel that downloads its art first: the download's progress and status lines above the band.
TEST(LoadingScreenPixels, DownloadTexts) {
    using com::pelvan::game::LoadingScreen;
    using com::pelvan::game::global::GlobalLanguageStr;
    GlobalLanguageStr::setText("95037", "Loading @0%");
    zavtest::HeadlessEngine gpu(320, 480);
    auto screen = std::make_shared<LoadingScreen>(320, 480, "Feed spare heroes to level up.");
    LoadingScreen::showDownloadTexts();
    LoadingScreen::setDownloadProgress("Downloading 12.50 MB of 50.00 MB");
    LoadingScreen::setDownloadStatus("Downloading");
    EXPECT_EQ(screen->progressText(), "Downloading 12.50 MB of 50.00 MB");
    gpu.root().addChild(screen);
    const auto actual = gpu.frame();
    LoadingScreen::removeDownloadTexts();
    EXPECT_FALSE(screen->showsDownloadTexts());
    GlobalLanguageStr::resetForTests();

    zavtest::compareWithReference(*actual, "com/loading-screen-download.png");
}
