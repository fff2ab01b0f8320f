#pragma once
// The platform's native text field: lays out and rasterises text (plain or the HTML subset of
// StyledText) with the system's fonts, for drawing into platform bitmaps. Sizes are pixels. The
// text is drawn from (2, 2) and wraps at width - 4 (a 2-pixel gutter on each side); what lies
// outside the field's box is clipped, filters draw beyond it.
//
// Fonts: a family name that is not installed falls back through the system's font configuration.
// With embedFonts on, only fonts registered by registerEmbeddedFont (or registerEmbeddedFamily)
// are used: a run in another family is drawn in the default family, with one log line per family,
// so that no text is ever invisible for want of its font.
//
// Character positions (setTextFormat, getCharBoundaries, the selection) count UTF-16 code units of
// text(), where each paragraph break is one unit.
//
// On the native display list a field is a display object. A field of type "input" edits its text
// while it has the native stage's focus (a press on it gives it the focus): the host's text input
// runs, committed text replaces the selection (after restrict and maxChars; text refused whole
// leaves the selection alone), a composition shows underlined at the caret without changing the
// text until it is committed (masked in a password), and the editing keys move the caret, extend
// the selection and delete. It dispatches "change" after each edit by the user (never for text
// set by code), "focusIn" and "focusOut", and "keyDown" and "keyUp" for the keys pressed in it.
// The text input stops when the field loses the focus, stops being "input" or is destroyed.
// Editing keeps one format for the whole text (the default format).
//
// Links: a press (mouse button or touch) that ends on the text of a link whose address begins with
// "event:" makes the field dispatch "link" with the rest of the address as the event's text. Other
// addresses open nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/RestrictPattern.h"
#include "platform/text/TextLineMetrics.h"

#include "platform/text/TextFormat.h"

namespace platform::display {
class BitmapData;
class Sprite;
}
namespace platform::filters { class BitmapFilter; }
namespace platform::geom { class Matrix; }
namespace platform { struct NativeEvent; }
struct _cairo;

namespace platform::text {

class StyledText;
class StyleSheet;

class TextField : public display::DisplayObject {
public:
    TextField();
    ~TextField() override;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    // Whether the field takes pointer input (true at first).
    bool mouseEnabled() const { return DisplayObject::mouseEnabled; }
    void setMouseEnabled(bool value) { DisplayObject::mouseEnabled = value; }
    // Kept for the runtime's interface: the field does not scroll by the wheel.
    bool mouseWheelEnabled() const { return mouseWheelEnabled_; }
    void setMouseWheelEnabled(bool value) { mouseWheelEnabled_ = value; }

    // "dynamic" (at first) or "input"; another value is refused with ArgumentError.
    const std::string& type() const { return type_; }
    void setType(const std::string& value);
    // The most characters the user may type in (0: no limit; a negative value counts as 0).
    int maxChars() const { return maxChars_; }
    void setMaxChars(int value);
    // The characters the user may type (RestrictPattern); empty: any.
    const std::string& restrict() const { return restrictText_; }
    void setRestrict(const std::string& value);
    // Shows every character as "*".
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool value);

    // The selection (begin <= end) and the caret, at one of its ends: setSelection clamps both
    // indices to the text, orders them and puts the caret at the end. Shift with an arrow, Home or
    // End moves the caret and keeps the other end (the anchor) where it is.
    int selectionBeginIndex() const { return selectionBegin_; }
    int selectionEndIndex() const { return selectionEnd_; }
    int caretIndex() const { return caretAtBegin_ ? selectionBegin_ : selectionEnd_; }
    // The end of the selection the caret is not at.
    int anchorIndex() const { return caretAtBegin_ ? selectionEnd_ : selectionBegin_; }
    void setSelection(int beginIndex, int endIndex);
    // Replaces the selection by the text (as code does: restrict and maxChars do not apply) and
    // puts the caret after it.
    void replaceSelectedText(const std::string& value);
    // The composition the input method shows at the caret (empty: none).
    const std::string& composition() const { return composition_; }

    // Whether the field has the native stage's focus.
    bool hasFocus() const;

    // The metrics of laid-out line lineIndex (an empty field has the one line of its default
    // format); RangeError 2006 for a line that does not exist.
    TextLineMetrics getLineMetrics(int lineIndex);

    double width() const { return width_; }
    void setWidth(double value);
    double height() const { return height_; }
    void setHeight(double value);
    // "none" (the box keeps its size), "left", "center" or "right": the box fits the text, 4 pixels
    // more than the text on each axis (the gutter). Without word wrap the width follows the text
    // and the box keeps its left edge, centre or right edge; with word wrap only the height
    // follows. Another value is refused with ArgumentError.
    const std::string& autoSize() const { return autoSize_; }
    void setAutoSize(const std::string& value);
    // A filled box behind the text, of backgroundColor (0xRRGGBB).
    bool background() const { return background_; }
    void setBackground(bool value);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t value);
    // A one-pixel line of borderColor (0xRRGGBB) just inside the box.
    bool border() const { return border_; }
    void setBorder(bool value);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t value);

    bool multiline() const { return multiline_; }
    void setMultiline(bool value) { multiline_ = value; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool value);
    bool selectable() const { return selectable_; }
    void setSelectable(bool value) { selectable_ = value; }
    // How glyphs are rasterised: antiAliasType "normal" (at first) or "advanced"; with "advanced",
    // gridFitType "none", "pixel" (at first) or "subpixel" fits the glyphs to the pixel grid;
    // sharpness (-400 to 400) and thickness (-200 to 200) tune "advanced". Another string is
    // refused with ArgumentError, numbers are clamped (NaN counts as 0). What each maps to in
    // the rasteriser is written down in TextField.cpp.
    const std::string& antiAliasType() const { return antiAliasType_; }
    void setAntiAliasType(const std::string& value);
    const std::string& gridFitType() const { return gridFitType_; }
    void setGridFitType(const std::string& value);
    double sharpness() const { return sharpness_; }
    void setSharpness(double value);
    double thickness() const { return thickness_; }
    void setThickness(double value);
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool value);

    // The format of text set afterwards (and of the parts of HTML that do not say otherwise).
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format) { defaultFormat_ = format; }
    // Applies the members of format named in `members` (TextFormat::Member flags, all by default)
    // to the characters from beginIndex up to endIndex (excluded): beginIndex -1 means the whole
    // text, endIndex -1 the one character at beginIndex. Alignment and leading apply to whole
    // paragraphs. An index outside the text raises RangeError 2006.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1,
                       unsigned members = TextFormat::ALL);
    // The format of the first character (the default format when the text is empty).
    TextFormat getTextFormat() const;

    // Plain text; paragraph breaks read back as "\r".
    std::string text() const;
    void setText(const std::string& value);
    std::string htmlText() const;
    void setHtmlText(const std::string& value);
    // The sheet that HTML text takes its styles from (StyleSheet), null for none. Assigning a
    // sheet, or a change of condenseWhite, applies to the HTML text last set (unless plain text
    // or a format was set after it).
    const std::shared_ptr<StyleSheet>& styleSheet() const { return styleSheet_; }
    void setStyleSheet(std::shared_ptr<StyleSheet> value);
    // White space in HTML text shows as single spaces, and line breaks in it break no lines.
    bool condenseWhite() const { return condenseWhite_; }
    void setCondenseWhite(bool value);
    int length() const;
    int numLines();

    const std::vector<std::shared_ptr<filters::BitmapFilter>>& filters() const { return filters_; }
    // Keeps copies of the filters, as the runtime does.
    void setFilters(const std::vector<std::shared_ptr<filters::BitmapFilter>>& value);

    // The size of the laid-out text in pixels, without the gutter.
    double textWidth();
    double textHeight();
    // Whether word wrapping had to break a word that is wider than the field across lines.
    bool wrapsInsideWord();

    // The box of the character at charIndex in the field's pixels (the gutter included): the
    // character's advance and its line's height. None for an index outside the text, a paragraph
    // break, or a character that is not laid out (a family left out by embedFonts).
    std::optional<geom::Rectangle> getCharBoundaries(int charIndex);

    // The address of the link whose text lies at the point (the field's pixels); empty when none.
    std::string linkAt(double x, double y);
    // A press ended at the native stage point: on a link whose address begins with "event:", the
    // field dispatches "link" (Event::text: the address after "event:"). Answers whether it did.
    bool releaseAt(double stageX, double stageY);

    // Draws the field (box at the origin) into the bitmap through the matrix (null: identity).
    void drawInto(display::BitmapData& target, const geom::Matrix* matrix);
    // Draws the field into a Cairo context, box at its current origin (the native display list).
    void render(_cairo* cr);

    std::uint64_t contentRevision() const noexcept override { return revision_; }
    void focusGained(Host& host) override;
    void focusLost(Host& host) override;
    // A key, committed text or a composition for the field while it has the focus.
    void nativeInput(NativeEvent& event) override;

    // Registers a font file for embedded use; returns false when the file holds no font.
    static bool registerEmbeddedFont(const std::string& path);
    // Registers an installed font family for embedded use under its name (any case); returns false
    // when no installed font has that family (fall-backs do not count).
    static bool registerEmbeddedFamily(const std::string& family);
    static bool isEmbeddedFamily(const std::string& family);
    // Counts the registrations above that changed the fonts: a measure kept from before a change
    // may no longer hold.
    static std::uint64_t fontsGeneration() noexcept;

private:
    struct Layout;
    void invalidate();
    // After a change of the text or the box: drops the layout and fits the box when auto-sizing.
    void changed();
    // Fits the box to the layout when auto-sizing.
    void fitBox();
    // After width_ changed: keeps the layout when the text lays out the same in the new width.
    void widthChanged();
    // Replaces the text (set by code), keeping the layout when it is the same text.
    void setStyled(StyledText value);
    Layout& layout();
    // What is laid out: the text, masked for a password, with the composition at the caret.
    const StyledText& shownText();
    // The caret's line in the field's pixels: x, top and height.
    geom::Rectangle caretBox();
    // The user's edit: replaces the selection, keeps the caret after it, dispatches "change".
    void userReplace(const std::string& utf8);
    void userDelete(bool forward);
    void moveCaret(int to, bool extend);
    void startInput(Host& host);
    void stopInput();
    void setPlain(const std::string& value);
    // Parses the HTML text last set again (after a change of the sheet or condenseWhite).
    void reparseHtml();
    // The field's box on the native stage in pixels (for the input method's window).
    geom::Rectangle stageBox() const;

    std::string type_ = "dynamic";
    int maxChars_ = 0;
    std::string restrictText_;
    RestrictPattern restrict_;
    bool displayAsPassword_ = false;
    int selectionBegin_ = 0;
    int selectionEnd_ = 0;
    bool caretAtBegin_ = false;  // only with a selection that is not empty
    std::string composition_;
    int compositionCursor_ = 0;
    std::unique_ptr<StyledText> shown_;  // built when masked or composing
    bool focused_ = false;
    // The stage root of the host whose text input the field started (empty while it runs none).
    std::weak_ptr<display::Sprite> inputRoot_;
    std::uint64_t revision_ = 0;
    std::string autoSize_ = "none";
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    std::uint32_t borderColor_ = 0;
    bool mouseWheelEnabled_ = true;
    bool condenseWhite_ = false;
    std::shared_ptr<StyleSheet> styleSheet_;
    // The HTML text last set, while the text is still what it made.
    std::optional<std::string> htmlSource_;
    double width_ = 100.0;
    double height_ = 100.0;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    bool embedFonts_ = false;
    std::string antiAliasType_ = "normal";
    std::string gridFitType_ = "pixel";
    double sharpness_ = 0;
    double thickness_ = 0;
    TextFormat defaultFormat_;
    std::unique_ptr<StyledText> text_;
    std::vector<std::shared_ptr<filters::BitmapFilter>> filters_;
    std::unique_ptr<Layout> layout_;
};

}  // namespace platform::text
