// The text input control: text and its "change", the prompt, pending focus and selection, focus by
// touch, the I-beam cursor, and measuring and placing the children.
#include "lattice/controls/TextInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/controls/support/FakeLabel.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/core/ITextEditor.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/ui/Mouse.h"

namespace {

using engine::display::Quad;
using lattice::controls::TextInput;
using lattice::events::LatticeEventType;
using platform::ui::Mouse;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A text editor that records what the control asks of it; it measures `measured` and focuses on
// the phase it is told.
class FakeEditor : public lattice::core::LatticeControl, public lattice::core::ITextEditor {
public:
    // Holds the calls to setFocus, clearFocus and selectRange in order; the property setters leave
    // no trace here.
    std::vector<std::string> calls;
    // Serves both as the answer to measureText and as the size the editor gives itself, so a test
    // that needs another size sets it before the control is shown.
    platform::geom::Point measured{150, 20};
    // True makes the control wait for the release of a touch before it gives focus; false makes it
    // do so at the press.
    bool endedPhase = true;
    bool focused = false;

    const std::string& text() const noexcept override { return mText; }
    void setText(std::string_view value) override {
        // An equal text returns before the event. When the control hands back the text it has just
        // received from the editor, the exchange therefore ends here instead of going round again.
        if (mText == value) return;
        mText.assign(value);
        dispatchEventWith(engine::events::Event::CHANGE);
    }
    bool displayAsPassword() const noexcept override { return mPassword; }
    void setDisplayAsPassword(bool value) override { mPassword = value; }
    int maxChars() const noexcept override { return mMaxChars; }
    void setMaxChars(int value) override { mMaxChars = value; }
    const std::string& restrict() const noexcept override { return mRestrict; }
    void setRestrict(std::string_view value) override { mRestrict.assign(value); }
    bool isEditable() const noexcept override { return mEditable; }
    void setIsEditable(bool value) override { mEditable = value; }
    bool setTouchFocusOnEndedPhase() const noexcept override { return endedPhase; }
    void setFocus(const platform::geom::Point* = nullptr) override {
        calls.push_back("setFocus");
        // Set before the event goes out, because a listener may answer by calling clearFocus. A
        // hidden control does just that, and clearFocus would return early if the flag were still
        // false.
        focused = true;
        dispatchEventWith(LatticeEventType::FOCUS_IN);
    }
    void clearFocus() override {
        // Noted even when the editor has no focus, while the event is sent only if there was focus
        // to lose. An empty list of calls thus also proves that the control never asked.
        calls.push_back("clearFocus");
        if (!focused) return;
        focused = false;
        dispatchEventWith(LatticeEventType::FOCUS_OUT);
    }
    void selectRange(int begin, int end) override {
        calls.push_back("select " + std::to_string(begin) + "-" + std::to_string(end));
    }
    platform::geom::Point measureText(platform::geom::Point* result = nullptr) override {
        if (result) *result = measured;
        return measured;
    }
    void setSize(double w, double h) override { LatticeControl::setSize(w, h); }
    void enter() { dispatchEventWith(LatticeEventType::ENTER); }

protected:
    void draw() override { setSizeInternal(measured.x, measured.y, false); }

private:
    std::string mText, mRestrict;
    bool mPassword = false, mEditable = true;
    int mMaxChars = 0;
};

struct TextInputFixture : zavtest::UiFixture {
    std::shared_ptr<TextInput> input = std::make_shared<TextInput>();
    std::shared_ptr<FakeEditor> editor = std::make_shared<FakeEditor>();

    // The cursor is global to the process, so a test that ends while hovering would otherwise hand
    // its I-beam to the next one.
    ~TextInputFixture() override { Mouse::resetForTests(); }
    TextInputFixture() {
        // Returns the editor the fixture already holds, so a test can look at, and act on, the
        // same object the control uses.
        input->setTextEditorFactory([this] { return editor; });
        // Recording starts before the control is shown, so changes made while setting up are in
        // events too; a test that doesn't want them clears the list. This entry carries the text
        // at the time of the event, as in "change:abc".
        record(*input, engine::events::Event::CHANGE, [this] { return input->text(); });
        record(*input, LatticeEventType::ENTER);
        record(*input, LatticeEventType::FOCUS_IN);
        record(*input, LatticeEventType::FOCUS_OUT);
    }
    // Needs a prompt renderer to exist, since the pointer is not checked. A renderer of another
    // type makes the reference cast throw, which fails the test.
    zavtest::FakeLabel& prompt() { return dynamic_cast<zavtest::FakeLabel&>(*input->promptTextRenderer()); }
    void sized(double w = 200, double h = 40) {
        // An explicit size spares these tests a background skin, without which the control could
        // not work out its width.
        input->setSize(w, h);
        show(input);
    }
};

TEST_F(TextInputFixture, ChangeOnlyForARealChange) {
    input->setText("abc");
    input->setText("abc");
    // Null is stored as an empty text, so the first null is a change from "abc" and the second is
    // none.
    input->setText(nullptr);
    input->setText(nullptr);  // null over empty: nothing
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"change:abc", "change:"}));
}

TEST_F(TextInputFixture, TextFromTheEditorComesBackOnceAndIsNotEchoed) {
    sized();
    events.clear();
    editor->setText("typed");
    EXPECT_EQ(input->text(), "typed");
    // The validation passes the text on to the editor, and the single "change:typed" afterwards
    // shows that this caused no second event.
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"change:typed"}));
    editor->enter();
    EXPECT_EQ(events.back(), "enter");
}

TEST_F(TextInputFixture, ThePromptShowsOnlyOverAnEmptyText) {
    input->setPrompt("Name");
    sized();
    EXPECT_TRUE(prompt().visible());
    EXPECT_EQ(prompt().text(), "Name");
    input->setText("a");
    frame();
    EXPECT_FALSE(prompt().visible());
    input->setText("");
    // The text is empty again, but so is the prompt, and an empty prompt stays hidden.
    input->setPrompt("");
    frame();
    EXPECT_FALSE(prompt().visible());
}

TEST_F(TextInputFixture, SelectionErrorsNameTheIndices) {
    input->setText("abc");
    try {
        // The control has not been shown yet: the indices are checked against its own text of
        // three characters at the call, not later by the editor.
        input->selectRange(2, 10);
        FAIL();
    } catch (const platform::errors::RangeError& e) {
        EXPECT_EQ(e.message(), "Expected end index <= 3. Received 10.");
    }
    try {
        input->selectRange(-1, 2);
        FAIL();
    } catch (const platform::errors::RangeError& e) {
        EXPECT_EQ(e.message(), "Expected start index >= 0. Received -1.");
    }
}

TEST_F(TextInputFixture, APendingSelectionIsAppliedAtTheEndOfTheFirstValidation) {
    input->setText("abcdef");
    // A single index stands for both ends, so the call arrives as 3-3. It has to come after the
    // text is handed over, which is why it is checked as the last call.
    input->selectRange(3);
    sized();
    ASSERT_FALSE(editor->calls.empty());
    EXPECT_EQ(editor->calls.back(), "select 3-3");
    EXPECT_EQ(editor->text(), "abcdef");
}

TEST_F(TextInputFixture, APendingSelectionHasOnlyItsEndLoweredToAShorterText) {
    input->setText("abcdef");
    // Both indices are in range for the six characters of the moment; the shorter text set
    // afterwards brings the end from 6 down to 2.
    input->selectRange(4, 6);
    input->setText("ab");
    sized();
    EXPECT_EQ(editor->calls.back(), "select 4-2");
}

TEST_F(TextInputFixture, FocusRequestedEarlyWaitsForTheEditorAndHidingCancelsIt) {
    // No editor exists at this point, so the request is kept until the first validation has made
    // one.
    input->setFocus();
    sized();
    EXPECT_EQ(editor->calls.back(), "setFocus");
    EXPECT_EQ(input->currentState(), "focused");
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(events.back(), "focusIn");
    input->setVisible(false);  // takes the focus from the editor
    EXPECT_FALSE(editor->focused);
    EXPECT_EQ(events.back(), "focusOut");
    EXPECT_EQ(input->currentState(), "enabled");
    editor->calls.clear();
    input->setFocus();  // invisible: nothing
    // A frame is run to show that the request was dropped and not merely put off.
    frame();
    EXPECT_TRUE(editor->calls.empty());

    auto other = std::make_shared<TextInput>();
    auto otherEditor = std::make_shared<FakeEditor>();
    other->setTextEditorFactory([otherEditor] { return otherEditor; });
    other->setSize(100, 20);
    other->setFocus();
    // Hidden before the first validation, so the pending request is cancelled and the editor hears
    // nothing, not even clearFocus.
    other->setVisible(false);
    show(other);
    EXPECT_TRUE(otherEditor->calls.empty());
}

TEST_F(TextInputFixture, AnEditorFocusedWhileTheControlIsHiddenIsToldToLetGo) {
    sized();
    input->setVisible(false);
    events.clear();
    // Goes past the control, as when focus reaches the editor by another way. The control answers
    // the editor's event with clearFocus and does not pass focusIn on.
    editor->setFocus();
    EXPECT_FALSE(editor->focused);
    EXPECT_EQ(input->currentState(), "enabled");
    EXPECT_TRUE(std::find(events.begin(), events.end(), "focusIn") == events.end());
}

TEST_F(TextInputFixture, FocusOnTheEndedPhaseOnlyWhenReleasedOverTheControl) {
    sized();
    down(50, 20);
    // Outside the control's 200 x 40, so the press made inside it counts for nothing.
    up(300, 250);
    EXPECT_FALSE(editor->focused);
    down(50, 20);
    EXPECT_FALSE(editor->focused);
    up(60, 20);
    EXPECT_TRUE(editor->focused);
}

TEST_F(TextInputFixture, AnEditorThatFocusesOnBeganGetsItAtOnce) {
    editor->endedPhase = false;
    sized();
    down(50, 20);
    EXPECT_TRUE(editor->focused);
}

TEST_F(TextInputFixture, DisabledOrNotEditableTakesNoFocusAndNoCursor) {
    sized();
    input->setIsEnabled(false);
    // Validation passes the disabled state on before the touches are tried.
    frame();
    tap(50, 20);
    move(50, 20);
    EXPECT_FALSE(editor->focused);
    EXPECT_NE(Mouse::cursor(), "ibeam");
    input->setIsEnabled(true);
    // The control is enabled again here, so the missing focus can be put down to the editable flag
    // alone.
    input->setIsEditable(false);
    frame();
    tap(50, 20);
    EXPECT_FALSE(editor->focused);
    EXPECT_EQ(input->currentState(), "enabled");
}

TEST_F(TextInputFixture, TheIBeamWhileHoveringThenTheEarlierCursor) {
    sized();
    Mouse::setCursor("hand");
    move(50, 20);
    EXPECT_EQ(Mouse::cursor(), "ibeam");
    // A second move inside the control must not store the cursor again: "ibeam" would then be
    // remembered as the earlier one and "hand" would never come back.
    move(55, 20);
    EXPECT_EQ(Mouse::cursor(), "ibeam");
    move(300, 250);
    EXPECT_EQ(Mouse::cursor(), "hand");
    move(50, 20);
    // Disabling under the pointer has to give the cursor back without any move; leaving the stage,
    // further down, has to do the same.
    input->setIsEnabled(false);
    frame();
    EXPECT_EQ(Mouse::cursor(), "hand");
    input->setIsEnabled(true);
    move(52, 20);
    input->removeFromParent();
    EXPECT_EQ(Mouse::cursor(), "hand");
}

TEST_F(TextInputFixture, HasFocusFollowsTheEditorWithoutAFocusManager) {
    sized();
    EXPECT_FALSE(input->hasFocus());
    editor->setFocus();
    EXPECT_TRUE(input->hasFocus());
    editor->clearFocus();
    EXPECT_FALSE(input->hasFocus());
}

TEST_F(TextInputFixture, AStateOutsideTheNamesIsRefused) {
    // Makes the inherited setter callable from the test, since the states are otherwise set by the
    // control itself.
    struct Open : TextInput {
        using TextInput::setCurrentState;
    };
    Open open;
    try {
        open.setCurrentState("hover");
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid state: hover.");
    }
    input->setPaddingTop(4);
    input->setPaddingLeft(9);
    // The four sides can differ, and the shared getter answers with the top one: 4, not the 9 of
    // the left side.
    EXPECT_EQ(input->padding(), 4);
}

// --- measurement and layout

struct Measure : TextInputFixture {
    std::shared_ptr<Quad> background(double w, double h) {
        auto q = std::make_shared<Quad>(w, h);
        input->setBackgroundSkin(q);
        return q;
    }
};

TEST_F(Measure, TheBackgroundAloneGivesTheSize) {
    background(200, 40);
    // The text itself plays no part in measuring, however long; with neither typical text nor
    // prompt the skin decides.
    input->setText("a much longer text than the field");
    show(input);
    EXPECT_EQ(input->actualWidth(), 200);
    EXPECT_EQ(input->actualHeight(), 40);
}

TEST_F(Measure, TypicalTextAndPromptTakeTheLargerOfEachSide) {
    background(100, 10);
    // The width is the largest of 100, 150 and 120 and the height the largest of 10, 18 and 20, so
    // the two sides come from different children.
    editor->measured = {150, 18};
    input->setTypicalText("typical");
    input->setPrompt("twelve chars");  // 120 x 20
    show(input);
    EXPECT_EQ(input->actualWidth(), 150);
    EXPECT_EQ(input->actualHeight(), 20);
}

TEST_F(Measure, AnExplicitWidthAndTheSkinsHeight) {
    background(200, 40);
    input->setWidth(300);
    input->setPrompt("twelve chars");
    input->setPadding(5);
    show(input);
    EXPECT_EQ(input->actualWidth(), 300);
    EXPECT_EQ(input->actualHeight(), 40);  // 20 + 5 + 5 is below 40
}

TEST_F(Measure, NoSkinAndNoExplicitWidthFails) {
    // Added directly rather than with show(), so that the failing validation happens inside the
    // try block.
    rec.stage->addChild(input);
    try {
        frame();
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "A component's width cannot be NaN.");
    }
    // Its size is still unknown, so it leaves the stage before another frame can try to validate
    // it.
    input->removeFromParent();
}

TEST_F(Measure, IconEditorAndPromptPlacedAcross) {
    auto icon = std::make_shared<Quad>(20, 20);
    input->setDefaultIcon(icon);
    input->setGap(8);
    input->setPaddingLeft(10);
    input->setPaddingRight(10);
    sized(200, 40);
    EXPECT_EQ(icon->x(), 10);
    // Left padding 10, icon 20 and gap 8 put the editor at 38; taking that and the right padding
    // of 10 from 200 leaves a width of 152.
    EXPECT_EQ(editor->x(), 38);
    EXPECT_EQ(editor->width(), 152);
    // The -1 turns a missing renderer into a failed comparison instead of a null dereference.
    EXPECT_EQ(input->promptTextRenderer() ? dynamic_cast<engine::display::DisplayObject&>(prompt()).x() : -1, 38);
    // The icon sits directly below the editor in the order of children.
    EXPECT_EQ(input->getChildIndex(icon.get()) + 1, input->getChildIndex(editor.get()));
}

TEST_F(Measure, VerticalAlignments) {
    struct Case {
        const char* align;
        double top, bottom, editorHeight, y, height;
    };
    // Paddings of 4 leave 32 of the 40. An editor 20 high is centred at 4 + (32 - 20) / 2 = 10 and
    // ends up at 40 - 4 - 20 = 16 at the bottom; justify stretches it to 32. One 50 high is not
    // shrunk but overlaps equally on both sides, at (40 - 50) / 2 = -5. "center" gives the same as
    // "middle".
    for (const Case& c : {Case{"middle", 4, 4, 20, 10, 20}, Case{"bottom", 4, 4, 20, 16, 20},
                          Case{"justify", 4, 4, 20, 4, 32}, Case{"middle", 0, 0, 50, -5, 50},
                          Case{"center", 4, 4, 20, 10, 20}, Case{"top", 4, 4, 20, 4, 20}}) {
        auto one = std::make_shared<TextInput>();
        auto ed = std::make_shared<FakeEditor>();
        ed->measured = {100, c.editorHeight};
        one->setTextEditorFactory([ed] { return ed; });
        one->setVerticalAlign(c.align);
        one->setPaddingTop(c.top);
        one->setPaddingBottom(c.bottom);
        one->setSize(200, 40);
        show(one);
        EXPECT_EQ(ed->y(), c.y) << c.align << " " << c.editorHeight;
        EXPECT_EQ(ed->height(), c.height) << c.align << " " << c.editorHeight;
        one->removeFromParent();
    }
}

TEST_F(Measure, WithATypicalTextJustifyRestoresTheEditorsSize) {
    background(200, 40);
    input->setTypicalText("typical");
    input->setVerticalAlign("justify");
    show(input);
    // Taken after a full layout. Measuring the next typical text uses the same editor, so its
    // stretched size must be back in place afterwards.
    const double w = editor->width(), h = editor->height();
    input->setTypicalText("another typical");
    frame();
    EXPECT_EQ(editor->width(), w);
    EXPECT_EQ(editor->height(), h);
    EXPECT_EQ(editor->text(), "");  // the typical text was swapped back out
    // The editor reports each text swapped in for measuring, and the control must keep those
    // events to itself.
    EXPECT_TRUE(std::find(events.begin(), events.end(), "change:typical") == events.end());
}

}  // namespace
