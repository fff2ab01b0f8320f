#pragma once
// The start-up loading screen: a background, the loaded percentage and one loading tip.

#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game {

class LoadingScreen : public engine::display::Sprite {
public:
    LoadingScreen(double width, double height, const std::string& tip);

    // Shows the fraction (0 to 1) as a whole percentage.
    void setProgress(double fraction);
    int percent() const { return mPercent; }
    const std::string& percentText() const;
    const std::string& tipText() const;

private:
    std::shared_ptr<engine::text::TextField> mPercentField;
    std::shared_ptr<engine::text::TextField> mTipField;
    int mPercent = -1;
};

}  // namespace com::pelvan::game
