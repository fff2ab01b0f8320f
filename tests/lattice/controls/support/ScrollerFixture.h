#pragma once
// Scroller tests: a scroll container on a 400 x 300 stage of a recording engine (one stage point
// per native pixel), a coloured content quad, mouse input through the native stage and frames on
// the manual clock; a fixed-size scroll bar that records what the scroller feeds it.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/controls/IScrollBar.h"
#include "lattice/controls/ScrollContainer.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/system/DeviceCapabilities.h"
#include "platform/NativeEvent.h"

namespace scrolltest {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A scroll bar of a fixed size (10 across) that keeps the values it is given.
class FakeScrollBar : public lattice::core::LatticeControl, public lattice::controls::IScrollBar {
public:
    explicit FakeScrollBar(bool horizontal) : mHorizontal(horizontal) {}
    double minimum() const noexcept override { return mMinimum; }
    void setMinimum(double value) override { mMinimum = value; }
    double maximum() const noexcept override { return mMaximum; }
    void setMaximum(double value) override { mMaximum = value; }
    double value() const noexcept override { return mValue; }
    void setValue(double value) override {
        if (mValue == value) return;
        mValue = value;
        dispatchEventWith(engine::events::Event::CHANGE);
    }
    double step() const noexcept override { return mStep; }
    void setStep(double value) override { mStep = value; }
    double page() const noexcept override { return mPage; }
    void setPage(double value) override { mPage = value; }

protected:
    void draw() override { setSizeInternal(mHorizontal ? 50 : 10, mHorizontal ? 10 : 50, false); }

private:
    bool mHorizontal;
    double mMinimum = 0, mMaximum = 0, mValue = 0, mStep = 0, mPage = 0;
};

// A scroll container that lets tests reach the scroller's inner state.
class TestContainer : public lattice::controls::ScrollContainer {
public:
    using ScrollContainer::calculateThrowDistance;
    using ScrollContainer::calculateDynamicThrowDuration;
    using ScrollContainer::throwTo;
    using ScrollContainer::throwHorizontally;
    using ScrollContainer::throwVertically;
    using ScrollContainer::_horizontalScrollBarHideTween;
    using ScrollContainer::_verticalScrollBarHideTween;
    using ScrollContainer::_touchBlocker;
    using ScrollContainer::_isDraggingHorizontally;
    using ScrollContainer::_isDraggingVertically;
    using ScrollContainer::_touchPointID;
    using ScrollContainer::_horizontalAutoScrollTween;
    using ScrollContainer::_verticalAutoScrollTween;
    using ScrollContainer::_leftViewPortOffset;
    using ScrollContainer::_rightViewPortOffset;
    using ScrollContainer::_topViewPortOffset;
    using ScrollContainer::_bottomViewPortOffset;
    using ScrollContainer::_hasHorizontalScrollBar;
    using ScrollContainer::_hasVerticalScrollBar;
    using ScrollContainer::pendingScrollDuration;
    using ScrollContainer::viewPortControl;
    using ScrollContainer::horizontalScrollBarControl;
    using ScrollContainer::verticalScrollBarControl;
    int draws = 0;

protected:
    void draw() override {
        ++draws;
        ScrollContainer::draw();
    }
};

struct ScrollerFixture {
    zavtest::RecordingEngine rec;
    std::shared_ptr<TestContainer> scroller = std::make_shared<TestContainer>();
    std::vector<std::string> events;
    engine::events::Listener record = engine::events::listen([this](engine::events::Event* e) {
        events.push_back(std::string(e->type()));
    });

    ScrollerFixture() {
        rec.engine->start();
        rec.engine->makeCurrent();
        for (auto type : {engine::events::Event::SCROLL, lattice::events::LatticeEventType::SCROLL_START,
                          lattice::events::LatticeEventType::SCROLL_COMPLETE,
                          lattice::events::LatticeEventType::BEGIN_INTERACTION,
                          lattice::events::LatticeEventType::END_INTERACTION})
            scroller->addEventListener(type, record);
    }
    ~ScrollerFixture() {
        lattice::core::ExclusiveTouch::resetForTests();
        lattice::system::DeviceCapabilities::resetForTests();
    }

    // A quad of the content, placed at (x, y).
    std::shared_ptr<engine::display::Quad> content(double width, double height, double x = 0, double y = 0,
                                                   std::uint32_t color = 0xffffff) {
        auto quad = std::make_shared<engine::display::Quad>(width, height, color);
        quad->setX(x);
        quad->setY(y);
        scroller->addChild(quad);
        return quad;
    }
    // The scroller on the stage at (x, y), sized and validated.
    void show(double width, double height, double x = 0, double y = 0) {
        scroller->setX(x);
        scroller->setY(y);
        if (!std::isnan(width)) scroller->setWidth(width);
        if (!std::isnan(height)) scroller->setHeight(height);
        rec.stage->addChild(scroller);
        frame();
        events.clear();
    }
    // One frame of ms milliseconds: the clock moves, then touches, enter-frame, juggler.
    void frame(double ms = 16) {
        rec.host.manualClock().advance(ms);
        rec.engine->advanceTime(ms / 1000);
    }
    void frames(int count, double ms = 16) {
        for (int i = 0; i < count; ++i) frame(ms);
    }
    void mouse(platform::NativeEvent::Type type, double x, double y) {
        rec.host.push(platform::NativeEvent::mouse(type, x, y));
    }
    void press(double x, double y) { mouse(platform::NativeEvent::Type::MouseDown, x, y); }
    void move(double x, double y) { mouse(platform::NativeEvent::Type::MouseMove, x, y); }
    void release(double x, double y) { mouse(platform::NativeEvent::Type::MouseUp, x, y); }
    // Presses at (x, y), moves by (dx, dy) in `steps` frames, keeps still for `holdFrames` frames.
    void drag(double x, double y, double dx, double dy, int steps = 10, int holdFrames = 0) {
        press(x, y);
        frame();
        for (int i = 1; i <= steps; ++i) {
            move(x + dx * i / steps, y + dy * i / steps);
            frame();
        }
        frames(holdFrames);
    }
    // Lets the juggler run until nothing scrolls any more (at most ten seconds).
    void settle() {
        for (int i = 0; i < 600 && (scroller->isScrolling() || scroller->_horizontalAutoScrollTween ||
                                    scroller->_verticalAutoScrollTween);
             ++i)
            frame();
        frame();
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    // The events since the last take, without "scroll" (sent by every pass that moved something).
    std::vector<std::string> lifecycle() {
        std::vector<std::string> out;
        for (auto& e : take())
            if (e != "scroll") out.push_back(e);
        return out;
    }
};

}  // namespace scrolltest
