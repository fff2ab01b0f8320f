#pragma once
// The default text renderer: lays its text out with a bitmap font and draws it as one batch of
// glyph quads. The format in use is `disabledTextFormat` while the renderer is disabled (when one
// is set), else `textFormat`; with neither, the built-in mini font at its own size in white.
//
// Lines break at line feeds and carriage returns, and words wrap at the width available: the
// explicit width when one is set, else `maxWidth` (no wrapping while it is infinite). A word longer
// than the width stays on its line. The measured size is the widest line by the number of lines
// times the line height; lines are aligned by the format's "left", "center" or "right" within the
// explicit width, or within the measured width.
//
// Laying out and drawing the same text again allocates nothing once the glyph lists have grown.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lattice/core/ITextRenderer.h"
#include "lattice/core/LatticeControl.h"

namespace engine::display {
class Image;
class QuadBatch;
}
namespace engine::text { class BitmapChar; }
namespace lattice::text { class BitmapFontTextFormat; }

namespace lattice::controls::text {

class BitmapFontTextRenderer : public core::LatticeControl, public core::ITextRenderer {
public:
    using FormatPtr = std::shared_ptr<lattice::text::BitmapFontTextFormat>;

    BitmapFontTextRenderer();
    ~BitmapFontTextRenderer() override;

    const std::string& text() const noexcept override { return mText; }
    void setText(std::string_view value) override;
    const FormatPtr& textFormat() const noexcept { return mTextFormat; }
    void setTextFormat(FormatPtr value);
    const FormatPtr& disabledTextFormat() const noexcept { return mDisabledTextFormat; }
    void setDisabledTextFormat(FormatPtr value);

    // From the top of the text to the baseline of its first line, in the current format.
    double baseline() override;
    platform::geom::Point measureText(platform::geom::Point* result = nullptr) override;

    double maxWidth() const noexcept override { return LatticeControl::maxWidth(); }
    void setMaxWidth(double value) override { LatticeControl::setMaxWidth(value); }
    void setSize(double width, double height) override { LatticeControl::setSize(width, height); }

    // The control's properties and text (any value, as its string), textFormat and
    // disabledTextFormat (a Boxed<FormatPtr>; null or undefined clears), for property bags.
    const engine::utils::PropertyTable& propertyTable() const override;

    // The format in use now (see the class comment); makes the default one when needed.
    const FormatPtr& currentTextFormat();
    // The glyph quads (for tests).
    const std::shared_ptr<engine::display::QuadBatch>& characterBatch() const noexcept { return mCharacterBatch; }

protected:
    void draw() override;

private:
    struct Glyph {
        const engine::text::BitmapChar* character;
        double x;
        double y;
    };
    struct Size {
        double width;
        double height;
    };

    // Places the glyphs of the text within the width (NaN or infinity: no wrapping) and returns
    // the measured size.
    Size layout(double availableWidth);
    void fillBatch(const lattice::text::BitmapFontTextFormat& format);

    std::string mText;
    FormatPtr mTextFormat;
    FormatPtr mDisabledTextFormat;
    FormatPtr mDefaultTextFormat;
    std::shared_ptr<engine::display::QuadBatch> mCharacterBatch;
    std::shared_ptr<engine::display::Image> mHelperImage;
    std::u16string mCodes;
    std::vector<Glyph> mGlyphs;
    std::vector<std::size_t> mLineStarts;  // index of each line's first glyph
    std::vector<double> mLineWidths;
    double mScale = 1;
};

}  // namespace lattice::controls::text
