// The stand-in stage text made of a classic text field on the native display list.
#include "lattice/text/StageTextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NativeEvent.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/RangeError.h"
#include "platform/support/EventQueueHost.h"
#include "platform/text/TextField.h"

using lattice::text::StageTextField;
using platform::Value;
using platform::geom::Rectangle;

namespace {

// Listens to the events of interest from the start and logs them in order, so a test can compare
// one list. The text field is shared, is made with null options and has neither a stage nor a view
// port yet.
struct StageTextFieldFixture : testing::Test {
    zavtest::EventQueueHost host{300, 200};
    std::shared_ptr<StageTextField> st = std::make_shared<StageTextField>(Value(nullptr));
    std::vector<std::string> events;
    StageTextFieldFixture() {
        for (const char* type : {"change", "focusIn", "focusOut", "keyDown", "keyUp", "complete"})
            st->addEventListener(type, [this](platform::events::Event& e) {
                // A key code is appended only when it is not zero, so a key press reads "keyDown
                // 65" and a text change just "change".
                events.push_back(e.type + (e.keyCode ? " " + std::to_string(e.keyCode) : std::string()));
            });
    }
};

// Missing options, an empty object and a false member all leave the field on one line. The number
// 1 turns multiline on as true does, so the member is converted to a boolean and not compared with
// true. Word wrap of the inner field follows the flag.
TEST(StageTextFieldOptions, MultilineOnlyForATrueOwnMember) {
    struct Case {
        Value options;
        bool multiline;
    };
    for (const Case& c : {Case{Value(nullptr), false}, Case{Value::newObject(), false},
                          Case{Value::newObject({{"multiline", Value(false)}}), false},
                          Case{Value::newObject({{"multiline", Value(true)}}), true},
                          Case{Value::newObject({{"multiline", Value(1)}}), true}}) {
        StageTextField st(c.options);
        EXPECT_EQ(st.multiline(), c.multiline);
        EXPECT_EQ(st.textField()->wordWrap(), c.multiline);
        EXPECT_EQ(st.textField()->type(), "input");
        EXPECT_EQ(st.fontSize(), 11);
    }
}

// "complete" needs both a stage and a view port, so the view port alone sends nothing. Setting the
// same stage again is silent, while a new view port on the stage sends the event a second time and
// moves the inner field.
TEST_F(StageTextFieldFixture, CompleteForStageThenViewPortOnceForTheSameStageAgainForANewViewPort) {
    st->setViewPort(Rectangle(0, 0, 200, 30));
    EXPECT_TRUE(events.empty());
    st->setStage(&host);
    st->setStage(&host);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    st->setViewPort(Rectangle(5, 5, 100, 20));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(st->stage(), &host);
    EXPECT_EQ(st->textField()->x(), 5);
    EXPECT_EQ(st->textField()->width(), 100);
}

// The rectangle is checked before anything is stored, so after the error both the inner field and
// the reported view port still hold the old values.
TEST_F(StageTextFieldFixture, ANegativeWidthIsRefusedAndNothingMoves) {
    st->setViewPort(Rectangle(5, 6, 100, 20));
    try {
        st->setViewPort(Rectangle(50, 60, -1, 20));
        FAIL();
    } catch (const platform::errors::RangeError& e) {
        EXPECT_EQ(e.message(), "The Rectangle value is not valid.");
    }
    EXPECT_EQ(st->textField()->x(), 5);
    EXPECT_EQ(st->viewPort(), Rectangle(5, 6, 100, 20));
}

TEST_F(StageTextFieldFixture, FormatSettings) {
    st->setFontWeight("bold");
    EXPECT_TRUE(st->textFormat()->bold);
    // An unknown weight does not keep the previous bold but falls back to "normal".
    st->setFontWeight("italic");  // not a weight
    EXPECT_FALSE(st->textFormat()->bold);
    EXPECT_EQ(st->fontWeight(), "normal");
    // The alignment is reported back as it was given, while the inner text format knows no "end"
    // and receives "right".
    st->setTextAlign("end");
    EXPECT_EQ(st->textFormat()->align, "right");
    EXPECT_EQ(st->textAlign(), "end");
    EXPECT_EQ(st->textField()->defaultTextFormat().align, "right");
    // Editing is switched through the type of the inner field: "input" when editable, "dynamic"
    // when not.
    st->setEditable(false);
    EXPECT_EQ(st->textField()->type(), "dynamic");
    EXPECT_FALSE(st->editable());
}

TEST_F(StageTextFieldFixture, TheTwoBitmapErrors) {
    // The height of 31 is one more than that of the bitmap below, so the widths agree and the
    // height alone causes the second error.
    st->setViewPort(Rectangle(0, 0, 200, 31));
    try {
        st->drawViewPortToBitmapData(nullptr);
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "The bitmap is null.");
    }
    platform::display::BitmapData wrong(200, 30);
    try {
        st->drawViewPortToBitmapData(&wrong);
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "The bitmap's width or height is different from view port's width or height.");
    }
}

TEST_F(StageTextFieldFixture, KeysAndTextOfTheFieldAreDispatchedAgain) {
    st->setViewPort(Rectangle(0, 0, 200, 30));
    st->setStage(&host);
    // Drops the "complete" from the setup, so that the list compared below holds only what focus
    // and typing caused.
    events.clear();
    st->assignFocus();
    // The injected events wait in the host until dispatchEvents. The character comes from the text
    // input event and not from the key press, so "change" falls between keyDown and keyUp.
    host.inject(platform::NativeEvent::key(platform::NativeEvent::Type::KeyDown, 65, 'a'));
    host.inject(platform::NativeEvent::textInput("a"));
    host.inject(platform::NativeEvent::key(platform::NativeEvent::Type::KeyUp, 65, 'a'));
    host.dispatchEvents();
    EXPECT_EQ(st->text(), "a");
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "keyDown 65", "change", "keyUp 65"}));
}

// The calls after dispose must neither throw nor bring anything back. Drawing to a null bitmap
// raises an error on a live object but passes quietly here, and a second dispose does nothing.
// Setting the stage again leaves stage() null and adds no child to the display list.
TEST_F(StageTextFieldFixture, AfterDisposeEveryMemberIsANoOp) {
    st->setStage(&host);
    st->dispose();
    EXPECT_EQ(host.stageRoot().numChildren(), 0);
    st->setText("x");
    st->setFontSize(30);
    st->setTextAlign("center");
    st->setViewPort(Rectangle(0, 0, 5, 5));
    st->setStage(&host);
    st->assignFocus();
    st->selectRange(0, 2);
    st->drawViewPortToBitmapData(nullptr);
    st->dispose();
    EXPECT_EQ(st->text(), "");
    EXPECT_EQ(st->stage(), nullptr);
    EXPECT_EQ(host.stageRoot().numChildren(), 0);
}

}  // namespace
