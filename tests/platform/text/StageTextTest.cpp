// The platform's native stage text: an input field on the native display list at its view port,
// with focus, soft-keyboard and "complete" events, found by name in the class registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ClassRegistry.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/RangeError.h"
#include "platform/support/EventQueueHost.h"
#include "platform/text/StageText.h"
#include "platform/text/TextField.h"

using platform::NativeEvent;
using platform::geom::Rectangle;
using platform::text::StageText;

namespace {

// Drives a StageText through an injected-event host and records what it dispatches as strings in
// `events`, so a test compares whole sequences in order. Native input only waits in the queue
// after inject and takes effect in dispatchEvents, while setStage, assignFocus and setFocus show
// their effect as soon as they return. Tests that care about one phase clear `events` just before
// it. The registry test at the end uses no fixture and changes state shared by the whole process,
// so it has to restore it.
struct StageTextFixture : testing::Test {
    zavtest::EventQueueHost host{200, 100};
    // Declared after host, so it is released first, while the stage it may be attached to still
    // exists.
    std::shared_ptr<StageText> st = std::make_shared<StageText>();
    std::vector<std::string> events;

    StageTextFixture() {
        // Only the types listed here are recorded; an event of another type would pass unnoticed
        // by the sequence checks.
        for (const char* type : {"change", "focusIn", "focusOut", "keyDown", "keyUp", "complete", "softKeyboardActivate",
                                 "softKeyboardDeactivate"})
            st->addEventListener(type, [this](platform::events::Event& e) {
                // The key code is added only when it is not zero: a key event reads "keyDown 13",
                // a focus event just "focusIn".
                events.push_back(e.type + (e.keyCode ? " " + std::to_string(e.keyCode) : std::string()));
            });
    }
};

TEST_F(StageTextFixture, CompleteWhenOnAStageWithAViewPortInEitherOrder) {
    st->setViewPort(Rectangle(10, 10, 100, 20));
    EXPECT_TRUE(events.empty());
    st->setStage(&host);
    st->setStage(&host);  // the same stage again: nothing
    st->setViewPort(Rectangle(10, 40, 100, 20));
    st->setViewPort(Rectangle(0, 0, 0, 20));  // empty: placed, no "complete"
    // The first comes from setStage, which finds a view port already set, the second from the move
    // to y 40 while on the stage.
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));
    // An empty view port does not take the field off the stage.
    EXPECT_EQ(st->textField()->parent(), &host.stageRoot());
    EXPECT_THROW(st->setViewPort(Rectangle(0, 0, -1, 5)), platform::errors::RangeError);
    // The refused rectangle leaves the last accepted one in place.
    EXPECT_EQ(st->viewPort(), Rectangle(0, 0, 0, 20));
}

TEST_F(StageTextFixture, FocusStartsTextInputAtTheViewPortWithTheSoftKeyboardEvents) {
    st->setViewPort(Rectangle(10, 10, 100, 20));
    st->assignFocus();  // not on a stage yet: nothing
    EXPECT_FALSE(host.textInputActive());
    st->setStage(&host);
    // Drops the "complete" that setStage caused, so the list below starts with the focus.
    events.clear();
    st->assignFocus();
    EXPECT_TRUE(host.textInputActive());
    EXPECT_EQ(host.textInputRect(), Rectangle(10, 10, 100, 20));
    host.inject(NativeEvent::textInput("ok"));
    // The key is reported as an event but adds nothing to the text, which is still "ok" below.
    host.inject(NativeEvent::key(NativeEvent::Type::KeyDown, 13));
    host.dispatchEvents();
    EXPECT_EQ(st->text(), "ok");
    // Focus is taken away through the host, not through the StageText, and text input must end all
    // the same.
    host.setFocus(nullptr);
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "softKeyboardActivate", "change", "keyDown 13", "focusOut",
                                                "softKeyboardDeactivate"}));
}

TEST_F(StageTextFixture, LeavingTheStageBlursAndKeepsTheText) {
    st->setViewPort(Rectangle(10, 10, 100, 20));
    st->setStage(&host);
    st->setText("kept");
    st->assignFocus();
    events.clear();
    // A null stage detaches the field, which has to give up focus and text input on the way.
    st->setStage(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"focusOut", "softKeyboardDeactivate"}));
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(host.stageRoot().numChildren(), 0);
    EXPECT_EQ(st->text(), "kept");
}

TEST_F(StageTextFixture, PropertiesReachTheField) {
    st->setFontSize(20);
    st->setFontWeight("bold");
    st->setFontPosture("italic");
    // Translated for the field, which knows "right", while the getter still answers with the "end"
    // that was set.
    st->setTextAlign("end");
    st->setColor(0x123456);
    // The field has no such flag here: not editable shows up as its type "dynamic".
    st->setEditable(false);
    st->setMaxChars(3);
    st->setRestrict("a-z");
    st->setDisplayAsPassword(true);
    const auto& field = *st->textField();
    EXPECT_EQ(field.defaultTextFormat().size, 20);
    EXPECT_TRUE(field.defaultTextFormat().bold);
    EXPECT_TRUE(field.defaultTextFormat().italic);
    EXPECT_EQ(field.defaultTextFormat().align, "right");
    EXPECT_EQ(st->textAlign(), "end");
    EXPECT_EQ(st->color(), 0x123456u);
    EXPECT_EQ(field.type(), "dynamic");
    EXPECT_EQ(field.maxChars(), 3);
    EXPECT_EQ(field.restrict(), "a-z");
    EXPECT_TRUE(field.displayAsPassword());
    EXPECT_FALSE(st->multiline());
}

// The active end of the selection is the caret's, the anchor the end Shift+arrow keeps.
TEST_F(StageTextFixture, TheSelectionsActiveEndIsTheCaret) {
    st->setStage(&host);
    st->setViewPort(Rectangle(0, 0, 120, 30));
    st->setText("hello");
    st->assignFocus();
    for (int i = 0; i < 2; ++i) {
        // Each press moves the caret one character left. From the end of "hello" two presses take
        // it from 5 to 3, and Shift leaves the anchor at 5.
        NativeEvent left = NativeEvent::key(NativeEvent::Type::KeyDown, 37);
        left.shiftKey = true;
        host.inject(left);
    }
    host.dispatchEvents();
    EXPECT_EQ(st->selectionActiveIndex(), 3);
    EXPECT_EQ(st->selectionAnchorIndex(), 5);
    // The first argument becomes the anchor and the second the active end.
    st->selectRange(1, 4);
    EXPECT_EQ(st->selectionActiveIndex(), 4);
    EXPECT_EQ(st->selectionAnchorIndex(), 1);
}

TEST_F(StageTextFixture, ViewPortPictureNeedsABitmapOfItsSize) {
    st->setViewPort(Rectangle(0, 0, 40, 20));
    EXPECT_THROW(st->drawViewPortToBitmapData(nullptr), platform::errors::Error);
    // One row too many, so the height alone is enough for a refusal.
    platform::display::BitmapData wrong(40, 21);
    EXPECT_THROW(st->drawViewPortToBitmapData(&wrong), platform::errors::ArgumentError);
    platform::display::BitmapData right(40, 20, true, 0);
    // The exact size passes if nothing is thrown.
    st->drawViewPortToBitmapData(&right);
}

TEST_F(StageTextFixture, AfterDisposeEveryMemberDoesNothing) {
    st->setStage(&host);
    st->dispose();
    EXPECT_EQ(host.stageRoot().numChildren(), 0);
    st->setText("x");
    st->setViewPort(Rectangle(0, 0, 1, 1));
    st->setStage(&host);
    st->assignFocus();
    st->selectRange(0, 1);
    st->setFontSize(3);
    // On a live object a null bitmap throws, as the test above shows; after dispose the call
    // returns quietly.
    st->drawViewPortToBitmapData(nullptr);
    st->dispose();
    EXPECT_EQ(st->text(), "");
    EXPECT_EQ(host.stageRoot().numChildren(), 0);
}

TEST(StageTextRegistry, FoundByNameWithItsInitOptions) {
    const auto factory = platform::ClassRegistry::find("platform.text.StageText");
    ASSERT_TRUE(factory);
    // The cast yields null if the factory made some other class, and the assertion then stops the
    // test before the pointer is used.
    auto made = std::dynamic_pointer_cast<StageText>(
        factory(platform::Value::newObject({{"multiline", platform::Value(true)}})));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->multiline());
    // Asking for multiline also turns on wrapping in the inner field.
    EXPECT_TRUE(made->textField()->wordWrap());
    // Registering a null factory makes the name unfindable, even though it was found before.
    platform::ClassRegistry::registerClass("platform.text.StageText", nullptr);
    EXPECT_FALSE(platform::ClassRegistry::find("platform.text.StageText"));
    // Brings the name back; without it later tests in this process could not find the class.
    platform::ClassRegistry::resetForTests();
    EXPECT_TRUE(platform::ClassRegistry::find("platform.text.StageText"));
}

}  // namespace
