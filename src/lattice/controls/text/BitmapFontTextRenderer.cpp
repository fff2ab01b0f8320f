/*
 * Turns a string into positioned glyphs of a bitmap font and draws them as one batch of quads.
 * layout() fills the glyph list, the line lists and the scale, and fillBatch() reads them, so
 * layout() has to run first with the same format. draw() runs the two in that order when the text,
 * styles, state or size changed. measureText() may run layout() by itself, which rewrites those
 * shared lists but leaves the quads already in the batch as they are.
 */
#include "lattice/controls/text/BitmapFontTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/text/BitmapFontTextFormat.h"
#include "platform/Boxed.h"
#include "platform/utils/Utf8.h"

namespace lattice::controls::text {

using lattice::text::BitmapFontTextFormat;

namespace {

constexpr char16_t kSpace = 32;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kCarriageReturn = 13;

// The built-in font, registered under its name on first use as the engine's text field does.
std::shared_ptr<engine::text::BitmapFont> miniFont() {
    auto font = engine::text::TextField::getBitmapFont(engine::text::BitmapFont::MINI);
    if (!font) {
        font = std::make_shared<engine::text::BitmapFont>();
        engine::text::TextField::registerBitmapFont(font);
    }
    return font;
}

}  // namespace

BitmapFontTextRenderer::BitmapFontTextRenderer() {
    mCharacterBatch = std::make_shared<engine::display::QuadBatch>();
    mCharacterBatch->setTouchable(false);
    addChild(mCharacterBatch);
}

BitmapFontTextRenderer::~BitmapFontTextRenderer() = default;

void BitmapFontTextRenderer::setText(std::string_view value) {
    if (mText == value) return;
    mText.assign(value);
    invalidate(INVALIDATION_FLAG_DATA);
}

void BitmapFontTextRenderer::setTextFormat(FormatPtr value) {
    if (mTextFormat == value) return;
    mTextFormat = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void BitmapFontTextRenderer::setDisabledTextFormat(FormatPtr value) {
    if (mDisabledTextFormat == value) return;
    mDisabledTextFormat = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

namespace {

// A format given by a property bag: a boxed format pointer, or nothing.
BitmapFontTextRenderer::FormatPtr formatOf(const platform::Value& value) {
    auto box = value.refAs<platform::Boxed<BitmapFontTextRenderer::FormatPtr>>();
    return box ? box->value : nullptr;
}

}  // namespace

const engine::utils::PropertyTable& BitmapFontTextRenderer::propertyTable() const {
    using R = BitmapFontTextRenderer;
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&LatticeControl::propertyTable())
            .addValue<R>("text", [](R& r, const platform::Value& v) { r.setText(v.isNullish() ? "" : v.toString()); })
            .addValue<R>("textFormat", [](R& r, const platform::Value& v) { r.setTextFormat(formatOf(v)); })
            .addValue<R>("disabledTextFormat",
                         [](R& r, const platform::Value& v) { r.setDisabledTextFormat(formatOf(v)); });
    return table;
}

const BitmapFontTextRenderer::FormatPtr& BitmapFontTextRenderer::currentTextFormat() {
    if (!_isEnabled && mDisabledTextFormat) return mDisabledTextFormat;
    if (mTextFormat) return mTextFormat;
    if (!mDefaultTextFormat) mDefaultTextFormat = std::make_shared<BitmapFontTextFormat>(miniFont());
    return mDefaultTextFormat;
}

double BitmapFontTextRenderer::baseline() {
    const BitmapFontTextFormat& format = *currentTextFormat();
    // Worked out here because mScale holds the scale of the last layout(), which may not have run
    // yet for this format. Size 24 with a font of size 16 gives 1.5; a NaN size gives a NaN scale,
    // which counts as 1, the font's own size.
    const double scale = format.size / format.font->size();
    return format.font->baseline() * (std::isnan(scale) ? 1 : scale);
}

platform::geom::Point BitmapFontTextRenderer::measureText(platform::geom::Point* result) {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    platform::geom::Point size(_explicitWidth, _explicitHeight);
    if (needsWidth || needsHeight) {
        const Size measured = layout(needsWidth ? _maxWidth : _explicitWidth);
        // The upper bound is raised to the lower one because std::clamp needs ordered bounds: with
        // a minimum of 50 and a maximum of 30, the result is 50.
        if (needsWidth) size.x = std::clamp(measured.width, _minWidth, std::max(_minWidth, _maxWidth));
        if (needsHeight) size.y = std::clamp(measured.height, _minHeight, std::max(_minHeight, _maxHeight));
    }
    if (result) *result = size;
    return size;
}

// Places the glyphs in one pass with a moving pen. The last white space is remembered, and when a
// glyph would cross the width, the word begun after it is shifted down one line. For text that
// isn't empty, mLineStarts and mLineWidths end with one entry per line, which the alignment at the
// end relies on.
BitmapFontTextRenderer::Size BitmapFontTextRenderer::layout(double availableWidth) {
    const BitmapFontTextFormat& format = *currentTextFormat();
    const engine::text::BitmapFont& font = *format.font;
    mScale = format.size / font.size();
    if (std::isnan(mScale)) mScale = 1;
    const double scale = mScale;
    const double letterSpacing = format.letterSpacing;
    const double lineHeight = font.lineHeight() * scale;
    const bool wraps = !std::isnan(availableWidth) && !std::isinf(availableWidth);

    mGlyphs.clear();
    mLineStarts.clear();
    mLineWidths.clear();
    if (mText.empty()) return {0, 0};
    platform::utils::toUtf16(mText, mCodes);

    double penX = 0;
    double penY = 0;
    double lineWidth = 0;         // up to the end of the line's last glyph
    double widthBeforeBreak = 0;  // the line's width up to its last white space
    double breakX = -1;           // the pen where the word after the last white space starts (-1: none)
    std::size_t breakGlyph = 0;   // index of that word's first glyph
    int previous = -1;
    mLineStarts.push_back(0);
    for (char16_t code : mCodes) {
        // A forced break ends the line even when nothing follows: "ab" and a line feed give two
        // lines, the second with width 0 and no glyphs, and the height counts both.
        if (code == kLineFeed || code == kCarriageReturn) {
            mLineWidths.push_back(lineWidth);
            mLineStarts.push_back(mGlyphs.size());
            penX = lineWidth = widthBeforeBreak = 0;
            penY += lineHeight;
            breakX = -1;
            previous = -1;
            continue;
        }
        const engine::text::BitmapChar* character = font.getChar(code);
        // A character the font lacks takes no room and leaves `previous` alone, so kerning joins
        // the known characters on either side of it.
        if (!character) continue;
        if (format.isKerningEnabled && previous >= 0) penX += character->getKerning(previous) * scale;
        previous = code;
        const double advance = character->xAdvance() * scale;
        if (code == kSpace || code == kTab) {
            // White space moves the pen but not lineWidth, so trailing spaces don't count in the
            // measured width. Leading spaces leave widthBeforeBreak at 0, and no wrap happens at
            // them.
            if (lineWidth > 0) widthBeforeBreak = lineWidth;
            penX += advance + letterSpacing;
            breakX = penX;
            breakGlyph = mGlyphs.size();
            continue;
        }
        const double right = penX + (character->xOffset() + character->width()) * scale;
        // Example with width 120, glyphs 20 wide, a space of 10 and the text "aaaa bbbb": the
        // space sets widthBeforeBreak to 80 and breakX to 90. The first b ends at 110 and fits;
        // the second would end at 130, so the first moves from 90 to 0 and the pen from 110 to 20.
        // Without earlier white space on the line, or with no glyph before it, the word overflows
        // instead.
        if (wraps && right > availableWidth && breakX > 0 && widthBeforeBreak > 0) {
            // The word that started after the last white space moves to the next line.
            for (std::size_t i = breakGlyph; i < mGlyphs.size(); ++i) {
                mGlyphs[i].x -= breakX;
                mGlyphs[i].y += lineHeight;
            }
            mLineWidths.push_back(widthBeforeBreak);
            mLineStarts.push_back(breakGlyph);
            penX -= breakX;
            // When the word's first glyph is the one that crosses, lineWidth still ends before the
            // white space and the difference is negative, hence the floor of 0.
            lineWidth = std::max(0.0, lineWidth - breakX);
            penY += lineHeight;
            breakX = -1;
            widthBeforeBreak = 0;
        }
        mGlyphs.push_back({character, penX + character->xOffset() * scale, penY + character->yOffset() * scale});
        penX += advance;
        // Taken before the letter spacing is added, so a line has no spacing after its last glyph.
        lineWidth = penX;
        penX += letterSpacing;
    }
    mLineWidths.push_back(lineWidth);

    double width = 0;
    for (double w : mLineWidths) width = std::max(width, w);
    const double height = penY + lineHeight;

    // Alignment within the explicit width, or within the widest line.
    const double alignWidth = std::isnan(_explicitWidth) ? width : _explicitWidth;
    const double factor = format.align == "center" ? 0.5 : format.align == "right" ? 1.0 : 0.0;
    if (factor > 0) {
        for (std::size_t line = 0; line < mLineStarts.size(); ++line) {
            // Offsets are whole numbers: a line of 60 centered in 101 would move by 20.5 and moves
            // by 21. A line wider than the explicit width gets a negative offset and sticks out on
            // the left, or on both sides when centered.
            const double offset = std::round((alignWidth - mLineWidths[line]) * factor);
            const std::size_t end = line + 1 < mLineStarts.size() ? mLineStarts[line + 1] : mGlyphs.size();
            for (std::size_t i = mLineStarts[line]; i < end; ++i) mGlyphs[i].x += offset;
        }
    }
    return {width, height};
}

void BitmapFontTextRenderer::fillBatch(const BitmapFontTextFormat& format) {
    mCharacterBatch->reset();
    for (const Glyph& glyph : mGlyphs) {
        const auto& texture = glyph.character->texture();
        if (!texture) continue;
        // One image stands in for each glyph in turn, so texture, size, position, scale and color
        // are set again before it is added.
        if (!mHelperImage) {
            mHelperImage = std::make_shared<engine::display::Image>(texture);
        } else {
            mHelperImage->setTexture(texture);
        }
        mHelperImage->readjustSize();
        mHelperImage->setX(glyph.x);
        mHelperImage->setY(glyph.y);
        mHelperImage->setScaleX(mScale);
        mHelperImage->setScaleY(mScale);
        mHelperImage->setColor(format.color);
        mCharacterBatch->addImage(*mHelperImage);
    }
}

void BitmapFontTextRenderer::draw() {
    // The state flag counts because enabling or disabling the renderer can switch the format.
    if (!isInvalid(INVALIDATION_FLAG_DATA) && !isInvalid(INVALIDATION_FLAG_STYLES) &&
        !isInvalid(INVALIDATION_FLAG_STATE) && !isInvalid(INVALIDATION_FLAG_SIZE)) {
        return;
    }
    const Size measured = layout(std::isnan(_explicitWidth) ? _maxWidth : _explicitWidth);
    fillBatch(*currentTextFormat());
    setSizeInternal(measured.width, measured.height, false);
}

}  // namespace lattice::controls::text
