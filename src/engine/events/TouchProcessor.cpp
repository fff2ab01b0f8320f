#include "engine/events/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchMarker.h"
#include "engine/events/TouchPhase.h"
#include "platform/Host.h"

namespace engine::events {

TouchList TouchProcessor::sUpdatedTouches;
std::vector<TouchProcessor::HoveringTouchData> TouchProcessor::sHoveringTouchData;
platform::geom::Point TouchProcessor::sHelperPoint;

namespace {

constexpr std::uint32_t KEY_CTRL = 17;
constexpr std::uint32_t KEY_COMMAND = 15;
constexpr std::uint32_t KEY_SHIFT = 16;

// Lends a pass one of the class-wide scratch lists (keeping its capacity across frames) and takes
// it back, emptied, at the end. A pass that a listener starts inside another one finds the shared
// list lent out and works on one of its own, so neither pulls the other's elements away.
template <class List>
class ScratchLease {
public:
    explicit ScratchLease(List& shared) : mShared(shared) {
        mList.swap(mShared);
        mList.clear();
    }
    ~ScratchLease() {
        mList.clear();
        if (mList.capacity() >= mShared.capacity()) mList.swap(mShared);
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;

    List& list() noexcept { return mList; }

private:
    List& mShared;
    List mList;
};

}  // namespace

TouchProcessor::TouchProcessor(display::Stage* stage, platform::Host* application)
    : mStage(stage),
      mRoot(stage),
      mApplication(application),
      mCurrentTouches(std::make_shared<platform::Boxed<TouchList>>(TouchList{})) {
    mStage->addEventListener(KeyboardEvent::KEY_DOWN, listen(this, &TouchProcessor::onKey));
    mStage->addEventListener(KeyboardEvent::KEY_UP, listen(this, &TouchProcessor::onKey));
    mListening = true;
    monitorInterruptions(true);
}

TouchProcessor::~TouchProcessor() {
    // Listeners bound to this processor must not outlive it.
    if (mListening) {
        monitorInterruptions(false);
        mStage->removeEventListener(KeyboardEvent::KEY_DOWN, listen(this, &TouchProcessor::onKey));
        mStage->removeEventListener(KeyboardEvent::KEY_UP, listen(this, &TouchProcessor::onKey));
    }
}

void TouchProcessor::dispose() {
    monitorInterruptions(false);
    mStage->removeEventListener(KeyboardEvent::KEY_DOWN, listen(this, &TouchProcessor::onKey));
    mStage->removeEventListener(KeyboardEvent::KEY_UP, listen(this, &TouchProcessor::onKey));
    mListening = false;
    if (mTouchMarker) mTouchMarker->dispose();
}

void TouchProcessor::advanceTime(double passedTime) {
    mElapsedTime += passedTime;

    // Taps older than the multi-tap time no longer continue a sequence.
    for (std::size_t i = mLastTaps.size(); i-- > 0;) {
        if (mElapsedTime - mLastTaps[i]->timestamp() > mMultitapTime) mLastTaps.erase(mLastTaps.begin() + i);
    }

    while (!mQueue.empty()) {
        ScratchLease<TouchList> updatedLease(sUpdatedTouches);
        TouchList& updated = updatedLease.list();
        TouchList& current = mCurrentTouches->value;
        for (const auto& touch : current) {
            if (touch->phase() == TouchPhase::BEGAN || touch->phase() == TouchPhase::MOVED) {
                touch->setPhase(TouchPhase::STATIONARY);
            }
        }

        // One update per touch id per pass; a second item for an id waits for the next pass.
        while (!mQueue.empty() && !containsTouchWithID(updated, mQueue.back().touchID)) {
            QueueItem item = std::move(mQueue.back());
            mQueue.pop_back();
            updated.push_back(createOrUpdateTouch(item.touchID, item.phase, item.globalX, item.globalY,
                                                  item.pressure, item.width, item.height));
        }

        processTouches(updated, mShiftDown, mCtrlDown);

        TouchList& after = mCurrentTouches->value;
        for (std::size_t i = after.size(); i-- > 0;) {
            if (after[i]->phase() == TouchPhase::ENDED) after.erase(after.begin() + i);
        }
    }
}

void TouchProcessor::processTouches(const TouchList& touches, bool shiftDown, bool ctrlDown) {
    // Listeners run below; the objects and chains this pass visits stay in its own lists whatever
    // they do (a listener may even start a nested pass, as an interruption does).
    ScratchLease<std::vector<HoveringTouchData>> hoveringLease(sHoveringTouchData);
    std::vector<HoveringTouchData>& hovering = hoveringLease.list();

    // One event serves the whole pass; its touches are the current ones, not a copy.
    TouchEvent touchEvent(TouchEvent::TOUCH, mCurrentTouches, shiftDown, ctrlDown, true);

    for (const auto& touch : touches) {
        const std::string& phase = touch->phase();
        if (phase == TouchPhase::HOVER && touch->target()) {
            hovering.push_back({touch, touch->target(), touch->bubbleChain()});
        }
        if (phase == TouchPhase::HOVER || phase == TouchPhase::BEGAN) {
            sHelperPoint.setTo(touch->globalX(), touch->globalY());
            touch->setTarget(mRoot ? mRoot->hitTest(sHelperPoint, true) : nullptr);
        }
    }

    // The objects a hovering pointer left hear it first, along their old chains.
    for (const auto& hover : hovering) {
        if (hover.touch->target() != hover.target) touchEvent.dispatch(hover.bubbleChain);
    }

    for (const auto& touch : touches) touch->dispatchEvent(&touchEvent);
}  // the lease empties the hovering list: it holds no object beyond the pass

void TouchProcessor::enqueue(int touchID, std::string_view phase, double globalX, double globalY, double pressure,
                             double width, double height) {
    mQueue.push_front({touchID, std::string(phase), globalX, globalY, pressure, width, height});

    // Control held: the mouse also moves the simulated second touch.
    if (mCtrlDown && simulateMultitouch() && touchID == 0) {
        mTouchMarker->moveMarker(globalX, globalY, mShiftDown);
        mQueue.push_front({1, std::string(phase), mTouchMarker->mockX(), mTouchMarker->mockY(), 1.0, 1.0, 1.0});
    }
}

void TouchProcessor::enqueueMouseLeftStage() {
    auto mouse = getCurrentTouch(0);
    if (!mouse || mouse->phase() != TouchPhase::HOVER) return;

    const double x = mouse->globalX();
    const double y = mouse->globalY();
    const double w = mStage->stageWidth();
    const double h = mStage->stageHeight();
    const double d = std::min({x, w - x, y, h - y});

    // One point outside the nearest edge (the edge itself still counts as inside the stage); ties
    // go to the left, right, top and bottom edge in that order.
    double exitX, exitY;
    if (d == x) {
        exitX = -1;
        exitY = y;
    } else if (d == w - x) {
        exitX = w + 1;
        exitY = y;
    } else if (d == y) {
        exitX = x;
        exitY = -1;
    } else {
        exitX = x;
        exitY = h + 1;
    }
    enqueue(0, TouchPhase::HOVER, exitX, exitY);
}

std::shared_ptr<Touch> TouchProcessor::createOrUpdateTouch(int touchID, std::string_view phase, double globalX,
                                                           double globalY, double pressure, double width,
                                                           double height) {
    auto touch = getCurrentTouch(touchID);
    if (!touch) {
        touch = std::make_shared<Touch>(touchID);
        addCurrentTouch(touch);
    }
    touch->setGlobalX(globalX);
    touch->setGlobalY(globalY);
    touch->setPhase(phase);
    touch->setTimestamp(mElapsedTime);
    touch->setPressure(pressure);
    touch->setWidth(width);
    touch->setHeight(height);
    if (phase == TouchPhase::BEGAN) updateTapCount(*touch);
    return touch;
}

void TouchProcessor::updateTapCount(Touch& touch) {
    const double maxSqDist = mMultitapDistance * mMultitapDistance;
    auto nearbyTap = mLastTaps.end();
    for (auto it = mLastTaps.begin(); it != mLastTaps.end(); ++it) {
        const double dx = (*it)->globalX() - touch.globalX();
        const double dy = (*it)->globalY() - touch.globalY();
        if (dx * dx + dy * dy <= maxSqDist) {
            nearbyTap = it;
            break;
        }
    }
    if (nearbyTap != mLastTaps.end()) {
        touch.setTapCount((*nearbyTap)->tapCount() + 1);
        mLastTaps.erase(nearbyTap);
    } else {
        touch.setTapCount(1);
    }
    mLastTaps.push_back(touch.clone());
}

void TouchProcessor::addCurrentTouch(std::shared_ptr<Touch> touch) {
    TouchList& current = mCurrentTouches->value;
    for (std::size_t i = current.size(); i-- > 0;) {
        if (current[i]->id() == touch->id()) current.erase(current.begin() + i);
    }
    current.push_back(std::move(touch));
}

std::shared_ptr<Touch> TouchProcessor::getCurrentTouch(int touchID) const {
    for (const auto& touch : mCurrentTouches->value) {
        if (touch->id() == touchID) return touch;
    }
    return nullptr;
}

bool TouchProcessor::containsTouchWithID(const TouchList& touches, int touchID) const {
    return std::any_of(touches.begin(), touches.end(), [touchID](const auto& t) { return t->id() == touchID; });
}

void TouchProcessor::setSimulateMultitouch(bool value) {
    if (value == simulateMultitouch()) return;
    if (value) {
        mTouchMarker = std::make_shared<TouchMarker>();
        mTouchMarker->setVisible(false);
        mStage->addChild(mTouchMarker);
    } else {
        mTouchMarker->removeFromParent(true);
        mTouchMarker = nullptr;
    }
}

void TouchProcessor::onKey(KeyboardEvent* event) {
    const std::uint32_t keyCode = event->keyCode();
    const bool keyDown = event->type() == KeyboardEvent::KEY_DOWN;
    if (keyCode == KEY_CTRL || keyCode == KEY_COMMAND) {
        const bool wasCtrlDown = mCtrlDown;
        mCtrlDown = keyDown;
        if (simulateMultitouch() && wasCtrlDown != mCtrlDown) {
            mTouchMarker->setVisible(mCtrlDown);
            mTouchMarker->moveCenter(mStage->stageWidth() / 2.0, mStage->stageHeight() / 2.0);

            auto mouseTouch = getCurrentTouch(0);
            auto mockedTouch = getCurrentTouch(1);
            if (mouseTouch) mTouchMarker->moveMarker(mouseTouch->globalX(), mouseTouch->globalY());

            if (wasCtrlDown && mockedTouch && mockedTouch->phase() != TouchPhase::ENDED) {
                // Released while the simulated touch is down: it ends where it is.
                mQueue.push_front({1, std::string(TouchPhase::ENDED), mockedTouch->globalX(), mockedTouch->globalY(),
                                   1.0, 1.0, 1.0});
            } else if (mCtrlDown && mouseTouch) {
                // Pressed: the simulated touch appears at the mirrored point, in the mouse's state.
                const bool hovering =
                    mouseTouch->phase() == TouchPhase::HOVER || mouseTouch->phase() == TouchPhase::ENDED;
                mQueue.push_front({1, std::string(hovering ? TouchPhase::HOVER : TouchPhase::BEGAN),
                                   mTouchMarker->mockX(), mTouchMarker->mockY(), 1.0, 1.0, 1.0});
            }
        }
    } else if (keyCode == KEY_SHIFT) {
        mShiftDown = keyDown;
    }
}

void TouchProcessor::monitorInterruptions(bool enable) {
    if (!mApplication) return;  // no application object: no interruption handling
    if (enable) {
        if (mApplicationListener) return;
        mApplicationListener = mApplication->addEventListener([this](platform::NativeEvent& event) {
            if (event.type == platform::NativeEvent::Type::Deactivate) onInterruption();
        });
    } else if (mApplicationListener) {
        mApplication->removeEventListener(mApplicationListener);
        mApplicationListener = 0;
    }
}

void TouchProcessor::onInterruption() {
    TouchList& current = mCurrentTouches->value;
    if (!current.empty()) {
        for (const auto& touch : current) {
            const std::string& phase = touch->phase();
            if (phase == TouchPhase::BEGAN || phase == TouchPhase::MOVED || phase == TouchPhase::STATIONARY) {
                touch->setPhase(TouchPhase::ENDED);
            }
        }
        // Over a copy: listeners may queue input meanwhile, and the list is emptied below.
        const TouchList touches = current;
        processTouches(touches, mShiftDown, mCtrlDown);
    }
    mCurrentTouches->value.clear();
    mQueue.clear();
}

}  // namespace engine::events
