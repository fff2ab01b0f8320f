#pragma once
// The start-up loading screen: a background, the loaded percentage and one loading tip; for the
// channels that download their art first, also the download's progress and status lines above the
// band. The download texts are the application's (one set for the run): a loading screen shows
// them while they are kept, also one made after they were set.

#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game {

class LoadingScreen : public engine::display::Sprite {
public:
    LoadingScreen(double width, double height, const std::string& tip);
    ~LoadingScreen() override;

    // Shows the fraction (0 to 1) as a whole percentage.
    void setProgress(double fraction);
    int percent() const { return mPercent; }
    const std::string& percentText() const;
    const std::string& tipText() const;

    // The download texts: added (empty), the progress line, the status line, removed.
    static void showDownloadTexts();
    static void setDownloadProgress(const std::string& text);
    static void setDownloadStatus(const std::string& text);
    static void removeDownloadTexts();
    // What this screen shows of them (false and "" when they are not shown).
    bool showsDownloadTexts() const;
    std::string progressText() const;
    std::string statusText() const;

private:
    std::shared_ptr<engine::text::TextField> mPercentField;
    std::shared_ptr<engine::text::TextField> mTipField;
    std::shared_ptr<engine::text::TextField> mProgressField;
    std::shared_ptr<engine::text::TextField> mStatusField;
    int mPercent = -1;
    double mWidth = 0;
    double mBandY = 0;

    void applyDownloadTexts();
};

}  // namespace com::pelvan::game
