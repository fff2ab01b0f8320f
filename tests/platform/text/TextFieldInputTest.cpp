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

struct TextFieldInput : testing::Test {
    zavtest::EventQueueHost host{200, 100};
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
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
                events.push_back(e.type + (e.keyCode ? " " + std::to_string(e.keyCode) : std::string()));
            });
        host.stageRoot().addChild(field);
    }
    void press(double x, double y) {
        host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, x, y));
        host.dispatchEvents();
    }
    void type(const std::string& text) {
        host.inject(NativeEvent::textInput(text));
        host.dispatchEvents();
    }
    void key(unsigned code, bool shift = false) {
        NativeEvent down = NativeEvent::key(NativeEvent::Type::KeyDown, code);
        down.shiftKey = shift;
        host.inject(down);
        host.inject(NativeEvent::key(NativeEvent::Type::KeyUp, code));
        host.dispatchEvents();
    }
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
    type("bé");
    EXPECT_EQ(field->text(), "abéc");
    EXPECT_EQ(field->caretIndex(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"keyDown 37", "keyUp 37", "change"}));
}

TEST_F(TextFieldInput, TextGoesOnlyToTheFocusedField) {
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
    EXPECT_GT(differ, 10);
    EXPECT_TRUE(std::find(events.begin(), events.end(), "change") == events.end());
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
    EXPECT_EQ(platform::text::RestrictPattern(c.pattern).filter(c.typed), c.kept);
}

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
    type("12a345");
    EXPECT_EQ(field->text(), "1234");
    type("6");  // full: nothing happens
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(events, (std::vector<std::string>{"change"}));
    key(8);  // backspace
    type("x9");
    EXPECT_EQ(field->text(), "1239");
    field->setText("abcdefg");
    EXPECT_EQ(field->text(), "abcdefg");
}

TEST_F(TextFieldInput, EditingKeysMoveTheCaretAndDelete) {
    field->setText("hello");
    press(20, 30);
    key(36);  // Home
    key(46);  // Delete
    EXPECT_EQ(field->text(), "ello");
    key(35);  // End
    key(8);
    EXPECT_EQ(field->text(), "ell");
    key(37, true);  // shift+left selects one
    EXPECT_EQ(field->selectionBeginIndex(), 2);
    EXPECT_EQ(field->selectionEndIndex(), 3);
    type("p");
    EXPECT_EQ(field->text(), "elp");
    events.clear();
    key(13);  // Return in a single-line field: the key only
    EXPECT_EQ(field->text(), "elp");
    EXPECT_EQ(events, (std::vector<std::string>{"keyDown 13", "keyUp 13"}));
    field->setMultiline(true);
    key(13);
    EXPECT_EQ(field->text(), "elp\r");
}

TEST_F(TextFieldInput, APasswordShowsMasksNeverItsCharacters) {
    field->setDisplayAsPassword(true);
    field->setText("iiii");
    const auto narrow = picture();
    field->setText("WWWW");
    const auto wide = picture();
    int ink = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 150; ++x) {
            ASSERT_EQ(narrow->getPixel32(x, y), wide->getPixel32(x, y)) << x << "," << y;
            ink += (narrow->getPixel32(x, y) >> 24) > 0x80;
        }
    EXPECT_GT(ink, 8);
    EXPECT_EQ(field->text(), "WWWW");
}

TEST_F(TextFieldInput, LeavingTheStageTakesTheFocusAndStopsInput) {
    press(20, 30);
    host.stageRoot().removeChild(field);
    EXPECT_EQ(host.focus(), nullptr);
    EXPECT_FALSE(host.textInputActive());
    EXPECT_EQ(events.back(), "focusOut");
}

TEST_F(TextFieldInput, SelectionIsClampedAndOrdered) {
    field->setText("abc");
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
    EXPECT_NEAR(first.ascent + first.descent, empty.ascent + empty.descent, 0.01);
    EXPECT_GT(second.width, first.width);
    EXPECT_DOUBLE_EQ(first.height, first.ascent + first.descent + first.leading);
    EXPECT_THROW(field->getLineMetrics(2), platform::errors::RangeError);
    EXPECT_THROW(field->getLineMetrics(-1), platform::errors::RangeError);
}

}  // namespace
