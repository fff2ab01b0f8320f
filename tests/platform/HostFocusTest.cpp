/*
 * Checks how a host announces and moves keyboard focus, and how sprites keep their parent links.
 * Events are queued with inject() and handled in dispatchEvents(), where a focus change is
 * announced to listeners before the key or mouse event that causes it. A listener that prevents
 * the announcement keeps the focus where it is. The last test needs no host and works on the
 * sprite tree alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "support/EventQueueHost.h"

using namespace platform;

namespace {

using QueueHost = zavtest::EventQueueHost;

// The listener records each event by name and reads preventFocusChange at dispatch, not at
// injection, so a test must set the flag before dispatchEvents(). Only the announcements are
// prevented; the key and mouse events themselves pass untouched.
struct HostFocus : testing::Test {
    QueueHost host;
    std::vector<std::string> seen;
    bool preventFocusChange = false;
    HostFocus() {
        host.addEventListener([this](NativeEvent& e) {
            seen.push_back(std::string(e.typeName()) + (e.shiftKey ? "+shift" : ""));
            if (preventFocusChange && (e.type == NativeEvent::Type::KeyFocusChange ||
                                       e.type == NativeEvent::Type::MouseFocusChange))
                e.preventDefault();
        });
    }
};

// Key 9 is Tab. Five events go in and seven come out: the Tab press and the mouse press each gain
// an announcement, while the release of Tab and the touch gain none. The announcement carries the
// shift state of its key.
TEST_F(HostFocus, TabAndMousePressesAreAnnouncedFirstOtherKeysAreNot) {
    NativeEvent shiftTab = NativeEvent::key(NativeEvent::Type::KeyDown, 9);
    shiftTab.shiftKey = true;
    host.inject(shiftTab);
    host.inject(NativeEvent::key(NativeEvent::Type::KeyDown, 65, 'a'));
    host.inject(NativeEvent::key(NativeEvent::Type::KeyUp, 9));
    host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, 3, 4));
    host.inject(NativeEvent::touch(NativeEvent::Type::TouchBegin, 1, 3, 4));
    host.dispatchEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"keyFocusChange+shift", "keyDown+shift", "keyDown", "keyUp",
                                              "mouseFocusChange", "mouseDown", "touchBegin"}));
}

TEST_F(HostFocus, TheFocusMovesUnlessTheAnnouncementIsPrevented) {
    auto sprite = std::make_shared<display::Sprite>();
    host.setFocus(sprite);
    preventFocusChange = true;
    host.inject(NativeEvent::key(NativeEvent::Type::KeyDown, 9));
    host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, 3, 4));
    host.dispatchEvents();
    EXPECT_EQ(host.focus(), sprite);
    preventFocusChange = false;
    host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, 3, 4));
    host.dispatchEvents();
    // The same press as before, no longer prevented, now takes the focus away from the sprite.
    EXPECT_EQ(host.focus(), nullptr);
    host.setFocus(sprite);
    sprite.reset();   // the focus is not owned
    EXPECT_EQ(host.focus(), nullptr);
}

TEST(NativeSprite, ChildHasOneParentAndNoCycles) {
    auto a = std::make_shared<display::Sprite>(), b = std::make_shared<display::Sprite>();
    auto child = std::make_shared<display::Sprite>();
    a->addChild(child);
    // Adding a child that already has a parent moves it: a loses it without a removeChild call.
    b->addChild(child);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(child->parent(), b.get());
    EXPECT_TRUE(b->contains(child.get()));
    // b is the child's parent, so taking b in would close a loop.
    EXPECT_THROW(child->addChild(b), errors::ArgumentError);
    EXPECT_THROW(b->addChild(b), errors::ArgumentError);
    EXPECT_THROW(b->addChild(nullptr), errors::ArgumentError);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    b->addChild(child);
    b.reset();   // a parent that goes leaves its children parentless
    EXPECT_EQ(child->parent(), nullptr);
}

}  // namespace
