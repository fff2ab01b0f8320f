#pragma once
// Turns raw touch and mouse input into touch events on display objects. Native input forwarding
// queues every touch and mouse event with enqueue (stage coordinates in points; the mouse is touch
// id 0); the frame step calls advanceTime once per frame, which works the queue off in passes: at
// most one update per touch id per pass, one TouchEvent per pass along the bubble chains of the
// touches that changed. Nothing is dispatched while input arrives.
//
// The processor keeps one Touch per active id, hit-tests new and hovering touches on its root,
// counts repeated taps, tells the object a hovering pointer leaves, ends every touch when the
// application is sent to the background, and simulates a second touch with the mouse while the
// control key is held (simulateMultitouch, drawn by a TouchMarker).

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"

namespace engine::display {
class DisplayObject;
class Stage;
}
namespace platform { class Host; }

namespace engine::events {

class KeyboardEvent;
class TouchMarker;

class TouchProcessor {
public:
    // Serves the stage (its hit test finds the targets; its key events drive the simulated touch).
    // With an application host, a "deactivate" from it ends every touch (see onInterruption);
    // without one there is no interruption handling.
    explicit TouchProcessor(display::Stage* stage, platform::Host* application = nullptr);
    virtual ~TouchProcessor();

    TouchProcessor(const TouchProcessor&) = delete;
    TouchProcessor& operator=(const TouchProcessor&) = delete;

    // Stops listening to the stage's keys and the application, disposes the marker (it stays where
    // it is in the tree).
    virtual void dispose();
    // Moves the input clock on and works off everything queued since the last call.
    virtual void advanceTime(double passedTime);
    // Queues one input. With control held and simulateMultitouch on, a mouse item also moves the
    // marker and queues touch 1 at the mirrored point.
    virtual void enqueue(int touchID, std::string_view phase, double globalX, double globalY, double pressure = 1.0,
                         double width = 1.0, double height = 1.0);
    // The mouse left the native stage: a hovering mouse is queued one point outside the nearest edge,
    // so the object under it hears that the pointer left.
    virtual void enqueueMouseLeftStage();

    bool simulateMultitouch() const noexcept { return mTouchMarker != nullptr; }
    virtual void setSimulateMultitouch(bool value);
    double multitapTime() const noexcept { return mMultitapTime; }
    virtual void setMultitapTime(double value) { mMultitapTime = value; }
    double multitapDistance() const noexcept { return mMultitapDistance; }
    virtual void setMultitapDistance(double value) { mMultitapDistance = value; }
    display::DisplayObject* root() const noexcept { return mRoot; }
    virtual void setRoot(display::DisplayObject* value) { mRoot = value; }
    display::Stage* stage() const noexcept { return mStage; }
    int numCurrentTouches() const noexcept { return static_cast<int>(mCurrentTouches->value.size()); }
    // The first current touch with that id, or null.
    virtual std::shared_ptr<Touch> getCurrentTouch(int touchID) const;
    TouchMarker* touchMarker() const noexcept { return mTouchMarker.get(); }

    // The application was sent to the background: touches that are down end at once (listeners
    // hear it in one event), then every touch and all queued input are dropped.
    virtual void onInterruption();

protected:
    virtual void processTouches(const TouchList& touches, bool shiftDown, bool ctrlDown);
    virtual std::shared_ptr<Touch> createOrUpdateTouch(int touchID, std::string_view phase, double globalX,
                                                      double globalY, double pressure = 1.0, double width = 1.0,
                                                      double height = 1.0);
    virtual void updateTapCount(Touch& touch);
    virtual void addCurrentTouch(std::shared_ptr<Touch> touch);
    virtual bool containsTouchWithID(const TouchList& touches, int touchID) const;
    virtual void onKey(KeyboardEvent* event);
    virtual void monitorInterruptions(bool enable);

private:
    struct QueueItem {
        int touchID;
        std::string phase;
        double globalX, globalY, pressure, width, height;
    };
    // A hovering touch and what it pointed at before this pass's hit test.
    struct HoveringTouchData {
        std::shared_ptr<Touch> touch;
        display::DisplayObject* target;
        Touch::BubbleChain bubbleChain;
    };

    display::Stage* mStage;
    display::DisplayObject* mRoot;
    platform::Host* mApplication;
    std::uint64_t mApplicationListener = 0;
    bool mListening = false;
    double mElapsedTime = 0.0;
    std::shared_ptr<TouchMarker> mTouchMarker;
    TouchList mLastTaps;
    bool mShiftDown = false;
    bool mCtrlDown = false;
    double mMultitapTime = 0.3;
    double mMultitapDistance = 25.0;
    std::deque<QueueItem> mQueue;  // newest first
    TouchEvent::SharedTouchList mCurrentTouches;

    // Class-wide scratch, reused by every pass.
    static TouchList sUpdatedTouches;
    static std::vector<HoveringTouchData> sHoveringTouchData;
    static platform::geom::Point sHelperPoint;
};

}  // namespace engine::events
