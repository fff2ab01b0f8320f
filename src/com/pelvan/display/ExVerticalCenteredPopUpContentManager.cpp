/*
 * Keeps one dialog at a time on top of the base class's pop-up handling and ties it to the clocks
 * and the waiting list. Opening stops the clocks through setPlay and stamps lastTime; closing
 * starts them again and clears the touch id. The key and touch handlers decide when a dialog goes
 * and then ask for the next one through s_openNext. The hooks and lastTime are static, so every
 * manager shares them, and an empty hook is skipped.
 */
#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"

#include <cmath>

#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/NativeEvent.h"
#include "platform/utils/Clock.h"

namespace com::pelvan::display {

using Base = lattice::controls::popups::VerticalCenteredPopUpContentManager;

ExVerticalCenteredPopUpContentManager::ExVerticalCenteredPopUpContentManager() = default;

ExVerticalCenteredPopUpContentManager::~ExVerticalCenteredPopUpContentManager() = default;

void ExVerticalCenteredPopUpContentManager::setPlay(bool isPlay) {
    if (s_battlePlay) s_battlePlay(isPlay);
    if (s_overlayPlay) s_overlayPlay(isPlay);
}

void ExVerticalCenteredPopUpContentManager::openNextOfGame() {
    if (s_openNext) s_openNext();
}

void ExVerticalCenteredPopUpContentManager::addOne(const std::shared_ptr<engine::display::DisplayObject>& _content,
                                                   bool _isModel, bool) {
    // The close comes first because openOne refuses a second dialog. The clock hooks therefore get
    // true and then false within one call, even when nothing was open.
    close();
    openOne(_content, _isModel);
}

void ExVerticalCenteredPopUpContentManager::openOne(const std::shared_ptr<engine::display::DisplayObject>& _content,
                                                    bool _isModel) {
    setPlay(false);
    openContent(_content, _isModel);
    // For a tap-to-close dialog opened at 5000, a touch ending at 5800 is ignored and one ending
    // at 5801 closes it.
    lastTime = static_cast<double>(platform::utils::getTimer());
}

void ExVerticalCenteredPopUpContentManager::close() {
    setPlay(true);
    touchPointID = -1;
    Base::close();
}

void ExVerticalCenteredPopUpContentManager::layout() {
    Base::layout();
    const auto& shown = content();
    if (!shown || !stage()) return;
    // A pivot draws the content left of and above its position by pivot times scale, so that much
    // is added back: x 300 with pivotX 100 and scale 0.5 becomes 350, and the left edge is at 300
    // again. The shift is added to the current position, so this relies on Base::layout setting x
    // and y afresh each time.
    shown->setX(shown->x() + shown->pivotX() * shown->scaleX());
    shown->setY(shown->y() + shown->pivotY() * shown->scaleY());
}

void ExVerticalCenteredPopUpContentManager::nativeStage_keyDownHandler(platform::NativeEvent& event) {
    if (!event.defaultPrevented && (event.keyCode == KEY_BACK || event.keyCode == KEY_ESCAPE)) {
        // With no dialog shown the cast gives null, and the key goes on to the base handler.
        const auto* asked = dynamic_cast<const IAnsweredByButtons*>(content().get());
        if (asked && asked->answeredByButtonsOnly()) {
            // Taken, so nothing beneath the dialog acts on it either.
            event.preventDefault();
            return;
        }
    }
    // The base decides whether the key closes anything. Comparing the state before and after moves
    // the list only when it did, not on a key pressed with no dialog up.
    const bool wasOpen = isOpen();
    Base::nativeStage_keyDownHandler(event);
    // A dialog closed by the key makes way for the oldest waiting one.
    if (wasOpen && !isOpen()) openNextOfGame();
}

void ExVerticalCenteredPopUpContentManager::stage_touchHandler(engine::events::TouchEvent* event) {
    if (!isRandomTouchClose) return;
    std::shared_ptr<engine::display::DisplayObject> shown = content();
    if (!shown) return;
    if (dynamic_cast<ITapToClose*>(shown.get())) {
        auto stage = this->stage();
        if (!stage) return;
        auto touch = event->getTouch(stage.get(), engine::events::TouchPhase::ENDED, touchPointID);
        const double now = static_cast<double>(platform::utils::getTimer());
        // The absolute difference also lets a tap through when the clock reads far below lastTime,
        // for example 100 after a stamp of 5000.
        if (touch && std::abs(now - lastTime) > TAP_CLOSE_DELAY_MS) {
            lastTime = now;
            close();
            openNextOfGame();
        }
        return;
    }
    if (dynamic_cast<ILaidOutAfterOpening*>(shown.get()) && shown->width() == 0) return;
    auto stage = this->stage();
    // Noted before the base handler runs, since that may close the dialog. The weak pointer does
    // not keep a closed dialog alive.
    if (stage && event->getTouch(stage.get(), engine::events::TouchPhase::BEGAN)) mTouchBeganOn = shown;
    Base::stage_touchHandler(event);
    // A tap is several touch events (began, moved, ended): the waiting list moves on once, as the
    // touch ends, and not at all when the tap's own button closed the dialog through the queue
    // (Game::closePopUp), which showed the next one already.
    if (!stage || !event->getTouch(stage.get(), engine::events::TouchPhase::ENDED)) return;
    const auto began = mTouchBeganOn.lock();
    mTouchBeganOn.reset();
    const auto now = content();
    // The list moves when nothing is shown now, when the dialog of the touch's start is unknown or
    // gone, or when that same dialog is still up. A different dialog in its place means the list
    // has moved already.
    if (!now || !began || now == began) openNextOfGame();
}

void ExVerticalCenteredPopUpContentManager::resetForTests() {
    lastTime = 0;
    s_overlayPlay = nullptr;
    s_battlePlay = nullptr;
}

}  // namespace com::pelvan::display
