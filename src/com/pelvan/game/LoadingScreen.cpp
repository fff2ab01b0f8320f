#include "com/pelvan/game/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game {

namespace {
constexpr std::uint32_t kBackground = 0x1A1A2E;   // the stage colour
constexpr std::uint32_t kBand = 0x2E3548;
}  // namespace

LoadingScreen::LoadingScreen(double width, double height, const std::string& tip) {
    setTouchable(false);
    addChild(std::make_shared<engine::display::Quad>(width, height, kBackground));
    auto band = std::make_shared<engine::display::Quad>(width, 120, kBand);
    band->setY(std::round(height * 0.62));
    addChild(band);

    const std::string& font = com::pelvan::global::GlobalConfig::FONT_0;
    mPercentField = std::make_shared<engine::text::TextField>(static_cast<int>(width), 48, "", font, 28, 0xFFFFFF, true);
    mPercentField->setY(std::round(height * 0.62) + 10);
    addChild(mPercentField);

    mTipField = std::make_shared<engine::text::TextField>(static_cast<int>(width) - 60, 60, tip, font, 18, 0xC8CCD8);
    mTipField->setX(30);
    mTipField->setY(std::round(height * 0.62) + 60);
    addChild(mTipField);
    setProgress(0);
}

void LoadingScreen::setProgress(double fraction) {
    const int percent = static_cast<int>(std::floor(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0) * 100));
    if (percent == mPercent) return;
    mPercent = percent;
    mPercentField->setText(global::GlobalLanguageStr::getLanguageStr(platform::Value(90002), percent));
}

const std::string& LoadingScreen::percentText() const { return mPercentField->text(); }

const std::string& LoadingScreen::tipText() const { return mTipField->text(); }

}  // namespace com::pelvan::game
