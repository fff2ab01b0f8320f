// The default text editor over a native stage text, and TextInput with it.
#include "lattice/controls/text/StageTextTextEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "lattice/controls/TextInput.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/text/StageTextField.h"
#include "platform/ClassRegistry.h"
#include "platform/NativeEvent.h"
#include "platform/text/StageText.h"

namespace {

using lattice::controls::TextInput;
using lattice::controls::text::StageTextTextEditor;
using lattice::events::LatticeEventType;
using platform::NativeEvent;

// Every test starts with its own editor that is not yet on the stage, so settings can be made
// before or after the native field exists.
struct EditorFixture : zavtest::UiFixture {
    std::shared_ptr<StageTextTextEditor> editor = std::make_shared<StageTextTextEditor>();
    // The first test registers a null class under a global name. Resetting here, even after a
    // failed expectation, keeps that entry from reaching the next test.
    ~EditorFixture() override { platform::ClassRegistry::resetForTests(); }
    void typed(const std::string& text) { rec.host.push(NativeEvent::textInput(text)); }
    // The names land in one shared list in the order of dispatch, so a test can check the sequence
    // as well as which events came.
    void recordAll(engine::events::EventDispatcher& target) {
        for (auto type : {engine::events::Event::CHANGE, LatticeEventType::ENTER, LatticeEventType::FOCUS_IN,
                          LatticeEventType::FOCUS_OUT, std::string_view("softKeyboardActivate"),
                          std::string_view("softKeyboardDeactivate")})
            record(target, type);
    }
};

TEST_F(EditorFixture, TheNativeStageTextByNameElseTheStandIn) {
    show(editor);
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::text::StageText>(editor->stageText()));
    platform::ClassRegistry::registerClass("platform.text.StageText", nullptr);
    auto fallback = std::make_shared<StageTextTextEditor>();
    show(fallback);
    EXPECT_TRUE(std::dynamic_pointer_cast<lattice::text::StageTextField>(fallback->stageText()));
    EXPECT_TRUE(lattice::core::LatticeControl::defaultTextEditorFactory);
    EXPECT_TRUE(std::dynamic_pointer_cast<StageTextTextEditor>(lattice::core::LatticeControl::defaultTextEditorFactory()));
}

TEST_F(EditorFixture, TheFieldSitsAtTheGlobalPositionAndTakesTheSettings) {
    editor->setX(30);
    editor->setY(40);
    editor->setSize(120, 24);
    editor->setMaxChars(5);
    editor->setRestrict("0-9");
    editor->setDisplayAsPassword(true);
    editor->setIsEditable(false);
    // All values are set while the editor is off the stage, so the checks below also show that
    // they are kept and handed to the field once it is there.
    editor->setText("123");
    show(editor);
    auto& st = *editor->stageText();
    EXPECT_EQ(st.viewPort(), platform::geom::Rectangle(30, 40, 120, 24));
    EXPECT_EQ(st.stage(), &rec.host);
    EXPECT_EQ(st.maxChars(), 5);
    EXPECT_EQ(st.restrict(), "0-9");
    EXPECT_TRUE(st.displayAsPassword());
    EXPECT_FALSE(st.editable());
    EXPECT_EQ(st.text(), "123");
    // Leaving the stage detaches the field without dropping its text, so the reference taken above
    // can still be read.
    editor->removeFromParent();
    EXPECT_EQ(st.stage(), nullptr);
    EXPECT_EQ(st.text(), "123");
}

TEST_F(EditorFixture, TypingReturnFocusAndTheSoftKeyboard) {
    editor->setSize(120, 24);
    recordAll(*editor);
    editor->setFocus();  // waits for the field
    show(editor);
    EXPECT_TRUE(editor->hasFocus());
    typed("42");
    EXPECT_EQ(editor->text(), "42");
    // Key code 13 is Return. It yields "enter" and adds nothing to the text.
    rec.host.push(NativeEvent::key(NativeEvent::Type::KeyDown, 13));
    editor->clearFocus();
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "softKeyboardActivate", "change", "enter", "focusOut",
                                                "softKeyboardDeactivate"}));
    // The last recorded event before this was "softKeyboardDeactivate", so a "change" at the end
    // can only come from this call.
    editor->setText("x");  // also from outside
    EXPECT_EQ(events.back(), "change");
}

TEST_F(EditorFixture, ReturnInATextInputIsEnter) {
    auto input = std::make_shared<TextInput>();
    input->setSize(200, 30);
    recordAll(*input);
    show(input);
    input->setFocus();
    typed("hi");
    rec.host.push(NativeEvent::key(NativeEvent::Type::KeyDown, 13));
    EXPECT_EQ(input->text(), "hi");
    // The list is complete: a TextInput reports no soft keyboard events here, although recordAll
    // listens for them, and no "focusOut", since the focus is never cleared.
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "enter"}));
}

}  // namespace
