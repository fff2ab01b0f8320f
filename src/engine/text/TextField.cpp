/*
 * Shows text in one of two ways, depending on whether the bitmap-font registry knows the font
 * name: drawn by a shared native field into a bitmap that becomes a texture, or composed of glyph
 * quads in a batch. Most setters only store a value and set mRequiresRedraw; redraw() rebuilds the
 * contents when the field is rendered, flattened or measured, then refits the border. Either way
 * of drawing may change the box in mHitArea, which is why measuring can force a redraw. The native
 * field, the auto-scale memo and the default texture format are shared between fields.
 */
#include "engine/text/TextField.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/core/ContextObject.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextBorder.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/getNextPowerOfTwo.h"
#include "engine/utils/RectangleUtil.h"
#include "engine/utils/VAlign.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/gpu/GpuContext.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Trace.h"

namespace engine::text {

namespace {

// When off, each redraw of rendered text makes a new texture, even at an unchanged size.
bool sKeepingTextures = true;
// When off, getBounds redraws a changed field first in every case.
bool sBoundingWithoutDrawing = true;

// Whether a bitmap of width x height pixels at `scale` made `texture` (Texture::fromBitmapData): a
// root of that size, or the top-left corner of the power-of-two root it owns; and whether that root
// can take another such bitmap as a new texture of that size would hold it.
bool madeForBitmapOf(const textures::Texture& texture, int width, int height, double scale, std::string_view format) {
    const textures::ConcreteTexture* root = texture.root();
    if (!root || root->isDisposed() || root->mipMapping() || root->repeat() || root->scale() != scale ||
        root->format() != format || texture.nativeWidth() != width || texture.nativeHeight() != height)
        return false;
    // The sizes were compared above, so a texture that is its own root has passed every test.
    if (root == &texture) return true;
    const auto* sub = dynamic_cast<const textures::SubTexture*>(&texture);
    if (!sub || sub->parent().get() != root || !sub->ownsParent() || sub->rotated() || sub->frame()) return false;
    const platform::geom::Rectangle clip = sub->clipping();
    // A 100 by 30 bitmap needs a 128 by 32 root here; any other root size means the texture was
    // not made for such a bitmap.
    return clip.x == 0 && clip.y == 0 && root->nativeWidth() == utils::getNextPowerOfTwo(width) &&
           root->nativeHeight() == utils::getNextPowerOfTwo(height);
}

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
    // where char is signed.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string& defaultFormat() {
    // Our GPU layer has no 16-bit packed format, so rendered text uses "bgra".
    static std::string format = "bgra";
    return format;
}

TextField::BitmapFontMap& fallbackFonts() {
    static TextField::BitmapFontMap fonts;
    return fonts;
}

// Stands for "no limit" as the box side in an auto-sized direction.
constexpr double kMaxInt = 2147483647.0;

}  // namespace

TextField::TextField(int width, int height, const std::string& text, const std::string& fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : mFontSize(fontSize), mColor(color), mText(text), mBold(bold), mHitArea(0, 0, width, height) {
    // Picks between native and composed text and marks the field for its first redraw; nothing is
    // drawn in the constructor.
    assignFontName(fontName);
    addEventListener(events::Event::FLATTEN, events::listen(this, &TextField::onFlatten));
}

TextField::~TextField() = default;

void TextField::dispose() {
    // Names the same object and method as the constructor's call, so that the listener added there
    // is the one removed.
    removeEventListener(events::Event::FLATTEN, events::listen(this, &TextField::onFlatten));
    // The field made this texture for itself, so it releases it here along with its image.
    if (mImage && mImage->texture()) mImage->texture()->dispose();
    if (mQuadBatch) mQuadBatch->dispose();
    DisplayObjectContainer::dispose();
}

void TextField::onFlatten() {
    // Flattening captures the contents as they are, so pending changes have to be drawn first.
    if (mRequiresRedraw) redraw();
}

void TextField::render(core::RenderSupport& support, double parentAlpha) {
    if (mRequiresRedraw) redraw();
    DisplayObjectContainer::render(support, parentAlpha);
}

void TextField::redraw() {
    if (!mRequiresRedraw) return;
    if (mIsRenderedText) createRenderedContents();
    else createComposedContents();
    // Comes after the contents, since drawing them may change the box that the border is fitted
    // to.
    updateBorder();
    // Cleared last: if drawing throws, the redraw stays pending.
    mRequiresRedraw = false;
}

// --- rendered text ---------------------------------------------------------------------------

void TextField::disposeImage() {
    if (!mImage) return;
    // The member still holds the image after its removal, so its texture can be reached on the
    // next line.
    mImage->removeFromParent(true);
    if (mImage->texture()) mImage->texture()->dispose();
    mImage.reset();
}

namespace {

// Whether any word of the row is not 0.
bool anyInRow(const std::uint32_t* row, int w) {
    int x = 0;
    std::uint32_t any = 0;
#if defined(__SSE2__)
    __m128i acc = _mm_setzero_si128();
    for (; x + 8 <= w; x += 8)
        acc = _mm_or_si128(acc, _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4))));
    // The mask is 0xFFFF when all four lanes of the accumulated words are 0, so any other mask
    // means ink.
    any = _mm_movemask_epi8(_mm_cmpeq_epi32(acc, _mm_setzero_si128())) != 0xFFFF;
#endif
    // Takes the words left over by the steps of eight, 3 of them at a width of 19, or the whole
    // row without SSE2.
    for (; x < w; ++x) any |= row[x];
    return any != 0;
}

// Each column's word or'ed with the row's word below it.
void orInto(std::uint32_t* columns, const std::uint32_t* row, int w) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= w; x += 4) {
        auto* c = reinterpret_cast<__m128i*>(columns + x);
        _mm_storeu_si128(c, _mm_or_si128(_mm_loadu_si128(c), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x))));
    }
#endif
    for (; x < w; ++x) columns[x] |= row[x];
}

// The texels of the bitmap that are not clear: their bounding area (empty when all are clear). Rows
// are tested whole, eight words a step, and the inked ones folded into one row of columns; most of a
// label's field is clear.
textures::ConcreteTexture::TexelArea inkOf(const platform::display::BitmapData& bitmap) {
    const int w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0) return {};
    const std::uint32_t* px = bitmap.data();
    std::vector<std::uint32_t> columns(std::size_t(w), 0u);
    // Starting with the bounds crossed makes y1 <= y0 hold exactly when no row had ink.
    int y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = px + std::size_t(y) * std::size_t(w);
        if (!anyInRow(row, w)) continue;
        orInto(columns.data(), row, w);
        // The area is half-open: ink in rows 5 to 9 gives y0 = 5 and y1 = 10.
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (y1 <= y0) return {};
    // The two scans need no bounds check, because at least one inked row was folded in and so some
    // column is not 0.
    int x0 = 0, x1 = w;
    while (columns[std::size_t(x0)] == 0) ++x0;
    while (columns[std::size_t(x1) - 1] == 0) --x1;
    return {x0, y0, x1, y1};
}

}  // namespace

void TextField::createRenderedContents() {
    // Left from a time when the field used a bitmap font; only one kind of contents is kept.
    if (mQuadBatch) {
        mQuadBatch->removeFromParent(true);
        mQuadBatch.reset();
    }
    if (!mTextBounds) mTextBounds = std::make_unique<Rectangle>();
    const double scale = core::Engine::contentScaleFactor();
    auto bitmap = renderText(scale, *mTextBounds);
    // The box takes on the bitmap's whole pixels: a width of 100.3 at scale 2 is 200.6 pixels, cut
    // to 200, and becomes 100. Auto-sizing and clipping reach the box in the same way.
    mHitArea.width = bitmap->width() / scale;
    mHitArea.height = bitmap->height() / scale;

    // The same pixel size as the texture drawn last: the new words replace its texels, as a new
    // texture of that size would hold them (the upload covers it whole).
    if (sKeepingTextures && mImage && mImage->texture() &&
        madeForBitmapOf(*mImage->texture(), bitmap->width(), bitmap->height(), scale, defaultFormat())) {
        // The image, its texture and the restore handler all stay in place; the handler still
        // fits, as root and scale are unchanged.
        mImage->texture()->root()->uploadBitmapData(*bitmap);
        // Has to be set again with every upload, since the new words cover other texels, and
        // before the bitmap is disposed.
        mImage->texture()->root()->setInkArea(inkOf(*bitmap));
        bitmap->dispose();
        return;
    }
    auto texture = textures::Texture::fromBitmapData(bitmap, false, false, scale, defaultFormat(), false);
    // What of it is not clear: the drawing may leave the rest out (core::HiddenDrawing).
    if (textures::ConcreteTexture* root = texture->root(); root && root->nativeWidth() >= bitmap->width() &&
                                                           root->nativeHeight() >= bitmap->height())
        root->setInkArea(inkOf(*bitmap));
    if (textures::ConcreteTexture* root = texture->root()) {
        // The texture's callback holds the field weakly, so it does not keep it alive; once the
        // field is gone, a restore uploads nothing.
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        root->setOnRestore([weak, scale, root] {
            auto self = weak.lock();
            if (!self) return;
            auto* field = static_cast<TextField*>(self.get());
            if (!field->mTextBounds) field->mTextBounds = std::make_unique<Rectangle>();
            // The pixels are not kept in memory; a restore draws them again from the field's
            // properties as they are then.
            auto redrawn = field->renderText(scale, *field->mTextBounds);
            root->uploadBitmapData(*redrawn);
            redrawn->dispose();
        });
    }
    bitmap->dispose();

    if (!mImage) {
        mImage = std::make_shared<display::Image>(texture);
        mImage->setTouchable(false);
        addChild(mImage);
    } else {
        // Reached when the old texture could not be reused, for example after a change of size or
        // format. It is released before the image gets the new one, whose size readjustSize then
        // takes over.
        if (mImage->texture()) mImage->texture()->dispose();
        mImage->setTexture(texture);
        mImage->readjustSize();
    }
}

void TextField::setKeepingTextures(bool on) { sKeepingTextures = on; }

void TextField::setBoundingWithoutDrawing(bool on) { sBoundingWithoutDrawing = on; }

platform::text::TextField& TextField::nativeTextField() {
    static platform::text::TextField field;
    return field;
}

std::shared_ptr<platform::display::BitmapData> TextField::renderText(double scale, Rectangle& resultTextBounds) {
    // From here to the end lengths are bitmap pixels, points times scale; only the resulting
    // bounds are divided back.
    double width = mHitArea.width * scale;
    double height = mHitArea.height * scale;
    std::string hAlign = mHAlign;
    std::string vAlign = mVAlign;
    // In an auto-sized direction the box has no real extent yet, so centring or right alignment
    // would have nothing to refer to.
    if (isHorizontalAutoSize()) {
        width = kMaxInt;
        hAlign = "left";
    }
    if (isVerticalAutoSize()) {
        height = kMaxInt;
        vAlign = "top";
    }

    platform::text::TextFormat format(mFontName, mFontSize * scale, mColor, mBold, mItalic, mUnderline, "", "",
                                      hAlign);
    format.kerning = mKerning;

    // The field is shared and still has the last label's settings, so each property that a label
    // can change must be set again here.
    platform::text::TextField& field = nativeTextField();
    // Set before the text, because newly set text takes the default format.
    field.setDefaultTextFormat(format);
    field.setWidth(width);
    field.setHeight(height);
    field.setAntiAliasType("advanced");
    // Labels keep unhinted outlines: their bitmaps are shown scaled by the content scale factor,
    // where outlines fitted to the bitmap's pixels would not stay on the screen's.
    field.setGridFitType("none");
    field.setSelectable(false);
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setText(mText);
    field.setEmbedFonts(true);
    field.setFilters(mNativeFilters);
    // A zero measure is taken to mean that the embedded fonts cannot show the text, and the field
    // turns to device fonts. Empty text ends up here too.
    if (field.textWidth() == 0.0 || field.textHeight() == 0.0) field.setEmbedFonts(false);

    formatText(field, format);
    // Must precede the measuring below, which reads the size that auto-scaling settled on.
    if (mAutoScale) autoScaleNativeTextField(field);

    const double textWidth = field.textWidth();
    const double textHeight = field.textHeight();
    if (isHorizontalAutoSize()) {
        // A text 61.2 pixels wide gives ceil(66.2) = 67.
        width = std::ceil(textWidth + 5);
        field.setWidth(width);
    }
    if (isVerticalAutoSize()) {
        height = std::ceil(textHeight + 4);
        field.setHeight(height);
    }
    // Written as a negation so that NaN becomes 1 as well; a bitmap needs at least one pixel a
    // side.
    if (!(width >= 1)) width = 1;
    if (!(height >= 1)) height = 1;

    // A bitmap beyond the GPU's largest texture side cannot become a texture: clip it.
    const platform::gpu::GpuContext* context = core::Engine::context();
    // Without a context the limit is taken to be 2048.
    const double maxSide = context ? context->maxTextureSize() : 2048;
    if (width > maxSide || height > maxSide) {
        static bool warned = false;
        // Traced once per run, not once per label.
        if (!warned) {
            platform::utils::trace("[Engine] Warning: text bitmap larger than the largest texture side; clipped.");
            warned = true;
        }
        width = std::min(width, maxSide);
        height = std::min(height, maxSide);
    }

    // The horizontal offset is used only for the reported bounds, as the field itself aligns each
    // line through the format. The vertical one also moves the drawing, which otherwise starts at
    // the top.
    double textOffsetX = 0;
    if (hAlign == "left") textOffsetX = 2;
    else if (hAlign == "center") textOffsetX = (width - textWidth) / 2;
    else if (hAlign == "right") textOffsetX = width - textWidth - 2;
    double textOffsetY = 0;
    if (vAlign == "top") textOffsetY = 2;
    else if (vAlign == "center") textOffsetY = (height - textHeight) / 2;
    else if (vAlign == "bottom") textOffsetY = height - textHeight - 2;

    const Point filterOffset = calculateFilterOffset(field, hAlign, vAlign);

    auto bitmap = std::make_shared<platform::display::BitmapData>(int(width), int(height), true, 0x0);
    // With a height of 40, a text height of 21, centred and without filters, the offset is 9.5,
    // cut to 9, and the text is drawn 7 down. For "top" the shift is 2 - 2 = 0.
    platform::geom::Matrix drawMatrix(1, 0, 0, 1, filterOffset.x, filterOffset.y + std::trunc(textOffsetY) - 2);
    field.drawInto(*bitmap, &drawMatrix);
    // The shared field does not hold on to this label's words after the drawing.
    field.setText("");

    resultTextBounds.setTo((textOffsetX + filterOffset.x) / scale, (textOffsetY + filterOffset.y) / scale,
                           textWidth / scale, textHeight / scale);
    return bitmap;
}

// Called once the text is set and before auto-scaling and measuring, so formatting applied at this
// point would count in both.
void TextField::formatText(platform::text::TextField&, const platform::text::TextFormat&) {}

namespace {

// The sizes the auto-scaling chose, by everything its layouts depend on: a label shown again (the
// same words in the same box, as when a screen is built anew) takes the size without measuring
// each size on the way down. The value is the size last applied, or none when the text fitted as
// it was. Cleared when full and when the fonts change.
class AutoScaleMemo {
public:
    // Must hold everything that can change a measurement; a setting that renderText starts to vary
    // has to be added, or labels would share sizes that do not fit them.
    static std::string key(platform::text::TextField& field, const std::string& text) {
        const platform::text::TextFormat& f = field.defaultTextFormat();
        std::string k;
        k.reserve(text.size() + f.font.size() + f.align.size() + 96);
        // Doubles go in as raw bytes: exact, and of fixed length, so they need no separator.
        const auto number = [&k](double v) {
            k.append(reinterpret_cast<const char*>(&v), sizeof v);
        };
        number(f.size);
        number(f.leading);
        number(field.width());
        number(field.height());
        k += char('0' + f.bold) + std::string(1, char('0' + f.italic)) + char('0' + f.underline) +
             char('0' + f.kerning) + char('0' + field.embedFonts()) + char('0' + field.wordWrap()) +
             char('0' + field.multiline());
        k.append(reinterpret_cast<const char*>(&f.color), sizeof f.color);
        k += f.font;
        // The zero byte keeps neighbouring strings apart: "ab" with "c" and "a" with "bc" would
        // otherwise give the same key.
        k += '\0';
        k += f.align;
        k += '\0';
        k += f.url;
        k += '\0';
        k += f.target;
        k += '\0';
        k += text;
        return k;
    }
    // Null means the key is unknown. A pointer to an empty optional is a hit as well and says that
    // the text fitted without a change. Use the pointer before the next keep(), which may clear
    // the map.
    const std::optional<double>* find(const std::string& k) {
        check();
        const auto it = mSizes.find(k);
        return it == mSizes.end() ? nullptr : &it->second;
    }
    void keep(std::string k, std::optional<double> size) {
        check();
        // At 2048 entries the whole map is dropped rather than its oldest entry, which needs no
        // record of use.
        if (mSizes.size() >= kLimit) mSizes.clear();
        mSizes.emplace(std::move(k), size);
    }

private:
    static constexpr std::size_t kLimit = 2048;
    void check() {
        // Sizes measured with one set of fonts may be wrong for another. Both find() and keep()
        // come through here, so neither works on outdated entries.
        const std::uint64_t generation = platform::text::TextField::fontsGeneration();
        if (generation != mGeneration) mSizes.clear(), mGeneration = generation;
    }
    std::unordered_map<std::string, std::optional<double>> mSizes;
    std::uint64_t mGeneration = 0;
};

AutoScaleMemo& autoScaleMemo() {
    static AutoScaleMemo memo;
    return memo;
}

}  // namespace

void TextField::autoScaleNativeTextField(platform::text::TextField& textField) {
    // The field's whole text takes one format in every step below, so the size last applied is
    // all the steps leave behind.
    std::string key = AutoScaleMemo::key(textField, mText);
    if (const std::optional<double>* known = autoScaleMemo().find(key)) {
        // On a hit only the size differs from the default format, so one setTextFormat call brings
        // the field to the state the measured run left.
        if (*known) {
            platform::text::TextFormat format = textField.defaultTextFormat();
            format.size = **known;
            textField.setTextFormat(format);
        }
        return;
    }
    const std::optional<double> applied = fitNativeTextField(textField);
    autoScaleMemo().keep(std::move(key), applied);
}

std::optional<double> TextField::fitNativeTextField(platform::text::TextField& textField) {
    // Sizes above the largest the field draws look the same: the shrinking starts there.
    double size = std::min(textField.defaultTextFormat().size, platform::text::TextFormat::MAX_DRAWN_SIZE);
    // The text has to stay 4 pixels below each side of the field: a width of 120.5 allows 116.
    const double maxWidth = std::trunc(textField.width() - 4);
    const double maxHeight = std::trunc(textField.height() - 4);
    platform::text::TextFormat format = textField.defaultTextFormat();
    double fitted = format.size;
    std::optional<double> applied;
    // The first step applies the starting size itself and later ones go down by 1. If a text
    // starting at 20 fits at 17, the sizes 20, 19, 18 and 17 are applied and 17 is kept. Sizes of
    // 4 or below are not tried, so a text may end the loop still too large.
    while ((textField.textWidth() > maxWidth || textField.textHeight() > maxHeight) && size > 4) {
        format.size = size;
        textField.setTextFormat(format);
        applied = fitted = size;
        size -= 1;
    }
    // A word cut across two lines reads worse than a smaller size: smaller sizes are tried until
    // every word fits its line, down to 60% of the fitted size; past that the cut stays.
    if (!textField.wrapsInsideWord()) return applied;
    // For a fitted size of 18 the floor is ceil(10.8) = 11, so 17 down to 11 are tried; the floor
    // does not go below 4.
    const double floor = std::max(4.0, std::ceil(fitted * 0.6));
    for (double smaller = std::min(fitted, platform::text::TextFormat::MAX_DRAWN_SIZE) - 1; smaller >= floor;
         smaller -= 1) {
        format.size = smaller;
        textField.setTextFormat(format);
        if (!textField.wrapsInsideWord()) return smaller;
    }
    // No smaller size kept the words whole, so the last trial size is undone.
    format.size = fitted;
    textField.setTextFormat(format);
    return fitted;
}

TextField::Point TextField::calculateFilterOffset(platform::text::TextField& textField, const std::string& hAlign,
                                       const std::string& vAlign) {
    Point offset(0, 0);
    const auto& filters = textField.filters();
    // Without filters nothing is drawn outside the text, and no shift is needed.
    if (filters.empty()) return offset;
    const double textWidth = textField.textWidth();
    const double textHeight = textField.textHeight();
    Rectangle filterRect;
    for (const auto& filter : filters) {
        const double blurX = filter->blurX * 1.33;
        const double blurY = filter->blurY * 1.33;
        // The filter's angle is in degrees, while cos and sin take radians.
        const double angle = filter->angle() / 180.0 * M_PI;
        const double distance = filter->distance();
        // The area the filter covers, relative to text at 0, 0: moved by the filter's distance
        // along its angle and widened by half the blur on each side.
        const Rectangle rect(std::cos(angle) * distance - blurX / 2, std::sin(angle) * distance - blurY / 2,
                             textWidth + blurX, textHeight + blurY);
        filterRect = filterRect.union_(rect);
    }
    // A blurX of 6 at distance 0 starts at -3.99, so left-aligned text moves 3.99 to the right and
    // the glow is not cut off at the bitmap's edge. Centred text is not moved.
    if (hAlign == "left" && filterRect.x < 0) offset.x = -filterRect.x;
    else if (hAlign == "right" && filterRect.x > 0) offset.x = -(filterRect.right() - textWidth);
    if (vAlign == "top" && filterRect.y < 0) offset.y = -filterRect.y;
    else if (vAlign == "bottom" && filterRect.y > 0) offset.y = -(filterRect.bottom() - textHeight);
    return offset;
}

// --- composed text ---------------------------------------------------------------------------

void TextField::createComposedContents() {
    // Looked up again at each redraw, since the font may have been unregistered after the name was
    // assigned.
    std::shared_ptr<BitmapFont> font = getBitmapFont(mFontName);
    if (!font) {
        static std::set<std::string> logged;
        // insert() reports whether the name is new, so each missing font is traced once, whatever
        // its case.
        if (logged.insert(lower(mFontName)).second)
            platform::utils::trace("Bitmap font not registered: " + mFontName);
        // The field stays with native text from here on, until a font name is assigned again.
        mIsRenderedText = true;
        mFont.reset();
        createRenderedContents();
        return;
    }
    disposeImage();
    if (!mQuadBatch) {
        mQuadBatch = std::make_shared<display::QuadBatch>();
        mQuadBatch->setTouchable(false);
        addChild(mQuadBatch);
    } else {
        // The batch is reused; without the reset the new glyphs would be added to the old ones.
        mQuadBatch->reset();
    }
    mFont = font;

    double width = mHitArea.width;
    double height = mHitArea.height;
    std::string hAlign = mHAlign;
    std::string vAlign = mVAlign;
    if (isHorizontalAutoSize()) {
        hAlign = "left";
        width = kMaxInt;
    }
    if (isVerticalAutoSize()) {
        vAlign = "top";
        height = kMaxInt;
    }
    try {
        font->fillQuadBatch(*mQuadBatch, width, height, mText, mFontSize, mColor, hAlign, vAlign, mAutoScale, mKerning);
    } catch (const platform::errors::ArgumentError& e) {
        // Too long a text is handled here, so that it does not break off the rendering of the
        // whole display list. It is traced once per field, and the field shows no glyphs.
        if (!mTooManyGlyphsLogged) platform::utils::trace(e.message());
        mTooManyGlyphsLogged = true;
        mQuadBatch->reset();
    }
    // Set at each redraw, because the batch may be new and not know the field's setting.
    mQuadBatch->setBatchable(mBatchable);
    // A batch drawn on its own gets its GPU buffers with its quads, not in the first frame that
    // shows it (a label made hidden and shown later by a tween).
    if (!mBatchable && mQuadBatch->numQuads() > 0 && !mQuadBatch->vertexBuffer() && core::Engine::context())
        mQuadBatch->createBuffers();

    if (mAutoSize == "none") {
        // With a fixed box the bounds are not needed now; textBounds() measures the batch when
        // asked.
        mTextBounds.reset();
    } else {
        const Rectangle bounds = mQuadBatch->getBounds(mQuadBatch.get());
        if (mTextBounds) *mTextBounds = bounds;
        else mTextBounds = std::make_unique<Rectangle>(bounds);
        // The box runs from 0 to the glyphs' right edge, not just over their own width: bounds
        // starting at 2 and 40 wide give 42.
        if (isHorizontalAutoSize()) mHitArea.width = bounds.x + bounds.width;
        if (isVerticalAutoSize()) mHitArea.height = bounds.y + bounds.height;
    }
}

// --- border --------------------------------------------------------------------------------

void TextField::setBorder(bool value) {
    // A new frame is laid out at once, since turning the border on does not request a redraw.
    if (TextBorder::set(*this, mBorder, value)) updateBorder();
}

void TextField::updateBorder() {
    if (mBorder) TextBorder::layout(*mBorder, mHitArea.width, mHitArea.height, mColor);
}

// --- bounds and hit test ---------------------------------------------------------------------

bool TextField::boundsWithoutDrawing() const {
    // True means that a redraw would leave mHitArea as it is, so the bounds can be read without
    // drawing. Auto-sized fields get their box from the drawing and do not qualify.
    if (!sBoundingWithoutDrawing || !mIsRenderedText || isHorizontalAutoSize() || isVerticalAutoSize()) return false;
    // A drawing leaves the box at its bitmap's whole pixels, at least one and at most the GPU's side.
    const double scale = core::Engine::contentScaleFactor();
    const platform::gpu::GpuContext* context = core::Engine::context();
    const double maxSide = context ? context->maxTextureSize() : 2048;
    const auto whole = [&](double side) {
        const double pixels = side * scale;
        // At scale 2 a side of 50.5 is 101 pixels and comes back as 50.5. A side of 50.3 is 100.6
        // pixels, which a drawing would cut, so the field has to be drawn first. The range is
        // tested before the cast to int.
        return pixels >= 1 && pixels <= maxSide && pixels == std::trunc(pixels) && int(pixels) / scale == side;
    };
    return whole(mHitArea.width) && whole(mHitArea.height);
}

TextField::Rectangle TextField::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    if (mRequiresRedraw && !boundsWithoutDrawing()) redraw();
    Matrix helper;
    getTransformationMatrix(targetSpace, &helper);
    // The bounds are those of the box, not of the words in it.
    return utils::RectangleUtil::getBounds(mHitArea, helper, resultRect);
}

display::DisplayObject* TextField::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    // The whole box counts as hit, gaps between glyphs included, and the answer is the field
    // itself rather than its image or batch. No redraw happens here, so the box is the one last
    // set or drawn.
    return mHitArea.containsPoint(localPoint) ? this : nullptr;
}

TextField::Rectangle TextField::textBounds() {
    if (mRequiresRedraw) redraw();
    // Empty after composing with a fixed box; the measured bounds are then kept until the next
    // redraw drops them.
    if (!mTextBounds) {
        const Rectangle bounds = mQuadBatch ? mQuadBatch->getBounds(mQuadBatch.get()) : Rectangle();
        mTextBounds = std::make_unique<Rectangle>(bounds);
    }
    return *mTextBounds;
}

void TextField::setWidth(double value) {
    // Resizes the box that the text is laid out in; the glyphs are not stretched. In an auto-sized
    // direction the next redraw replaces the value.
    mHitArea.width = value;
    mRequiresRedraw = true;
}

void TextField::setHeight(double value) {
    mHitArea.height = value;
    mRequiresRedraw = true;
}

// --- properties ------------------------------------------------------------------------------

void TextField::setText(const std::string& value) {
    if (value == mText) return;
    mText = value;
    mRequiresRedraw = true;
}

void TextField::assignFontName(const std::string& value) {
    // The built-in font is made when a field first asks for it by this exact name.
    if (value == BitmapFont::MINI && !getBitmapFont(BitmapFont::MINI))
        registerBitmapFont(std::make_shared<BitmapFont>());
    mFontName = value;
    mRequiresRedraw = true;
    // An empty name is a system font name.
    mIsRenderedText = value.empty() || !getBitmapFont(value);
}

void TextField::setFontName(const std::string& value) {
    // The test sits here and not in assignFontName, so the constructor's call takes effect
    // whatever the member's initial value is.
    if (value == mFontName) return;
    assignFontName(value);
}

void TextField::setFontSize(double value) {
    if (value == mFontSize) return;
    mFontSize = value;
    mRequiresRedraw = true;
}

void TextField::setColor(std::uint32_t value) {
    if (value == mColor) return;
    mColor = value;
    mRequiresRedraw = true;
}

void TextField::setHAlign(const std::string& value) {
    // Checked first, so a rejected value leaves the field unchanged.
    if (!utils::HAlign::isValid(value)) throw platform::errors::ArgumentError("Invalid horizontal align: " + value);
    if (value == mHAlign) return;
    mHAlign = value;
    mRequiresRedraw = true;
}

void TextField::setVAlign(const std::string& value) {
    if (!utils::VAlign::isValid(value)) throw platform::errors::ArgumentError("Invalid vertical align: " + value);
    if (value == mVAlign) return;
    mVAlign = value;
    mRequiresRedraw = true;
}

// Each use makes a setter that requests a redraw only when the value differs.
#define ZAV_TEXT_BOOL_SETTER(Name, member) \
    void TextField::Name(bool value) {     \
        if (value == member) return;       \
        member = value;                    \
        mRequiresRedraw = true;            \
    }
ZAV_TEXT_BOOL_SETTER(setBold, mBold)
ZAV_TEXT_BOOL_SETTER(setItalic, mItalic)
ZAV_TEXT_BOOL_SETTER(setUnderline, mUnderline)
ZAV_TEXT_BOOL_SETTER(setKerning, mKerning)
ZAV_TEXT_BOOL_SETTER(setAutoScale, mAutoScale)
#undef ZAV_TEXT_BOOL_SETTER

void TextField::setAutoSize(const std::string& value) {
    if (value == mAutoSize) return;
    mAutoSize = value;
    mRequiresRedraw = true;
}

void TextField::setBatchable(bool value) {
    mBatchable = value;
    // Passed straight to the batch, so no redraw is needed; a batch made later gets the value in
    // createComposedContents.
    if (mQuadBatch) mQuadBatch->setBatchable(value);
}

void TextField::setNativeFilters(const NativeFilters& value) {
    // Only the native field draws filters. The test looks at the present mode; a field that later
    // changes to a bitmap font keeps its filters but composes without them.
    if (!mIsRenderedText)
        throw platform::errors::Error("The TextField.nativeFilters property cannot be used on Bitmap fonts.");
    mNativeFilters = value;
    mRequiresRedraw = true;
}

bool TextField::isHorizontalAutoSize() const { return mAutoSize == "horizontal" || mAutoSize == "bothDirections"; }
bool TextField::isVerticalAutoSize() const { return mAutoSize == "vertical" || mAutoSize == "bothDirections"; }

// --- registry --------------------------------------------------------------------------------

const std::string& TextField::defaultTextureFormat() { return defaultFormat(); }
// Applies to textures made from now on. A field with a texture in another format gets a new one at
// its next redraw, as madeForBitmapOf compares formats.
void TextField::setDefaultTextureFormat(const std::string& value) { defaultFormat() = value; }

TextField::BitmapFontMap& TextField::bitmapFonts() {
    // The registry belongs to the current context, so the same name can stand for different fonts
    // in two contexts. Without such a map the process-wide fallback serves.
    BitmapFontMap* fonts = core::currentContextObject<BitmapFontMap>(BITMAP_FONT_DATA_NAME);
    return fonts ? *fonts : fallbackFonts();
}

std::string TextField::registerBitmapFont(const std::shared_ptr<BitmapFont>& bitmapFont, const std::string& name) {
    if (!bitmapFont) return name;
    const std::string used = name.empty() ? bitmapFont->name() : name;
    // Keys are lower case, so "Title" and "title" are one entry and the later font replaces the
    // earlier. The name is returned with its case unchanged.
    bitmapFonts()[lower(used)] = bitmapFont;
    return used;
}

void TextField::unregisterBitmapFont(const std::string& name, bool dispose) {
    BitmapFontMap& fonts = bitmapFonts();
    const auto it = fonts.find(lower(name));
    if (it == fonts.end()) return;
    // Disposing releases the texture that composed fields still draw from, so ask for it only when
    // no field shows the font. An unknown name has already returned above.
    if (dispose && it->second) it->second->dispose();
    fonts.erase(it);
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(const std::string& name) {
    BitmapFontMap& fonts = bitmapFonts();
    // The lower-cased key goes into a kept buffer: a field rebuilt every frame (a colour tween on a
    // composed text) looks its font up without allocating.
    thread_local std::string key;
    key.assign(name);
    // Has to fold case exactly as lower() does, since registering and unregistering build their
    // keys with it.
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto it = fonts.find(key);
    return it == fonts.end() ? nullptr : it->second;
}

}  // namespace engine::text
