#pragma once
// A small overlay in the top layer of the engine stage with three figures: frames per second, memory
// in use (megabytes of the process's resident set) and draw calls of the last frame. The engine
// creates it on demand (showStats, showStatsAt) and hands it each frame's draw count; the display
// counts frames and time from the enter-frame events it receives while on the stage and refreshes its
// text whenever more than half a second has gathered.
//
// The figures are kept as text() and shown by a text field in the built-in "mini" bitmap font on the
// black backdrop.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::events { class EnterFrameEvent; }

namespace engine::display { class Quad; }
namespace engine::text { class TextField; }

namespace engine::core {

class StatsDisplay : public display::Sprite {
public:
    static constexpr double UPDATE_INTERVAL = 0.5;

    StatsDisplay();
    ~StatsDisplay() override;

    // Recomputes the figures and the text.
    virtual void update();

    int drawCount() const noexcept { return mDrawCount; }
    virtual void setDrawCount(int value) noexcept { mDrawCount = value; }
    double fps() const noexcept { return mFps; }
    virtual void setFps(double value) noexcept { mFps = value; }
    double memory() const noexcept { return mMemory; }
    virtual void setMemory(double value) noexcept { mMemory = value; }

    // "FPS: F\nMEM: M\nDRW: D" as of the last refresh.
    const std::string& text() const noexcept { return mText; }
    const std::shared_ptr<text::TextField>& textField() const noexcept { return mTextField; }

    // Starts a batch of its own, so that the frame's other quads never merge with it.
    void render(RenderSupport& support, double parentAlpha) override;

    // A figure as the display shows it: one decimal below 100, none from 100 on.
    static std::string formatFigure(double value);

protected:
    virtual void onAddedToStage();
    virtual void onRemovedFromStage();
    virtual void onEnterFrame(events::EnterFrameEvent* event);

private:
    void createTextField();

    std::shared_ptr<display::Quad> mBackground;
    std::shared_ptr<text::TextField> mTextField;
    std::string mText;
    int mFrameCount = 0;
    double mTotalTime = 0;
    double mFps = 0;
    double mMemory = 0;
    int mDrawCount = 0;
};

}  // namespace engine::core
