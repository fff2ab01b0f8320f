#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchMarker.h"
#include "engine/events/TouchPhase.h"
#include "engine/events/TouchProcessor.h"
#include "platform/Host.h"
#include "platform/utils/ManualClock.h"

using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Stage;
using engine::events::KeyboardEvent;
using engine::events::listen;
using engine::events::Listener;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using engine::events::TouchProcessor;

namespace {

// An application host without a GPU: only its event queue is used.
class FakeApplication : public platform::Host {
public:
    FakeApplication() : platform::Host(320, 480) {}
    void makeCurrent() override {}
    unsigned defaultFramebuffer() const override { return 0; }
    int backBufferWidth() const override { return 1; }
    int backBufferHeight() const override { return 1; }
    void setBackBufferSize(int, int) override {}
    void present() override {}
    void* getProcAddress(const char*) const override { return nullptr; }
    bool isGLES() const override { return true; }
    std::string driverInfo() const override { return "fake"; }
    std::shared_ptr<platform::display::BitmapData> readBackBuffer() override { return nullptr; }
    platform::utils::Clock& clock() override { return mClock; }
    void waitNextFrame(double frameMs) override { mClock.advance(frameMs); }
    void deactivate() {
        queueEvent(platform::NativeEvent::simple(platform::NativeEvent::Type::Deactivate));
        dispatchEvents();
    }

private:
    platform::utils::ManualClock mClock;
};

// A 320 x 480 stage with two quads side by side, and a log of the touch events each object hears:
// "name:id:phase" per touch on it, one line per event received.
class TouchProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        left->setName("left");
        right->setName("right");
        right->setX(200);
        stage->addChild(left);
        stage->addChild(right);
        for (DisplayObject* object : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(left.get()),
                                      static_cast<DisplayObject*>(right.get())}) {
            std::string name = object == stage.get() ? "stage" : object->name();
            Listener l = listen([this, object, name](TouchEvent* e) {
                std::string line = name;
                for (const auto& t : e->getTouches(object)) line += " " + std::to_string(t->id()) + ":" + t->phase();
                log.push_back(line);
                ++events[e];
            });
            object->addEventListener(TouchEvent::TOUCH, l);
        }
    }
    void TearDown() override { processor.reset(); }

    void key(std::string_view type, std::uint32_t code) {
        KeyboardEvent e(type, 0, code);
        stage->dispatchEvent(&e);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480);
    std::shared_ptr<Quad> left = std::make_shared<Quad>(100, 100);
    std::shared_ptr<Quad> right = std::make_shared<Quad>(100, 100);
    FakeApplication application;
    std::unique_ptr<TouchProcessor> processor = std::make_unique<TouchProcessor>(stage.get(), &application);
    std::vector<std::string> log;
    std::map<TouchEvent*, int> events;
};

}  // namespace

// A "moved" and an "ended" queued in one frame are two passes: listeners see the move, then the end.
TEST_F(TouchProcessorTest, MovedAndEndedInOneFrameAreTwoPasses) {
    processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor->advanceTime(0.1);
    log.clear();
    processor->enqueue(1, TouchPhase::MOVED, 20, 20);
    processor->enqueue(1, TouchPhase::ENDED, 20, 20);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"left 1:moved", "stage 1:moved", "left 1:ended", "stage 1:ended"}));
    EXPECT_EQ(processor->numCurrentTouches(), 0);
}

TEST_F(TouchProcessorTest, DifferentIdsInOneFrameAreOnePass) {
    processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor->enqueue(2, TouchPhase::BEGAN, 210, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"left 1:began", "stage 1:began 2:began", "right 2:began"}));
    ASSERT_EQ(events.size(), 1u);  // one event, the stage received it once

    // No input: nothing is dispatched and nothing changes.
    log.clear();
    processor->advanceTime(0.1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(processor->getCurrentTouch(1)->phase(), "began");

    // Input for one finger: the other is stationary.
    processor->enqueue(2, TouchPhase::MOVED, 220, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(processor->getCurrentTouch(1)->phase(), "stationary");
    EXPECT_EQ(log, (std::vector<std::string>{"right 2:moved", "stage 1:stationary 2:moved"}));
}

// Tap counting at the distance and time limits (multitapTime 0.5, frames of 0.25 s).
TEST_F(TouchProcessorTest, TapCountAtTheLimits) {
    struct Case {
        double waitFrames;  // of 0.25 s between the first tap's start and the second's
        double dx, dy;
        int tapCount;
    } cases[] = {
        {2, 15, 20, 2},   // 0.5 s, exactly 25 points
        {3, 15, 20, 1},   // 0.75 s
        {2, 26, 0, 1},    // 26 points
        {1, 0, 0, 2},
    };
    for (const auto& c : cases) {
        TouchProcessor p(stage.get());
        p.setMultitapTime(0.5);
        p.enqueue(1, TouchPhase::BEGAN, 50, 50);
        p.advanceTime(0.25);
        EXPECT_EQ(p.getCurrentTouch(1)->tapCount(), 1);
        p.enqueue(1, TouchPhase::ENDED, 50, 50);
        for (int i = 0; i < c.waitFrames - 1; ++i) p.advanceTime(0.25);
        p.enqueue(1, TouchPhase::BEGAN, 50 + c.dx, 50 + c.dy);
        p.advanceTime(0.25);
        EXPECT_EQ(p.getCurrentTouch(1)->tapCount(), c.tapCount) << c.waitFrames << " " << c.dx;
        if (c.tapCount == 2) {
            p.enqueue(1, TouchPhase::ENDED, 50 + c.dx, 50 + c.dy);
            p.advanceTime(0.25);
            p.enqueue(1, TouchPhase::BEGAN, 50 + c.dx, 50 + c.dy);
            p.advanceTime(0.25);
            EXPECT_EQ(p.getCurrentTouch(1)->tapCount(), 3);
        }
    }
}

TEST_F(TouchProcessorTest, DragOffKeepsTheTarget) {
    processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor->enqueue(1, TouchPhase::MOVED, 250, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(processor->getCurrentTouch(1)->target(), left.get());
    EXPECT_EQ(log.back(), "stage 1:moved");
    EXPECT_EQ(log[log.size() - 2], "left 1:moved");

    // A touch whose first item is "moved" is never hit-tested.
    log.clear();
    processor->enqueue(2, TouchPhase::MOVED, 210, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(processor->getCurrentTouch(2)->target(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchProcessorTest, HoverLeaveAndMouseLeavingTheStage) {
    processor->enqueue(0, TouchPhase::HOVER, 5, 50);
    processor->advanceTime(0.1);
    log.clear();
    processor->enqueueMouseLeftStage();
    processor->advanceTime(0.1);
    // The objects under the mouse hear the hover-leave along the old chain (the touch no longer
    // touches them).
    EXPECT_EQ(log, (std::vector<std::string>{"left", "stage"}));
    EXPECT_EQ(processor->getCurrentTouch(0)->globalX(), -1.0);
    EXPECT_EQ(processor->getCurrentTouch(0)->target(), nullptr);

    struct Case {
        int w, h;
        double x, y, exitX, exitY;
    } cases[] = {
        {320, 480, 5, 100, -1, 100},
        {320, 480, 160, 479, 160, 481},
        {320, 480, 318, 240, 321, 240},
        {320, 480, 160, 2, 160, -1},
        {300, 300, 150, 150, -1, 150},  // the exact centre of a square stage: left wins
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<Stage>(c.w, c.h);
        TouchProcessor p(s.get());
        p.enqueue(0, TouchPhase::HOVER, c.x, c.y);
        p.advanceTime(0.1);
        p.enqueueMouseLeftStage();
        p.advanceTime(0.1);
        EXPECT_EQ(p.getCurrentTouch(0)->globalX(), c.exitX) << c.x << "," << c.y;
        EXPECT_EQ(p.getCurrentTouch(0)->globalY(), c.exitY) << c.x << "," << c.y;
    }

    // With the button down the mouse is not hovering: nothing is queued.
    TouchProcessor p(stage.get());
    p.enqueue(0, TouchPhase::BEGAN, 5, 100);
    p.advanceTime(0.1);
    p.enqueueMouseLeftStage();
    p.advanceTime(0.1);
    EXPECT_EQ(p.getCurrentTouch(0)->globalX(), 5.0);
    EXPECT_EQ(p.getCurrentTouch(0)->phase(), "began");
}

TEST_F(TouchProcessorTest, HoverThenPressGivesNoHoverLeave) {
    processor->enqueue(0, TouchPhase::HOVER, 10, 10);
    processor->advanceTime(0.1);
    log.clear();
    processor->enqueue(0, TouchPhase::BEGAN, 210, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"right 0:began", "stage 0:began"}));
}

// An interruption ends both fingers in one event and drops what was queued.
TEST_F(TouchProcessorTest, InterruptionEndsAllFingersInOneEvent) {
    processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor->enqueue(2, TouchPhase::BEGAN, 210, 10);
    processor->advanceTime(0.1);
    log.clear();
    events.clear();
    processor->enqueue(1, TouchPhase::MOVED, 30, 30);
    application.deactivate();
    EXPECT_EQ(log, (std::vector<std::string>{"left 1:ended", "stage 1:ended 2:ended", "right 2:ended"}));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(processor->numCurrentTouches(), 0);
    log.clear();
    processor->advanceTime(0.1);
    EXPECT_TRUE(log.empty());

    // After dispose the application is no longer followed.
    processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
    processor->advanceTime(0.1);
    processor->dispose();
    application.deactivate();
    EXPECT_EQ(processor->numCurrentTouches(), 1);
}

TEST_F(TouchProcessorTest, SimulatedSecondTouchSitsAtTheMirroredPoint) {
    processor->setSimulateMultitouch(true);
    ASSERT_TRUE(processor->touchMarker());
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1).get(), processor->touchMarker());
    EXPECT_FALSE(processor->touchMarker()->visible());

    processor->enqueue(0, TouchPhase::HOVER, 100, 200);
    processor->advanceTime(0.1);
    key(KeyboardEvent::KEY_DOWN, 17);  // control: touch 1 hovers at the mirrored point
    EXPECT_TRUE(processor->touchMarker()->visible());
    processor->advanceTime(0.1);
    auto mock = processor->getCurrentTouch(1);
    ASSERT_TRUE(mock);
    EXPECT_EQ(mock->phase(), "hover");
    EXPECT_EQ(mock->globalX(), 220.0);
    EXPECT_EQ(mock->globalY(), 280.0);

    // Pressing and dragging the mouse moves both touches in opposite directions.
    processor->enqueue(0, TouchPhase::BEGAN, 110, 210);
    processor->advanceTime(0.1);
    EXPECT_EQ(mock->phase(), "began");
    EXPECT_EQ(mock->globalX(), 210.0);
    EXPECT_EQ(mock->globalY(), 270.0);

    // With shift the centre moves along: both touches move in parallel.
    key(KeyboardEvent::KEY_DOWN, 16);
    processor->enqueue(0, TouchPhase::MOVED, 120, 220);
    processor->advanceTime(0.1);
    EXPECT_EQ(mock->globalX(), 220.0);
    EXPECT_EQ(mock->globalY(), 280.0);
    key(KeyboardEvent::KEY_UP, 16);

    // Releasing control while touch 1 is down ends it where it is.
    key(KeyboardEvent::KEY_UP, 17);
    processor->advanceTime(0.1);
    EXPECT_EQ(mock->phase(), "ended");
    EXPECT_EQ(mock->globalX(), 220.0);
    EXPECT_EQ(processor->getCurrentTouch(1), nullptr);
    EXPECT_FALSE(processor->touchMarker()->visible());

    processor->setSimulateMultitouch(true);  // no change
    processor->setSimulateMultitouch(false);
    EXPECT_EQ(processor->touchMarker(), nullptr);
    EXPECT_EQ(stage->numChildren(), 2);
}

// A touch listener that makes the processor run a nested pass (here: the application goes to the
// background while the listener runs) must not pull the current pass's scratch lists and bubble
// chains out from under it.
TEST_F(TouchProcessorTest, NestedPassFromAListenerLeavesTheOuterPassIntact) {
    bool armed = false;
    bool interrupted = false;
    left->addEventListener(TouchEvent::TOUCH, listen([&] {
        if (!armed || interrupted) return;
        interrupted = true;
        application.deactivate();
    }));
    processor->enqueue(0, TouchPhase::HOVER, 5, 50);
    processor->advanceTime(0.1);
    log.clear();
    armed = true;

    // The mouse moves from left to right: left's old chain hears the hover-leave first, and left's
    // listener interrupts in the middle of that chain. The nested pass tells right and the stage;
    // then the outer pass goes on along the old chain (the stage) and the new one.
    processor->enqueue(0, TouchPhase::HOVER, 210, 10);
    processor->advanceTime(0.1);
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(log, (std::vector<std::string>{"left", "right 0:hover", "stage 0:hover", "stage", "right"}));
    EXPECT_EQ(processor->numCurrentTouches(), 0);

    // The processor works normally afterwards.
    log.clear();
    processor->enqueue(1, TouchPhase::BEGAN, 210, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"right 1:began", "stage 1:began"}));
}
