// The loading screen as drawn headless at a fixed progress, compared with its reference picture
// (small differences between drivers are tolerated). With ZAV_WRITE_REFERENCE=1 in the environment
// the test writes the reference anew instead.

#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/support/TraceCapture.h"
#include "platform/text/TextField.h"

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

// The screen draws before the font libraries have registered the game's font: it draws in the
// default family then, with no note about a missing family, and its words are still drawn.
TEST(LoadingScreenPixels, BeforeTheGamesFontIsThereItDrawsWithoutANote) {
    using com::pelvan::game::LoadingScreen;
    using com::pelvan::game::global::GlobalLanguageStr;
    using com::pelvan::global::GlobalConfig;
    const std::string kept = GlobalConfig::FONT_0;
    GlobalConfig::FONT_0 = "Game Face Not Loaded Yet";
    ASSERT_FALSE(platform::text::TextField::isEmbeddedFamily(GlobalConfig::FONT_0));
    GlobalLanguageStr::setText("95037", "Loading @0%");
    zavtest::HeadlessEngine gpu(320, 480);
    zavtest::TraceCapture trace;
    auto screen = std::make_shared<LoadingScreen>(320, 480, "Feed spare heroes to level up.");
    LoadingScreen::showDownloadTexts();
    LoadingScreen::setDownloadProgress("Downloading 12.50 MB of 50.00 MB");
    LoadingScreen::setDownloadStatus("Downloading");
    gpu.root().addChild(screen);
    const auto withoutFont = gpu.frame();
    LoadingScreen::removeDownloadTexts();
    GlobalLanguageStr::resetForTests();
    GlobalConfig::FONT_0 = kept;
    for (const std::string& line : trace.lines) EXPECT_NE(line.rfind("[Text]", 0), 0u) << line;
    // The same screen as the reference, which is drawn in the default family as well.
    zavtest::compareWithReference(*withoutFont, "com/loading-screen-download.png");
}
