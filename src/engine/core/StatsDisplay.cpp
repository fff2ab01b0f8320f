#include "engine/core/StatsDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "platform/System.h"
#include "platform/Value.h"

namespace engine::core {

namespace {
// Bytes to megabytes, as the display has always counted them.
constexpr double kBytesToMegabytes = 9.54e-7;
}  // namespace

StatsDisplay::StatsDisplay() {
    mBackground = std::make_shared<display::Quad>(50, 25, 0x000000);
    addChild(mBackground);
    createTextField();
    setBlendMode("none");
    addEventListener(events::Event::ADDED_TO_STAGE, events::listen(this, &StatsDisplay::onAddedToStage));
    addEventListener(events::Event::REMOVED_FROM_STAGE, events::listen(this, &StatsDisplay::onRemovedFromStage));
}

StatsDisplay::~StatsDisplay() = default;

void StatsDisplay::createTextField() {
    // The built-in font's texture needs a GPU context: without one the field joins at a later refresh.
    if (mTextField || !Engine::context()) return;
    mTextField = std::make_shared<text::TextField>(48, 25, "", "mini", -1, 0xFFFFFF);
    mTextField->setX(2);
    mTextField->setHAlign("left");
    mTextField->setVAlign("top");
    addChild(mTextField);
}

void StatsDisplay::onAddedToStage() {
    addEventListener(events::Event::ENTER_FRAME, events::listen(this, &StatsDisplay::onEnterFrame));
    mTotalTime = 0;
    mFrameCount = 0;
    update();
}

void StatsDisplay::onRemovedFromStage() {
    removeEventListener(events::Event::ENTER_FRAME, events::listen(this, &StatsDisplay::onEnterFrame));
}

void StatsDisplay::onEnterFrame(events::EnterFrameEvent* event) {
    mTotalTime += event->passedTime();
    mFrameCount += 1;
    if (mTotalTime > UPDATE_INTERVAL) {
        update();
        mFrameCount = 0;
        mTotalTime = 0;
    }
}

std::string StatsDisplay::formatFigure(double value) {
    // The runtime's fixed-point form: a half rounds away from zero (12.25 shows "12.3").
    return platform::NumberToFixed(value, value < 100 ? 1 : 0);
}

void StatsDisplay::update() {
    mFps = mTotalTime > 0 ? mFrameCount / mTotalTime : 0;
    mMemory = platform::System::totalMemory() * kBytesToMegabytes;
    // The refresh on entering the stage shows the frame's whole count; the regular ones leave out
    // the display's own two draw calls.
    const int drawCount = mTotalTime > 0 ? mDrawCount - 2 : mDrawCount;
    mText = "FPS: " + formatFigure(mFps) + "\nMEM: " + formatFigure(mMemory) + "\nDRW: " + std::to_string(drawCount);
    createTextField();
    if (mTextField) mTextField->setText(mText);
}

void StatsDisplay::render(RenderSupport& support, double parentAlpha) {
    support.finishQuadBatch();
    Sprite::render(support, parentAlpha);
}

}  // namespace engine::core
