#pragma once
// The game's one pop-up manager of modal dialogs (alerts, information dialogs, award pop-ups,
// help panels): one dialog at a time, centred on the stage, fed by the root's waiting list
// (Game::openPopUp, openNext, closePopUp).
//
// While a dialog is shown the battle clock (s_battlePlay) and the overlay's animations
// (s_overlayPlay) stand still; close lets them run again, shown dialog or not.
//
// Touches on the stage, while isRandomTouchClose is true:
// - an award pop-up (content marked ITapToClose) closes on any touch that ends more than 800 ms
//   after the last opening (or the last such close), wherever it ends, and the oldest waiting
//   dialog follows;
// - an alert that is not laid out yet (ILaidOutAfterOpening, width 0) ignores them;
// - any other dialog closes on a touch that begins and ends outside it; then, once per touch that
//   ends (a tap is several touch events), the oldest waiting dialog replaces the one shown, unless
//   the tap's own button closed the dialog through Game::closePopUp, which moved the list on.
// A stage resize lays the dialog out again, centred. The back and escape keys close the shown dialog
// and show the oldest waiting one, unless the dialog is answered by its buttons only (content
// marked IAnsweredByButtons that says so): the key is then taken and does nothing, since a close
// would leave unanswered what the screen beneath waits for (the tutorial's question over its
// waiting mask, a fault's Retry). A dialog closed
// by its own buttons goes through Game::closePopUp, which moves the list on as well; only a close
// that makes room for a replacement (the leading close of an opening) leaves the list as it is.

#include <functional>
#include <memory>

#include "com/pelvan/display/PopUpContentManager.h"
#include "lattice/controls/popups/VerticalCenteredPopUpContentManager.h"

namespace com::pelvan::display {

class ExVerticalCenteredPopUpContentManager : public lattice::controls::popups::VerticalCenteredPopUpContentManager,
                                              public PopUpContentManager {
public:
    // Marks content that a tap anywhere closes (the award pop-up).
    class ITapToClose {
    public:
        virtual ~ITapToClose() = default;
    };

    // Marks content that may say it is answered by its buttons only: no close button, nothing but
    // an answer lets it go, so the back and escape keys leave it open.
    class IAnsweredByButtons {
    public:
        virtual ~IAnsweredByButtons() = default;
        virtual bool answeredByButtonsOnly() const = 0;
    };

    // Marks content that lays itself out after it opens (an alert sizes itself to its text): while
    // its width is 0 the stage's touches leave it alone.
    class ILaidOutAfterOpening {
    public:
        virtual ~ILaidOutAfterOpening() = default;
    };

    static constexpr double TAP_CLOSE_DELAY_MS = 800;

    // The time (ms of the clock) of the last opening, or of the last close of an award pop-up by a
    // touch; shared by every manager.
    static inline double lastTime = 0;
    // Runs or stops the overlay layer's animations; empty until the overlay exists.
    static inline std::function<void(bool isPlay)> s_overlayPlay;
    // Runs or stops the battle clock; empty until the battle scene is installed.
    static inline std::function<void(bool isPlay)> s_battlePlay;
    // Moves the root's waiting list on (Game::openNext of the root of the moment); the root fills
    // it (Game::fillPopUpQueueSlot, at start-up and when it starts), empty: the list waits.
    static inline std::function<void()> s_openNext;

    ExVerticalCenteredPopUpContentManager();
    ~ExVerticalCenteredPopUpContentManager() override;

    // Touches on the stage are handled at all (an alert with buttons switches it off while shown).
    bool isRandomTouchClose = true;

    std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content(); }
    // close, then openOne; isFront has no effect.
    void addOne(const std::shared_ptr<engine::display::DisplayObject>& _content, bool _isModel = false,
                bool isFront = false);
    // Stops the clocks and shows the content on the pop-up layer (an overlay behind it when modal),
    // centred. IllegalOperationError when a dialog is shown already.
    void openOne(const std::shared_ptr<engine::display::DisplayObject>& _content, bool _isModel = false) override;
    // Lets the clocks run and closes the dialog shown, if any; the waiting list stays.
    void close() override;

    static void resetForTests();

protected:
    // Centres the content's bounds, also for content turned about a pivot (the alert grows from its
    // centre), so that a later layout keeps it where its own layout put it.
    void layout() override;
    void nativeStage_keyDownHandler(platform::NativeEvent& event) override;
    void stage_touchHandler(engine::events::TouchEvent* event) override;

private:
    // The dialog shown when the last touch began.
    std::weak_ptr<engine::display::DisplayObject> mTouchBeganOn;
    static void setPlay(bool isPlay);
    static void openNextOfGame();
};

}  // namespace com::pelvan::display
