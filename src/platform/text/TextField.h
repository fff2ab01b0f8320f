#pragma once
// The platform's native text field: lays out and rasterises text (plain or the HTML subset of
// StyledText) with the system's fonts, for drawing into platform bitmaps. Sizes are pixels. The
// text is drawn from (2, 2) and wraps at width - 4 (a 2-pixel gutter on each side); what lies
// outside the field's box is clipped, filters draw beyond it.
//
// Fonts: a family name that is not installed falls back through the system's font configuration.
// With embedFonts on, only fonts registered by registerEmbeddedFont are used: runs in other
// families are neither measured nor drawn (a text wholly in such families measures 0 x 0).

#include <memory>
#include <string>
#include <vector>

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

    double width() const { return width_; }
    void setWidth(double value);
    double height() const { return height_; }
    void setHeight(double value);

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
    // Applies every member of format to the whole text.
    void setTextFormat(const TextFormat& format);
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

    // Draws the field (box at the origin) into the bitmap through the matrix (null: identity).
    void drawInto(display::BitmapData& target, const geom::Matrix* matrix);

    // Registers a font file for embedded use; returns false when the file holds no font.
    static bool registerEmbeddedFont(const std::string& path);
    static bool isEmbeddedFamily(const std::string& family);

private:
    struct Layout;
    void invalidate();
    Layout& layout();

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
