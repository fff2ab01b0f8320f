/*
 * Checks the event classes without any dispatcher: their defaults, stop flags, text form, reuse
 * through the pool, and the values that subclasses keep in the generic data field. Frame time, key
 * code and size are all carried as data, so reset() can replace them, and the tests use it to feed
 * the typed getters missing or unusual data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "platform/Boxed.h"
#include "platform/geom/Point.h"

using namespace engine::events;
using platform::Value;

namespace {

// Some event class of the game, to see toString name it.
class PanelEvent : public Event {
public:
    using Event::Event;
};

}  // namespace

TEST(Event, NewEventDefaults) {
    Event e("added");
    EXPECT_EQ(e.type(), "added");
    EXPECT_FALSE(e.bubbles());
    EXPECT_TRUE(e.data().isNull());
    EXPECT_EQ(e.target(), nullptr);
    EXPECT_EQ(e.currentTarget(), nullptr);
    EXPECT_FALSE(e.stopsPropagation());
    EXPECT_FALSE(e.stopsImmediatePropagation());
}

TEST(Event, StopFlags) {
    Event a("x"), b("x");
    a.stopPropagation();
    EXPECT_TRUE(a.stopsPropagation());
    EXPECT_FALSE(a.stopsImmediatePropagation());
    b.stopImmediatePropagation();
    // An immediate stop also sets the ordinary flag, whereas the ordinary stop leaves the
    // immediate one unset.
    EXPECT_TRUE(b.stopsPropagation());
    EXPECT_TRUE(b.stopsImmediatePropagation());
}

TEST(Event, ToStringNamesTheClass) {
    EXPECT_EQ(Event("added").toString(), "[Event type=\"added\" bubbles=false]");
    EXPECT_EQ(Event("x", true).toString(), "[Event type=\"x\" bubbles=true]");
    EXPECT_EQ(EnterFrameEvent("enterFrame", 0.0).toString(), "[EnterFrameEvent type=\"enterFrame\" bubbles=false]");
    // PanelEvent adds no toString() of its own, so the name has to come from the object's actual
    // class.
    EXPECT_EQ(PanelEvent("open").toString(), "[PanelEvent type=\"open\" bubbles=false]");
}

TEST(Event, PoolHandsBackTheSameObjectReset) {
    Event::Pooled e = Event::fromPool("x", false, "payload");
    e->stopImmediatePropagation();
    // The plain pointer is kept to look at the event after its handle is gone; the pool keeps the
    // object alive meanwhile.
    Event* raw = e.get();
    const std::size_t before = Event::poolSize();
    e.reset();   // back to the pool
    EXPECT_EQ(Event::poolSize(), before + 1);
    // In the pool: data and targets cleared, type, bubbles and stop flags kept.
    EXPECT_TRUE(raw->data().isNull());
    EXPECT_EQ(raw->type(), "x");
    EXPECT_TRUE(raw->stopsImmediatePropagation());

    Event::Pooled again = Event::fromPool("y", true);
    // The event returned last is handed out first, so this is the same object even if the pool
    // held others before.
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->type(), "y");
    EXPECT_TRUE(again->bubbles());
    EXPECT_FALSE(again->stopsPropagation());
    EXPECT_FALSE(again->stopsImmediatePropagation());
    // The size was read while the event was out, and it is out again now, so the numbers match.
    EXPECT_EQ(Event::poolSize(), before);
}

TEST(Event, ResetReturnsTheEventMadeAsNew) {
    Event e("a", true, 1);
    e.stopPropagation();
    // Arguments left out fall back to their defaults, so bubbling and data are cleared and not
    // carried over. The returned pointer is the event itself.
    Event* r = e.reset("b");
    EXPECT_EQ(r, &e);
    EXPECT_EQ(e.type(), "b");
    EXPECT_FALSE(e.bubbles());
    EXPECT_TRUE(e.data().isNull());
    EXPECT_FALSE(e.stopsPropagation());
}

TEST(EnterFrameEvent, PassedTimeIsTheNumericData) {
    EnterFrameEvent e(EnterFrameEvent::ENTER_FRAME, 0.016);
    EXPECT_DOUBLE_EQ(e.passedTime(), 0.016);
    EXPECT_DOUBLE_EQ(e.data().asDouble(), 0.016);
    e.reset(Event::ENTER_FRAME, false, 0.033);
    EXPECT_DOUBLE_EQ(e.passedTime(), 0.033);
    // With no data the time reads as 0. The cases below show that a string is not parsed, while an
    // integer counts as a number.
    e.reset(Event::ENTER_FRAME);
    EXPECT_EQ(e.passedTime(), 0.0);
    e.reset(Event::ENTER_FRAME, false, "0.5");   // a string is no number
    EXPECT_EQ(e.passedTime(), 0.0);
    e.reset(Event::ENTER_FRAME, false, 2);
    EXPECT_EQ(e.passedTime(), 2.0);
}

TEST(KeyboardEvent, FieldsAndData) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, 65, 13, 1, /*ctrl*/ true, /*alt*/ false, /*shift*/ true);
    EXPECT_EQ(e.type(), "keyDown");
    EXPECT_FALSE(e.bubbles());
    // The data holds the key code, 13, and not the character code, 65.
    EXPECT_EQ(e.data().toNumber(), 13);
    EXPECT_EQ(e.charCode(), 65u);
    EXPECT_EQ(e.keyCode(), 13u);
    EXPECT_EQ(e.keyLocation(), 1u);
    EXPECT_TRUE(e.ctrlKey());
    EXPECT_FALSE(e.altKey());
    EXPECT_TRUE(e.shiftKey());
    EXPECT_FALSE(e.isDefaultPrevented());
    e.preventDefault();
    EXPECT_TRUE(e.isDefaultPrevented());

    KeyboardEvent plain(KeyboardEvent::KEY_UP);
    EXPECT_EQ(plain.keyCode(), 0u);
    EXPECT_EQ(plain.data().toNumber(), 0);
    EXPECT_FALSE(plain.ctrlKey() || plain.altKey() || plain.shiftKey());
}

TEST(ResizeEvent, SizeIsAPointInTheData) {
    ResizeEvent e(ResizeEvent::RESIZE, 1024, 768);
    EXPECT_EQ(e.width(), 1024);
    EXPECT_EQ(e.height(), 768);
    auto box = e.data().refAs<platform::Boxed<platform::geom::Point>>();
    // Stops here if the data is of another type, as the next check goes through the pointer.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->value, platform::geom::Point(1024, 768));
    EXPECT_FALSE(e.bubbles());
}

TEST(ResizeEvent, SizeConversions) {
    using P = platform::geom::Point;
    struct Case {
        P point;
        int width, height;
    };
    // Fractions are cut towards zero, so -10.9 gives -10, and NaN and both infinities give 0.
    // Larger values wrap modulo 2^32: 4294967301 becomes 5, and 2147483648 becomes the lowest int,
    // written as a subtraction because its positive half does not fit an int.
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {P(10.9, -10.9), 10, -10},
        {P(std::nan(""), inf), 0, 0},
        {P(4294967296.0 + 5, -inf), 5, 0},
        {P(2147483648.0, 0), -2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        ResizeEvent e(ResizeEvent::RESIZE, 0, 0);
        // Replaces the data with a boxed point, since this is how fractions and values outside the
        // int range reach the getters.
        e.reset(ResizeEvent::RESIZE, false, std::make_shared<platform::Boxed<P>>(c.point));
        EXPECT_EQ(e.width(), c.width);
        EXPECT_EQ(e.height(), c.height);
    }
    ResizeEvent e(ResizeEvent::RESIZE, 5, 5);
    e.reset(ResizeEvent::RESIZE);
    // After a reset without data there is no point to read, and both sizes are 0 instead of the
    // earlier 5.
    EXPECT_EQ(e.width(), 0);
    EXPECT_EQ(e.height(), 0);
}
