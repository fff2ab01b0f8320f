/*
 * Draws the start-up loading screen and keeps the download's two lines outside of it, in one set
 * of texts that outlives each screen. The static setters change that set first and then have the
 * screen on show, if there is one, bring its fields into line with it. A new screen does the same
 * at the end of its construction, so setters and screens may come in either order.
 */
#include "com/pelvan/game/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "platform/text/TextField.h"

namespace com::pelvan::game {

namespace {
constexpr std::uint32_t kBackground = 0x1A1A2E;   // the stage colour
constexpr std::uint32_t kBand = 0x2E3548;

struct DownloadTexts {
    bool shown = false;
    std::string progress;
    std::string status;
};

// Built on first use and handed out by reference, so the setters write straight into the one set.
DownloadTexts& downloadTexts() {
    static DownloadTexts texts;
    return texts;
}

// The screen shows while the font libraries load: it takes the game's font when that is there
// already, the default family until then (asking for a family that is not there yet would only
// draw the default family anyway, with a note about the missing family).
std::string screenFont() {
    const std::string& game = com::pelvan::global::GlobalConfig::FONT_0;
    return platform::text::TextField::isEmbeddedFamily(game) ? game : std::string();
}

// The loading screen on show (one at a time; the root makes one at start).
LoadingScreen*& live() {
    static LoadingScreen* screen = nullptr;
    return screen;
}

}  // namespace

LoadingScreen::LoadingScreen(double width, double height, const std::string& tip) : mWidth(width) {
    setTouchable(false);
    addChild(std::make_shared<engine::display::Quad>(width, height, kBackground));
    auto band = std::make_shared<engine::display::Quad>(width, 120, kBand);
    band->setY(std::round(height * 0.62));
    addChild(band);

    const std::string font = screenFont();
    mPercentField = std::make_shared<engine::text::TextField>(static_cast<int>(width), 48, "", font, 28, 0xFFFFFF, true);
    mPercentField->setY(std::round(height * 0.62) + 10);
    addChild(mPercentField);

    mTipField = std::make_shared<engine::text::TextField>(static_cast<int>(width) - 60, 60, tip, font, 18, 0xC8CCD8);
    mTipField->setX(30);
    mTipField->setY(std::round(height * 0.62) + 60);
    addChild(mTipField);
    setProgress(0);
    // Must be set before applyDownloadTexts(), which places its fields from it. With a height of
    // 960 the band starts at round(595.2) = 595, the progress line at 523 and the status line at
    // 555, ending 10 above the band.
    mBandY = std::round(height * 0.62);
    live() = this;
    applyDownloadTexts();
}

LoadingScreen::~LoadingScreen() {
    // A newer screen may already have taken the place; only the screen still registered clears it,
    // so the setters never reach a destroyed one.
    if (live() == this) live() = nullptr;
}

// Brings the fields in line with the kept texts and can be called repeatedly: it makes only the
// missing fields and drops both once the texts are no longer shown.
void LoadingScreen::applyDownloadTexts() {
    const DownloadTexts& texts = downloadTexts();
    if (!texts.shown) {
        if (mProgressField) mProgressField->removeFromParent(true);
        if (mStatusField) mStatusField->removeFromParent(true);
        // The empty pointers make showsDownloadTexts() false and let a later show build new
        // fields.
        mProgressField.reset();
        mStatusField.reset();
        return;
    }
    const std::string font = screenFont();
    if (!mProgressField) {
        mProgressField = std::make_shared<engine::text::TextField>(static_cast<int>(mWidth) - 40, 30, "", font, 20, 0xFFFFFF);
        mProgressField->setAutoScale(true);   // a long line shrinks to fit instead of wrapping
        mProgressField->setX(20);
        mProgressField->setY(mBandY - 72);
        addChild(mProgressField);
    }
    if (!mStatusField) {
        mStatusField = std::make_shared<engine::text::TextField>(static_cast<int>(mWidth) - 40, 30, "", font, 18, 0xC8CCD8);
        mStatusField->setAutoScale(true);
        mStatusField->setX(20);
        mStatusField->setY(mBandY - 40);
        addChild(mStatusField);
    }
    // Each setter changes one line but both pass through here, so the unchanged one is left alone.
    if (mProgressField->text() != texts.progress) mProgressField->setText(texts.progress);
    if (mStatusField->text() != texts.status) mStatusField->setText(texts.status);
}

void LoadingScreen::showDownloadTexts() {
    // Showing again while already shown empties both lines and keeps the fields.
    downloadTexts() = DownloadTexts{true, "", ""};
    if (live()) live()->applyDownloadTexts();
}

void LoadingScreen::setDownloadProgress(const std::string& text) {
    // Progress that arrives before the texts are shown or after they are removed is dropped, not
    // kept for later.
    if (!downloadTexts().shown) return;
    downloadTexts().progress = text;
    if (live()) live()->applyDownloadTexts();
}

void LoadingScreen::setDownloadStatus(const std::string& text) {
    if (!downloadTexts().shown) return;
    downloadTexts().status = text;
    if (live()) live()->applyDownloadTexts();
}

void LoadingScreen::removeDownloadTexts() {
    downloadTexts() = DownloadTexts();
    if (live()) live()->applyDownloadTexts();
}

bool LoadingScreen::showsDownloadTexts() const { return mProgressField != nullptr; }

std::string LoadingScreen::progressText() const { return mProgressField ? mProgressField->text() : std::string(); }

std::string LoadingScreen::statusText() const { return mStatusField ? mStatusField->text() : std::string(); }

void LoadingScreen::setProgress(double fraction) {
    // NaN counts as 0, since clamp would let it through to the cast. Rounding down keeps 100 for a
    // full load: 0.999 gives 99.
    const int percent = static_cast<int>(std::floor(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0) * 100));
    // Fractions within one percent, such as 0.501 and 0.509, set the text once. The starting value
    // of -1 lets the constructor's 0 through.
    if (percent == mPercent) return;
    mPercent = percent;
    mPercentField->setText(global::GlobalLanguageStr::getLanguageStr(platform::Value(95037), percent));
}

const std::string& LoadingScreen::percentText() const { return mPercentField->text(); }

const std::string& LoadingScreen::tipText() const { return mTipField->text(); }

}  // namespace com::pelvan::game
