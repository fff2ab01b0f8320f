#pragma once
// The platform's native text field: lays out and rasterises text (plain or the HTML subset of
// StyledText) with the system's fonts, for drawing into platform bitmaps. Sizes are pixels. The
// text is drawn from (2, 2) and wraps at width - 4 (a 2-pixel gutter on each side); what lies
// outside the field's box is clipped, filters draw beyond it.
//
// Fonts: a family name that is not installed falls back through the system's font configuration.
// With embedFonts on, only fonts registered by registerEmbeddedFont are used: runs in other
// families are neither measured nor drawn (a text wholly in such families measures 0 x 0).
//
// Character positions (setTextFormat, getCharBoundaries) count UTF-16 code units of text(), where
// each paragraph break is one unit.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"

#include "platform/text/TextFormat.h"

namespace platform::display { class BitmapData; }
namespace platform::filters { class BitmapFilter; }
namespace platform::geom { class Matrix; }

namespace platform::text {

class StyledText;

class TextField {
public:
    TextField();
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    // Where the field sits in its parent (the box's top-left corner), as a display object.
    double x() const { return x_; }
    void setX(double value) { x_ = value; }
    double y() const { return y_; }
    void setY(double value) { y_ = value; }
    // Whether the field takes pointer input (true at first).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool value) { mouseEnabled_ = value; }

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
    void setBackground(bool value) { background_ = value; }
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t value) { backgroundColor_ = value & 0xFFFFFF; }

    bool multiline() const { return multiline_; }
    void setMultiline(bool value) { multiline_ = value; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool value);
    bool selectable() const { return selectable_; }
    void setSelectable(bool value) { selectable_ = value; }
    const std::string& antiAliasType() const { return antiAliasType_; }
    void setAntiAliasType(const std::string& value) { antiAliasType_ = value; }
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
    int length() const;
    int numLines();

    const std::vector<std::shared_ptr<filters::BitmapFilter>>& filters() const { return filters_; }
    // Keeps copies of the filters, as the runtime does.
    void setFilters(const std::vector<std::shared_ptr<filters::BitmapFilter>>& value);

    // The size of the laid-out text in pixels, without the gutter.
    double textWidth();
    double textHeight();

    // The box of the character at charIndex in the field's pixels (the gutter included): the
    // character's advance and its line's height. None for an index outside the text, a paragraph
    // break, or a character that is not laid out (a family left out by embedFonts).
    std::optional<geom::Rectangle> getCharBoundaries(int charIndex);

    // Draws the field (box at the origin) into the bitmap through the matrix (null: identity).
    void drawInto(display::BitmapData& target, const geom::Matrix* matrix);

    // Registers a font file for embedded use; returns false when the file holds no font.
    static bool registerEmbeddedFont(const std::string& path);
    // Registers an installed font family for embedded use under its name (any case); returns false
    // when no installed font has that family (fall-backs do not count).
    static bool registerEmbeddedFamily(const std::string& family);
    static bool isEmbeddedFamily(const std::string& family);

private:
    struct Layout;
    void invalidate();
    // After a change of the text or the box: drops the layout and fits the box when auto-sizing.
    void changed();
    Layout& layout();

    double x_ = 0.0;
    double y_ = 0.0;
    bool mouseEnabled_ = true;
    std::string autoSize_ = "none";
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    double width_ = 100.0;
    double height_ = 100.0;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    bool embedFonts_ = false;
    std::string antiAliasType_ = "normal";
    TextFormat defaultFormat_;
    std::unique_ptr<StyledText> text_;
    std::vector<std::shared_ptr<filters::BitmapFilter>> filters_;
    std::unique_ptr<Layout> layout_;
};

}  // namespace platform::text
