// The hand cursor of display objects: while a touch (hover included) is on an object that uses it,
// the native stage's cursor is "button"; when the touch ends or leaves, "auto".
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/support/RecordingEngine.h"
#include "platform/NativeEvent.h"
#include "platform/ui/Mouse.h"

namespace {

using platform::NativeEvent;
using Type = platform::NativeEvent::Type;

struct HandCursor : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<engine::display::Quad> quad = std::make_shared<engine::display::Quad>(100, 100);
    HandCursor() {
        platform::ui::Mouse::resetForTests();   // one pointer per process: start from the arrow
        rec.engine->start();
        rec.stage->addChild(quad);
    }
    const std::string& mouse(Type type, double x, double y) {
        rec.host.push(NativeEvent::mouse(type, x, y));
        rec.engine->advanceTime(0.016);
        return rec.host.cursor();
    }
};

TEST_F(HandCursor, ShowsTheHandWhileThePointerHoversOrPressesOnTheObject) {
    quad->setUseHandCursor(true);
    EXPECT_EQ(rec.host.cursor(), "auto");
    EXPECT_EQ(mouse(Type::MouseMove, 50, 50), "button");   // hover
    EXPECT_EQ(mouse(Type::MouseMove, 300, 200), "auto");   // left it
    EXPECT_EQ(mouse(Type::MouseDown, 50, 50), "button");
    EXPECT_EQ(mouse(Type::MouseMove, 300, 200), "button");   // still pressed on it
    EXPECT_EQ(mouse(Type::MouseUp, 300, 200), "auto");     // ended
}

TEST_F(HandCursor, TurningItOffRemovesTheListenerAndTheSameValueChangesNothing) {
    quad->setUseHandCursor(true);
    quad->setUseHandCursor(true);
    EXPECT_TRUE(quad->hasEventListener(engine::events::TouchEvent::TOUCH));
    quad->setUseHandCursor(false);
    EXPECT_FALSE(quad->hasEventListener(engine::events::TouchEvent::TOUCH));
    EXPECT_FALSE(quad->useHandCursor());
    EXPECT_EQ(mouse(Type::MouseMove, 50, 50), "auto");
    quad->setUseHandCursor(false);
    EXPECT_EQ(mouse(Type::MouseDown, 50, 50), "auto");
}

}  // namespace
