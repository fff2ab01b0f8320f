// The native text field as an input on the native display list: focus by a press, committed text
// after restrict and maxChars, compositions, editing keys, password masks and line metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/text/RestrictPattern.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/support/EventQueueHost.h"

using platform::NativeEvent;
using platform::display::BitmapData;
using platform::text::TextField;
using platform::text::TextFormat;

namespace {

// The field covers x 10 to 160 and y 20 to 44 of a 200 by 100 stage. The tests lean on these
// numbers: a press at (20, 30) lands in the field and one at (190, 90) beside it, so moving or
// resizing the field means changing the presses too.
struct TextFieldInput : testing::Test {
    zavtest::EventQueueHost host{200, 100};
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
    // What the field's listeners heard, in order of dispatch. A test that presses the field first
    // clears the log afterwards, or "focusIn" would stand in front of the events it checks.
    std::vector<std::string> events;

    TextFieldInput() {
        field->setType("input");
        field->setDefaultTextFormat(TextFormat("DejaVu Sans", 16, 0xFFFFFF));
        field->setX(10);
        field->setY(20);
        field->setWidth(150);
        field->setHeight(24);
        for (const char* type : {"change", "focusIn", "focusOut", "keyDown", "keyUp"})
            field->addEventListener(type, [this](platform::events::Event& e) {
                // An event without a key code is logged by its type alone, "change"; one with a
                // code gets it after a blank, "keyDown 37".
                events.push_back(e.type + (e.keyCode ? " " + std::to_string(e.keyCode) : std::string()));
            });
        host.stageRoot().addChild(field);
    }
    // Sends the press without a release, so the focus tests show that the button going down is
    // enough. The event is dispatched before returning, so the caller can check the result at
    // once.
    void press(double x, double y) {
        host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, x, y));
        host.dispatchEvents();
    }
    void type(const std::string& text) {
        host.inject(NativeEvent::textInput(text));
        host.dispatchEvents();
    }
    // Queues the key going down and up, then dispatches both together; the log gets "keyDown"
    // before "keyUp". Shift is set on the down event alone, which is the one the editing tests
    // depend on.
    void key(unsigned code, bool shift = false) {
        NativeEvent down = NativeEvent::key(NativeEvent::Type::KeyDown, code);
        down.shiftKey = shift;
        host.inject(down);
        host.inject(NativeEvent::key(NativeEvent::Type::KeyUp, code));
        host.dispatchEvents();
    }
    // Draws without a matrix, so the field's own corner is pixel (0, 0) of the bitmap and its
    // stage position of (10, 20) plays no part. The bitmap is as large as the field and starts out
    // transparent.
    std::shared_ptr<BitmapData> picture() {
        auto b = std::make_shared<BitmapData>(150, 24, true, 0);
        field->drawInto(*b, nullptr);
        return b;
    }
};

TEST_F(TextFieldInput, APressOnTheFieldFocusesItAndStartsTextInputAPressElsewhereStopsIt) {
    press(20, 30);
    EXPECT_EQ(host.focus(), field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(host.textInputActive());
    EXPECT_EQ(host.textInputRect(), platform::geom::Rectangle(10, 20, 150, 24));
    press(190, 90);
    EXPECT_EQ(host.focus(), nullptr);
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "focusOut"}));
}

TEST_F(TextFieldInput, ATouchFocusesTheFieldItBeginsOnAndBlursItElsewhere) {
    host.inject(NativeEvent::touch(NativeEvent::Type::TouchBegin, 3, 50, 30));
    host.dispatchEvents();
    EXPECT_EQ(host.focus(), field);
    // A second finger with another id, while the first has not ended: (5, 5) lies left of and
    // above the field, and that is enough to take the focus away.
    host.inject(NativeEvent::touch(NativeEvent::Type::TouchBegin, 4, 5, 5));
    host.dispatchEvents();
    EXPECT_EQ(host.focus(), nullptr);
    // A dynamic field takes no focus.
    field->setType("dynamic");
    press(20, 30);
    EXPECT_EQ(host.focus(), nullptr);
}

TEST_F(TextFieldInput, CommittedTextGoesInAtTheCaretWithChangeTextSetByCodeSendsNone) {
    field->setText("ac");
    EXPECT_TRUE(events.empty());
    press(20, 30);
    events.clear();
    key(37);  // left: between a and c
    // The press left the caret at the end, index 2, and the left arrow moved it to 1. Two
    // characters go in there, so the caret ends at 3; counted in UTF-8 bytes it would be 4, as the
    // é takes two.
    type("bé");
    EXPECT_EQ(field->text(), "abéc");
    EXPECT_EQ(field->caretIndex(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"keyDown 37", "keyUp 37", "change"}));
}

TEST_F(TextFieldInput, TextGoesOnlyToTheFocusedField) {
    // Nothing has the focus yet, so the committed text goes nowhere; the same call after the press
    // is what fills the field.
    type("x");
    EXPECT_EQ(field->text(), "");
    press(20, 30);
    type("x");
    EXPECT_EQ(field->text(), "x");
}

TEST_F(TextFieldInput, ACompositionIsShownButNotTextUntilCommitted) {
    press(20, 30);
    const auto before = picture();
    host.inject(NativeEvent::composition("ni", 2));
    host.dispatchEvents();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->composition(), "ni");
    const auto composing = picture();
    int differ = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 150; ++x) differ += before->getPixel32(x, y) != composing->getPixel32(x, y);
    // The composition must be visible although text() is still empty. The two pictures are
    // compared as a whole, so the test does not depend on where or how the letters are drawn.
    EXPECT_GT(differ, 10);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "change") == events.end());
    // The commit takes the place of the composition: "ni" disappears and is not kept in front of
    // the committed character. This is also the first moment at which "change" is sent.
    type("你");
    EXPECT_EQ(field->text(), "你");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(events.back(), "change");
}

struct RestrictCase {
    const char* name;
    const char* pattern;
    const char* typed;
    const char* kept;
};

class RestrictTable : public testing::TestWithParam<RestrictCase> {};

TEST_P(RestrictTable, KeepsOnlyTheAllowedCharacters) {
    const RestrictCase& c = GetParam();
    // The pattern is tried on its own, without a field, so neither focus nor maxChars can
    // influence the result.
    EXPECT_EQ(platform::text::RestrictPattern(c.pattern).filter(c.typed), c.kept);
}

// In C++ source "\\" is one backslash, so "a\\-z" is the pattern a\-z: the three characters a, -
// and z and not a range, which is why "a-bz" loses its b. A caret at the start allows all but what
// follows; one in the middle takes characters away again, so A-Z^Q keeps A and Z of "AQZq". An
// empty pattern restricts nothing.
INSTANTIATE_TEST_SUITE_P(
    TextFieldInput, RestrictTable,
    testing::Values(RestrictCase{"digits", "0-9", "a1b2-3", "123"}, RestrictCase{"notLowercase", "^a-z", "aB3c-", "B3-"},
                    RestrictCase{"escapedDash", "a\\-z", "a-bz", "a-z"}, RestrictCase{"escapedCaret", "\\^x", "^xy", "^x"},
                    RestrictCase{"rangeLessOne", "A-Z^Q", "AQZq", "AZ"}, RestrictCase{"empty", "", "any 1", "any 1"},
                    RestrictCase{"backslash", "\\\\", "a\\b", "\\"}, RestrictCase{"nonAscii", "é", "eéE", "é"}),
    [](const testing::TestParamInfo<RestrictCase>& info) { return std::string(info.param.name); });

TEST_F(TextFieldInput, RestrictAndMaxCharsLimitWhatIsTypedNotWhatIsSet) {
    field->setRestrict("0-9");
    field->setMaxChars(4);
    press(20, 30);
    events.clear();
    // The restriction works before the length limit: "12a345" becomes "12345" and is then cut to
    // four. Cutting first would leave "12a3" and give "123".
    type("12a345");
    EXPECT_EQ(field->text(), "1234");
    type("6");  // full: nothing happens
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    key(8);  // backspace
    // Backspace left "123", so there is room for one character. The refused x does not use up that
    // room, and the 9 still fits.
    type("x9");
    EXPECT_EQ(field->text(), "1239");
    field->setText("abcdefg");
    EXPECT_EQ(field->text(), "abcdefg");
}

TEST_F(TextFieldInput, EditingKeysMoveTheCaretAndDelete) {
    field->setText("hello");
    press(20, 30);
    key(36);  // Home
    // With the caret at 0 Delete takes the "h" after it. End then moves to 4, where Backspace
    // takes the "o" before it.
    key(46);  // Delete
    EXPECT_EQ(field->text(), "ello");
    key(35);  // End
    key(8);
    EXPECT_EQ(field->text(), "ell");
    key(37, true);  // shift+left selects one
    EXPECT_EQ(field->selectionBeginIndex(), 2);
    EXPECT_EQ(field->selectionEndIndex(), 3);
    // The selection from 2 to 3 holds the second "l" of "ell", which the typed letter replaces:
    // "el" and "p".
    type("p");
    EXPECT_EQ(field->text(), "elp");
    events.clear();
    key(13);  // Return in a single-line field: the key only
    EXPECT_EQ(field->text(), "elp");
    EXPECT_EQ(events, (std::vector<std::string>{"keyDown 13", "keyUp 13"}));
    field->setMultiline(true);
    // The same key now edits, as the field has become multiline. The break is stored as "\r", the
    // paragraph separator that text() uses.
    key(13);
    EXPECT_EQ(field->text(), "elp\r");
}

TEST_F(TextFieldInput, APasswordShowsMasksNeverItsCharacters) {
    field->setDisplayAsPassword(true);
    field->setText("iiii");
    const auto narrow = picture();
    // "i" is narrow and "W" wide in this font, so the two pictures can agree pixel by pixel only
    // if the masks drawn do not depend on the characters. Both texts need the same length, as the
    // number of masks may differ otherwise.
    field->setText("WWWW");
    const auto wide = picture();
    int ink = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 150; ++x) {
            ASSERT_EQ(narrow->getPixel32(x, y), wide->getPixel32(x, y)) << x << "," << y;
            ink += (narrow->getPixel32(x, y) >> 24) > 0x80;
        }
    // Two blank pictures would be equal as well; requiring some pixels above half opacity shows
    // that masks were really drawn.
    EXPECT_GT(ink, 8);
    EXPECT_EQ(field->text(), "WWWW");
}

TEST_F(TextFieldInput, LeavingTheStageTakesTheFocusAndStopsInput) {
    press(20, 30);
    // The field is removed while it holds the focus. Its own listener must still hear "focusOut",
    // although it has left the stage by the end of the call.
    host.stageRoot().removeChild(field);
    EXPECT_EQ(host.focus(), nullptr);
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(events.back(), "focusOut");
}

TEST_F(TextFieldInput, SelectionIsClampedAndOrdered) {
    field->setText("abc");
    // The ends may come in either order and beyond the text: 5 is cut to the length, 3, and the
    // pair (3, 1) reads back as 1 to 3. Below, -2 is raised to 0.
    field->setSelection(5, 1);
    EXPECT_EQ(field->selectionBeginIndex(), 1);
    EXPECT_EQ(field->selectionEndIndex(), 3);
    field->setSelection(-2, 0);
    EXPECT_EQ(field->selectionBeginIndex(), 0);
    EXPECT_EQ(field->selectionEndIndex(), 0);
    EXPECT_THROW(field->setType("password"), platform::errors::ArgumentError);
}

TEST_F(TextFieldInput, LineMetricsMeasureEachLine) {
    const auto empty = field->getLineMetrics(0);
    EXPECT_GT(empty.ascent, 10);
    EXPECT_GT(empty.descent, 2);
    field->setMultiline(true);
    field->setText("one\rtwo two");
    const auto first = field->getLineMetrics(0), second = field->getLineMetrics(1);
    // Leading is left out of this comparison, whereas the height checked below includes it.
    EXPECT_NEAR(first.ascent + first.descent, empty.ascent + empty.descent, 0.01);
    EXPECT_GT(second.width, first.width);
    EXPECT_DOUBLE_EQ(first.height, first.ascent + first.descent + first.leading);
    EXPECT_THROW(field->getLineMetrics(2), platform::errors::RangeError);
    EXPECT_THROW(field->getLineMetrics(-1), platform::errors::RangeError);
}

}  // namespace

// --- editing keys: a table of key sequences ------------------------------------------------

namespace {

// The kind decides which members count: a Key step uses code and shift, a Type step uses text.
struct Step {
    enum Kind { Key, Type } kind;
    unsigned code = 0;
    bool shift = false;
    const char* text = "";
};
Step K(unsigned code) { return {Step::Key, code, false, ""}; }
Step S(unsigned code) { return {Step::Key, code, true, ""}; }  // with Shift held
Step T(const char* text) { return {Step::Type, 0, false, text}; }

constexpr unsigned kLeft = 37, kRight = 39, kHome = 36, kEnd = 35, kBackspace = 8, kDelete = 46;

// One row of the table. An empty restrict and a maxChars of 0 set no limit. The selection is given
// in order, begin before end, and caret tells at which of the two ends the caret stands; changes
// is the number of "change" events.
struct EditCase {
    const char* name;
    const char* restrict;
    int maxChars;
    std::vector<Step> steps;  // from "hello" with the caret at its end
    const char* text;
    int begin, end, caret;
    int changes;
};

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EditingKeys : public TextFieldInput, public testing::WithParamInterface<EditCase> {};

}  // namespace

TEST_P(EditingKeys, GiveTheTextSelectionAndEvents) {
    const EditCase& c = GetParam();
    field->setText("hello");
    field->setRestrict(c.restrict);
    field->setMaxChars(c.maxChars);
    press(20, 30);
    events.clear();
    for (const Step& step : c.steps) {
        if (step.kind == Step::Key) key(step.code, step.shift);
        else type(step.text);
    }
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->selectionBeginIndex(), c.begin);
    EXPECT_EQ(field->selectionEndIndex(), c.end);
    EXPECT_EQ(field->caretIndex(), c.caret);
    // The anchor is the end of the selection where the caret is not: for 3 to 5 with the caret at
    // 3 it is 5. Without a selection both are the same index.
    EXPECT_EQ(field->anchorIndex(), c.caret == c.begin ? c.end : c.begin);
    EXPECT_EQ(std::count(events.begin(), events.end(), "change"), c.changes);
    // Every key reached the field's listeners, down and up.
    const auto keys = std::count_if(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.kind == Step::Key; });
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("key"); }),
              2 * keys);
}

// Shift moves the caret and leaves the anchor: Home, Right, Shift+End, Shift+Home fixes the anchor
// at 1 and ends with 0 to 1. A plain arrow on a selection goes to its edge and no further, so Left
// on 3 to 5 gives 3, not 2. With maxChars 5 and one character selected there is room for one
// UTF-16 unit; the emoji needs two and is refused whole, while of "xy" the x goes in.
INSTANTIATE_TEST_SUITE_P(
    TextFieldInput, EditingKeys,
    testing::Values(
        EditCase{"ShiftLeftTwiceKeepsTheAnchor", "", 0, {S(kLeft), S(kLeft)}, "hello", 3, 5, 3, 0},
        EditCase{"ShiftHomeThenShiftRight", "", 0, {S(kHome), S(kRight)}, "hello", 1, 5, 1, 0},
        EditCase{"ShiftEndThenShiftHomeFromTheMiddle", "", 0, {K(kHome), K(kRight), S(kEnd), S(kHome)}, "hello", 0,
                 1, 0, 0},
        EditCase{"ShiftRightCrossesTheAnchor", "", 0, {K(kHome), K(kRight), K(kRight), S(kLeft), S(kRight), S(kRight)},
                 "hello", 2, 3, 3, 0},
        EditCase{"ShiftLeftAtTheStartStays", "", 0, {K(kHome), S(kLeft)}, "hello", 0, 0, 0, 0},
        EditCase{"LeftCollapsesToTheStart", "", 0, {S(kLeft), S(kLeft), K(kLeft)}, "hello", 3, 3, 3, 0},
        EditCase{"RightCollapsesToTheEnd", "", 0, {K(kHome), S(kRight), S(kRight), K(kRight)}, "hello", 2, 2, 2, 0},
        EditCase{"TypingReplacesTheSelection", "", 0, {S(kLeft), S(kLeft), T("p")}, "help", 4, 4, 4, 1},
        EditCase{"BackspaceDeletesTheSelection", "", 0, {S(kHome), K(kBackspace)}, "", 0, 0, 0, 1},
        EditCase{"DeleteAtTheEndDoesNothing", "", 0, {K(kDelete)}, "hello", 5, 5, 5, 0},
        // Text refused whole leaves the selection, and sends no change.
        EditCase{"RefusedByRestrictKeepsTheSelection", "a-z", 0, {S(kLeft), S(kLeft), T("1")}, "hello", 3, 5, 3, 0},
        EditCase{"PartlyRefusedReplacesTheSelection", "a-z", 0, {S(kLeft), T("1x2")}, "hellx", 5, 5, 5, 1},
        EditCase{"NoRoomForAWideCharacterKeepsTheSelection", "", 5, {S(kLeft), T("\xF0\x9F\x98\x80")}, "hello", 4, 5,
                 4, 0},
        EditCase{"RoomForOneCharacter", "", 5, {S(kLeft), T("xy")}, "hellx", 5, 5, 5, 1}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A password's composition used to be drawn in clear: it is masked like the text.
TEST_F(TextFieldInput, APasswordMasksTheComposition) {
    field->setDisplayAsPassword(true);
    press(20, 30);
    const auto shown = [&](const char* composing) {
        host.inject(NativeEvent::composition(composing, 3));
        host.dispatchEvents();
        return picture();
    };
    const auto narrow = shown("iii");
    const auto wide = shown("WWW");
    // Each composition replaces the one before it, so the second picture shows three masks and not
    // six.
    EXPECT_EQ(field->composition(), "WWW");
    int ink = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 150; ++x) {
            ASSERT_EQ(narrow->getPixel32(x, y), wide->getPixel32(x, y)) << x << "," << y;
            ink += (narrow->getPixel32(x, y) >> 24) > 0x80;
        }
    EXPECT_GT(ink, 8);
    type("WWW");
    EXPECT_EQ(field->text(), "WWW");
}

// A field destroyed while it holds the focus on the stage used to leave the text input running.
TEST_F(TextFieldInput, AFocusedFieldDestroyedOnTheStageStopsTheTextInput) {
    auto stage = std::make_shared<platform::display::Sprite>();
    stage->setStageHost(&host);  // a second stage root of the host, destroyed with what it holds
    auto other = std::make_shared<TextField>();
    other->setType("input");
    stage->addChild(other);
    host.setFocus(other);
    ASSERT_TRUE(host.textInputActive());
    // Lets go of the test's own pointer first; otherwise it would keep the field alive when the
    // stage is destroyed on the next line.
    other.reset();
    stage.reset();
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(host.focus(), nullptr);
}

// A focused field that stops being editable stops the text input, and starts it when it is again.
TEST_F(TextFieldInput, ChangingTheTypeOfAFocusedFieldStartsAndStopsTheTextInput) {
    press(20, 30);
    ASSERT_TRUE(host.textInputActive());
    field->setType("dynamic");
    EXPECT_FALSE(host.textInputActive());
    // No press comes between the two changes of type: the field kept its focus while it was
    // dynamic, and that alone brings the text input back.
    field->setType("input");
    EXPECT_TRUE(host.textInputActive());
    press(190, 90);
    EXPECT_FALSE(host.textInputActive());
}
