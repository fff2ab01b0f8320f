/*
 * Shows text by drawing an offscreen text field into bitmaps and displaying those as textured
 * images, split into tiles when the text is larger than one texture may be. draw() commits the
 * properties to the field, measures it and lets layout() decide whether a new picture is needed.
 * layout() just schedules the work: enterFrameHandler() calls refreshSnapshot() on a later frame,
 * and render() shifts the finished tiles to whole pixels. Leaving the stage frees the textures,
 * and returning invalidates the size so that they are made again.
 */
#include "lattice/controls/text/TextFieldTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/PropertyTable.h"
#include "engine/utils/getNextPowerOfTwo.h"
#include "platform/Boxed.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "lattice/utils/storeIfChanged.h"

namespace lattice::controls::text {

using engine::display::Image;
using engine::events::Event;
using engine::events::listen;
using platform::geom::Matrix;
using platform::geom::Point;

std::shared_ptr<skins::IStyleProvider> TextFieldTextRenderer::styleProvider;

namespace {

// Scratch objects of every renderer: the measurement of autoSizeIfNeeded, the transformation to the
// stage in render and the drawing transformation in refreshSnapshot.
Point HELPER_POINT;
// Shared by all renderers, so no value may be expected to last between calls: render() and
// refreshSnapshot() both overwrite it before reading it.
Matrix HELPER_MATRIX;

// The pixel size of the whole snapshot along one axis: whole tiles of maxSide, then the rest
// rounded up to a power of two (a rest of 0 still counts 1, as getNextPowerOfTwo(0) does).
int snapshotSide(double points, double scale, int maxSide) {
    // With maxSide 2048, 300 points at scale 2 are 600 pixels and give 1024. A length of 2500
    // pixels gives one whole tile of 2048 and a rest of 452, rounded up to 512, so 2560 in total.
    double pixels = points * scale;
    // Written as a negation so that NaN becomes 0 too, as do negative sizes.
    if (!(pixels >= 0)) pixels = 0;
    // Capped before the conversions below, because turning a double too large for int into an int
    // is undefined.
    pixels = std::min(pixels, double(1 << 30));
    if (pixels > maxSide)
        return int(std::trunc(pixels / maxSide)) * maxSide +
               engine::utils::getNextPowerOfTwo(int(std::trunc(std::fmod(pixels, double(maxSide)))));
    return engine::utils::getNextPowerOfTwo(int(std::trunc(pixels)));
}

// Halves go up for either sign: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double nearest(double v) { return std::floor(v + 0.5); }

}  // namespace

// The previous sizes start as NaN, which equals no number, so the first layout() sees a change and
// schedules a drawing whatever the size is.
TextFieldTextRenderer::TextFieldTextRenderer()
    : _previousTextFieldWidth(std::nan("")), _previousTextFieldHeight(std::nan("")) {
    setIsQuickHitAreaEnabled(true);
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &TextFieldTextRenderer::addedToStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &TextFieldTextRenderer::removedFromStageHandler));
}

TextFieldTextRenderer::~TextFieldTextRenderer() = default;

// --- properties -------------------------------------------------------------------------------

void TextFieldTextRenderer::setText(std::string_view value) {
    if (_text == value) return;
    _text.assign(value);
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextFieldTextRenderer::setIsHTML(bool value) {
    // Raises the data flag although the text is the same, because commit() has to hand it to the
    // field again through the other setter.
    if (_isHTML == value) return;
    _isHTML = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void TextFieldTextRenderer::setTextFormat(FormatPtr value) {
    // Pointers are compared, not contents: changing a format in place invalidates nothing here,
    // while setting another format object does.
    if (_textFormat == value) return;
    _textFormat = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setDisabledTextFormat(FormatPtr value) {
    if (_disabledTextFormat == value) return;
    _disabledTextFormat = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setStyleSheet(StyleSheetPtr value) {
    if (_styleSheet == value) return;
    _styleSheet = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

using lattice::utils::storeIfChanged;

void TextFieldTextRenderer::setEmbedFonts(bool value) {
    if (storeIfChanged(_embedFonts, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setWordWrap(bool value) {
    if (storeIfChanged(_wordWrap, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setAntiAliasType(std::string_view value) {
    if (storeIfChanged(_antiAliasType, std::string(value))) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setBackground(bool value) {
    if (storeIfChanged(_background, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setBackgroundColor(std::uint32_t value) {
    if (storeIfChanged(_backgroundColor, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setBorder(bool value) {
    if (storeIfChanged(_border, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setBorderColor(std::uint32_t value) {
    if (storeIfChanged(_borderColor, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setCondenseWhite(bool value) {
    if (storeIfChanged(_condenseWhite, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setDisplayAsPassword(bool value) {
    if (storeIfChanged(_displayAsPassword, value)) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setGridFitType(std::string_view value) {
    if (storeIfChanged(_gridFitType, std::string(value))) invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setSharpness(double value) {
    // NaN never equals the stored value, so it always counts as a change.
    if (_sharpness == value) return;
    _sharpness = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setThickness(double value) {
    if (_thickness == value) return;
    _thickness = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void TextFieldTextRenderer::setMaxTextureDimensions(int value) {
    // Rounded up before the comparison, so 1000 is stored as 1024 and setting either value again
    // changes nothing.
    value = engine::utils::getNextPowerOfTwo(value);
    if (_maxTextureDimensions == value) return;
    _maxTextureDimensions = value;
    // The size check in layout() can't be relied on to notice a new limit. Text 1800 pixels wide
    // has a snapshot 2048 wide under a limit of 2048 and also under 1024, but needs one tile in
    // the first case and two in the second.
    _needsNewTexture = true;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void TextFieldTextRenderer::setNativeFilters(Filters value) {
    if (_nativeFilters == value) return;
    _nativeFilters = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

double TextFieldTextRenderer::baseline() {
    // There is no field before initialize(), hence 0. Later the value comes from the field as last
    // committed, so changes still waiting for validation don't show in it. The 2 is the gutter a
    // text field keeps above its first line.
    if (!textField_) return 0;
    return textField_->getLineMetrics(0).ascent + 2;
}

namespace {

TextFieldTextRenderer::FormatPtr formatOf(const platform::Value& value) {
    auto box = value.refAs<platform::Boxed<TextFieldTextRenderer::FormatPtr>>();
    return box ? box->value : nullptr;
}

}  // namespace

const engine::utils::PropertyTable& TextFieldTextRenderer::propertyTable() const {
    using R = TextFieldTextRenderer;
    using V = platform::Value;
    auto number = [](double v) { return v; };
    // The table outlives this call, so its entries capture `number` by value. Colors pass through
    // a signed 64-bit integer because converting a negative double straight to an unsigned type is
    // undefined; this way -1 wraps to 0xFFFFFFFF.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&LatticeControl::propertyTable())
            .addValue<R>("text", [](R& r, const V& v) { r.setText(v.isNullish() ? "" : v.toString()); })
            .addValue<R>("isHTML", [](R& r, const V& v) { r.setIsHTML(v.toBoolean()); })
            .addValue<R>("textFormat", [](R& r, const V& v) { r.setTextFormat(formatOf(v)); })
            .addValue<R>("disabledTextFormat", [](R& r, const V& v) { r.setDisabledTextFormat(formatOf(v)); })
            .addValue<R>("styleSheet",
                         [](R& r, const V& v) { r.setStyleSheet(v.isRef() ? v.refAs<platform::text::StyleSheet>() : nullptr); })
            .addValue<R>("embedFonts", [](R& r, const V& v) { r.setEmbedFonts(v.toBoolean()); })
            .addValue<R>("wordWrap", [](R& r, const V& v) { r.setWordWrap(v.toBoolean()); })
            .addValue<R>("snapToPixels", [](R& r, const V& v) { r.setSnapToPixels(v.toBoolean()); })
            .addValue<R>("antiAliasType", [](R& r, const V& v) { r.setAntiAliasType(v.toString()); })
            .addValue<R>("background", [](R& r, const V& v) { r.setBackground(v.toBoolean()); })
            .add<R>("backgroundColor", [number](R& r) { return number(r.backgroundColor()); },
                    [](R& r, double v) { r.setBackgroundColor(std::uint32_t(std::int64_t(v))); })
            .addValue<R>("border", [](R& r, const V& v) { r.setBorder(v.toBoolean()); })
            .add<R>("borderColor", [number](R& r) { return number(r.borderColor()); },
                    [](R& r, double v) { r.setBorderColor(std::uint32_t(std::int64_t(v))); })
            .addValue<R>("condenseWhite", [](R& r, const V& v) { r.setCondenseWhite(v.toBoolean()); })
            .addValue<R>("displayAsPassword", [](R& r, const V& v) { r.setDisplayAsPassword(v.toBoolean()); })
            .addValue<R>("gridFitType", [](R& r, const V& v) { r.setGridFitType(v.toString()); })
            .add<R>("sharpness", [](R& r) { return r.sharpness(); }, [](R& r, double v) { r.setSharpness(v); })
            .add<R>("thickness", [](R& r) { return r.thickness(); }, [](R& r, double v) { r.setThickness(v); })
            .add<R>("maxTextureDimensions", [](R& r) { return double(r.maxTextureDimensions()); },
                    [](R& r, double v) {
                        // The clamp keeps the conversion to int in range, and its upper bound is
                        // itself a power of two, so the setter's rounding up has no larger power
                        // to reach for.
                        r.setMaxTextureDimensions(std::isfinite(v) ? int(std::clamp(v, -1.0, double(1 << 30))) : 0);
                    });
    return table;
}

// --- validation -------------------------------------------------------------------------------

void TextFieldTextRenderer::initialize() {
    // disposeContent() leaves the field alone, so one field serves the renderer through later
    // removals from the stage.
    if (textField_) return;
    textField_ = std::make_shared<platform::text::TextField>();
    // The field serves as a source for measuring and drawing, so mouse input and selection are
    // switched off.
    textField_->setMouseWheelEnabled(false);
    textField_->setMouseEnabled(false);
    textField_->setSelectable(false);
    textField_->setMultiline(true);
}

void TextFieldTextRenderer::draw() {
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    // The field needs the current format and text before it is measured.
    commit();
    _hasMeasured = false;
    // autoSizeIfNeeded() stands on the left of the || on purpose: the other way round, a size flag
    // already set would skip the measuring.
    sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
    layout(sizeInvalid);
}

// Copies the changed properties to the field, judging by the invalidation flags without clearing
// them. That lets measureText() call it ahead of validation, and draw() then simply applies the
// same values again.
void TextFieldTextRenderer::commit() {
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    platform::text::TextField& field = *textField_;
    if (stylesInvalid) {
        field.setAntiAliasType(_antiAliasType);
        field.setBackground(_background);
        field.setBackgroundColor(_backgroundColor);
        field.setBorder(_border);
        field.setBorderColor(_borderColor);
        field.setCondenseWhite(_condenseWhite);
        field.setDisplayAsPassword(_displayAsPassword);
        field.setGridFitType(_gridFitType);
        field.setSharpness(_sharpness);
        field.setThickness(_thickness);
        field.setFilters(_nativeFilters);
    }
    if (dataInvalid || stylesInvalid || stateInvalid) {
        field.setWordWrap(_wordWrap);
        field.setEmbedFonts(_embedFonts);
        // A style sheet wins over both formats: they are applied when there is none, and after the
        // old sheet has been removed from the field.
        if (_styleSheet) {
            field.setStyleSheet(_styleSheet);
        } else {
            field.setStyleSheet(nullptr);
            if (!_isEnabled && _disabledTextFormat) field.setDefaultTextFormat(*_disabledTextFormat);
            else if (_textFormat) field.setDefaultTextFormat(*_textFormat);
        }
        // The text goes in last because a default format applies to text set after it, not to text
        // the field already holds.
        if (_isHTML) field.setHtmlText(_text);
        else field.setText(_text);
    }
}

// Finds the size the text wants, width first, by letting the field size itself, and then puts the
// field back to the control's actual size. It needs the field to exist and commit() to have run.
// Explicit sizes pass through unchanged.
Point TextFieldTextRenderer::measure(Point* result) {
    Point size;
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    platform::text::TextField& field = *textField_;
    // Wrapping off before the box fits the text: the fitting lays the text out once, in one line.
    field.setWordWrap(false);
    field.setAutoSize("left");

    double newWidth = _explicitWidth;
    if (needsWidth) {
        // Rounded up so that a text 100.3 wide gets 101 and isn't cut or wrapped for want of a
        // fraction.
        newWidth = std::ceil(field.width());
        if (newWidth < _minWidth) newWidth = _minWidth;
        else if (newWidth > _maxWidth) newWidth = _maxWidth;
    }
    // True when the width is given or the limit cut it. A text 260 wide with a maximum of 200 gets
    // a box of 200 and wraps if wrapping is on; a text that fits stays unwrapped.
    if (!needsWidth || field.width() > newWidth) {
        // Wrapping first: with it off, the auto-sized box would take the text's width back.
        field.setWordWrap(_wordWrap);
        field.setWidth(newWidth);
    }
    double newHeight = _explicitHeight;
    if (needsHeight) {
        // Read after the width is settled, because wrapping adds lines and so changes the height.
        newHeight = std::ceil(field.height());
        if (newHeight < _minHeight) newHeight = _minHeight;
        else if (newHeight > _maxHeight) newHeight = _maxHeight;
    }
    // Auto-sizing goes off first, or the field would replace the width and height set next with
    // those of its text. The new size reaches the field in layout(), once the control has accepted
    // it.
    field.setAutoSize("none");
    field.setWidth(_actualWidth);
    field.setHeight(_actualHeight);

    size.x = newWidth;
    size.y = newHeight;
    _hasMeasured = true;
    if (result) *result = size;
    return size;
}

Point TextFieldTextRenderer::measureText(Point* result) {
    Point size;
    if (!textField_) {
        size = Point(0, 0);
    } else if (!std::isnan(_explicitWidth) && !std::isnan(_explicitHeight)) {
        size = Point(_explicitWidth, _explicitHeight);
    } else {
        // May run before validation, so waiting changes are committed first. The control's own
        // size is not changed here, unlike in autoSizeIfNeeded().
        commit();
        measure(&size);
    }
    if (result) *result = size;
    return size;
}

bool TextFieldTextRenderer::autoSizeIfNeeded() {
    if (!std::isnan(_explicitWidth) && !std::isnan(_explicitHeight)) return false;
    measure(&HELPER_POINT);
    return setSizeInternal(HELPER_POINT.x, HELPER_POINT.y, false);
}

void TextFieldTextRenderer::layout(bool sizeInvalid) {
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool stateInvalid = isInvalid(INVALIDATION_FLAG_STATE);
    platform::text::TextField& field = *textField_;

    if (!_hasMeasured && _wordWrap && std::isnan(_explicitWidth)) {
        field.setWordWrap(false);
        field.setAutoSize("left");
        const bool wraps = field.width() > _actualWidth;
        field.setAutoSize("none");
        field.setWidth(_actualWidth);
        field.setWordWrap(wraps);
    }

    if (sizeInvalid) {
        field.setWidth(_actualWidth);
        field.setHeight(_actualHeight);
        const double scale = engine::core::Engine::contentScaleFactor();
        _snapshotWidth = snapshotSide(_actualWidth, scale, _maxTextureDimensions);
        _snapshotHeight = snapshotSide(_actualHeight, scale, _maxTextureDimensions);
        const engine::textures::ConcreteTexture* root = textSnapshot_ ? textSnapshot_->texture()->root() : nullptr;
        // Keeps a request made earlier, for example by setMaxTextureDimensions(). When the
        // snapshot has several tiles, the first one's root is smaller than the whole, so an
        // invalid size then leads to new textures.
        _needsNewTexture = _needsNewTexture || !root || root->nativeWidth() != _snapshotWidth ||
                           root->nativeHeight() != _snapshotHeight;
    }

    // The actual size is compared as well, since the snapshot size can hide a change: at scale 1,
    // widths of 200 and 220 both need 256 pixels, yet aligned or wrapped text may look different.
    if (stylesInvalid || dataInvalid || stateInvalid || _needsNewTexture ||
        _actualWidth != _previousTextFieldWidth || _actualHeight != _previousTextFieldHeight) {
        _previousTextFieldWidth = _actualWidth;
        _previousTextFieldHeight = _actualHeight;
        // Empty text is not drawn; the images are hidden and keep their old pixels until there is
        // text again.
        const bool hasText = !_text.empty();
        // Drawn on the next frame; a listener already there is not added twice, so changes within
        // one frame give one drawing.
        if (hasText) addEventListener(Event::ENTER_FRAME, listen(this, &TextFieldTextRenderer::enterFrameHandler));
        if (textSnapshot_) textSnapshot_->setVisible(hasText);
        for (const auto& image : textSnapshots_) image->setVisible(hasText);
    }
}

// --- the snapshot -----------------------------------------------------------------------------

void TextFieldTextRenderer::refreshSnapshot() {
    // layout() stores sizes of at least 1, so 0 means that none has run since the content was last
    // disposed, and a late restore callback ends here.
    if (_snapshotWidth == 0 || _snapshotHeight == 0 || !textField_) return;
    const double scale = engine::core::Engine::contentScaleFactor();
    const int maxSide = _maxTextureDimensions;
    // The field is drawn at the content scale, so the bitmap has one pixel for each screen pixel
    // rather than for each point.
    HELPER_MATRIX.identity();
    HELPER_MATRIX.scale(scale, scale);

    // The textures never keep the renderer alive.
    std::weak_ptr<engine::display::DisplayObject> self = weak_from_this();
    auto onRestore = [self] {
        if (auto renderer = std::static_pointer_cast<TextFieldTextRenderer>(self.lock())) renderer->texture_onRestore();
    };

    std::shared_ptr<platform::display::BitmapData> bitmap;
    int remainingWidth = _snapshotWidth;
    int x = 0;
    // Tiles run down each column, and the columns from left to right. Index -1 is the first tile,
    // kept in textSnapshot_; from 0 on they are in textSnapshots_. A snapshot of 2560 by 1024 with
    // a limit of 2048 has a tile 2048 wide as -1 and one 512 wide, at x 2048, as 0.
    int index = -1;
    while (remainingWidth > 0) {
        const int tileWidth = std::min(remainingWidth, maxSide);
        int y = 0;
        int remainingHeight = _snapshotHeight;
        while (remainingHeight > 0) {
            const int tileHeight = std::min(remainingHeight, maxSide);
            if (bitmap && bitmap->width() == tileWidth && bitmap->height() == tileHeight) {
                // The bitmap is reused for tiles of equal size, so the text of the previous tile
                // has to be wiped out first.
                bitmap->fillRect(bitmap->rect(), 0x00FF00FF);
            } else {
                if (bitmap) bitmap->dispose();
                bitmap = std::make_shared<platform::display::BitmapData>(tileWidth, tileHeight, true, 0x00FF00FF);
            }
            // Moves the tile's corner to the bitmap's origin. The offsets are in pixels, as they
            // apply after the scaling.
            HELPER_MATRIX.tx = -x;
            HELPER_MATRIX.ty = -y;
            textField_->drawInto(*bitmap, &HELPER_MATRIX);

            std::shared_ptr<Image>* slot = nullptr;
            if (index < 0) {
                slot = &textSnapshot_;
            } else if (std::size_t(index) < textSnapshots_.size()) {
                slot = &textSnapshots_[std::size_t(index)];
            } else {
                textSnapshots_.emplace_back();
                slot = &textSnapshots_.back();
            }
            std::shared_ptr<Image>& image = *slot;

            std::shared_ptr<engine::textures::Texture> newTexture;
            // An existing texture is reused by uploading into it, which needs an unchanged tile
            // size; layout() sets _needsNewTexture when the snapshot size differs.
            if (!textSnapshot_ || _needsNewTexture || !image) {
                newTexture = engine::textures::Texture::fromBitmapData(bitmap, false, false, scale);
                // After a lost context the texture comes back without its pixels, so the callback
                // draws the snapshot again from the field.
                newTexture->root()->setOnRestore(onRestore);
            }
            if (!image) {
                image = std::make_shared<Image>(newTexture);
                addChild(image);
            } else if (newTexture) {
                // The image doesn't free a texture it is merely showing, so the old one is
                // disposed here before it is replaced.
                image->texture()->dispose();
                image->setTexture(newTexture);
                image->readjustSize();
            } else {
                image->texture()->root()->uploadBitmapData(*bitmap);
            }
            image->setX(x / scale);
            image->setY(y / scale);
            // The position before any pixel snapping, from which render() starts afresh each time,
            // so its offsets don't add up. The first tile lies at (0, 0) and needs no entry.
            if (index >= 0) {
                if (std::size_t(index) < tileOrigins_.size()) tileOrigins_[std::size_t(index)] = Point(x / scale, y / scale);
                else tileOrigins_.emplace_back(x / scale, y / scale);
            }

            ++index;
            remainingHeight -= tileHeight;
            if (remainingHeight > 0) y += tileHeight;
        }
        x += tileWidth;
        remainingWidth -= tileWidth;
    }
    if (bitmap) bitmap->dispose();

    // The images of tiles that no longer exist.
    for (std::size_t i = std::size_t(std::max(index, 0)); i < textSnapshots_.size(); ++i) {
        // By now `index` is the number of tiles beyond the first: three tiles end with 2, so
        // entries 0 and 1 stay and the rest are released before the resize drops them.
        const std::shared_ptr<Image>& image = textSnapshots_[i];
        image->texture()->dispose();
        removeChild(image, true);
    }
    textSnapshots_.resize(std::size_t(std::max(index, 0)));
    tileOrigins_.resize(textSnapshots_.size());
    _needsNewTexture = false;
}

void TextFieldTextRenderer::render(engine::core::RenderSupport& support, double parentAlpha) {
    if (textSnapshot_) {
        double dx = 0, dy = 0;
        if (_snapToPixels) {
            if (engine::display::Stage* stage = this->stage()) {
                // The control's own matrix is used, so offsets given to the tiles earlier don't
                // enter into it. A control at x 10.3 on the stage gets dx -0.3, one at 10.6 gets
                // 0.4. With snapping off, both offsets are 0 and the tiles return to their
                // origins.
                getTransformationMatrix(stage, &HELPER_MATRIX);
                dx = nearest(HELPER_MATRIX.tx) - HELPER_MATRIX.tx;
                dy = nearest(HELPER_MATRIX.ty) - HELPER_MATRIX.ty;
            }
        }
        // Every tile moves by the same offset, so the tiles stay edge to edge.
        textSnapshot_->setX(dx);
        textSnapshot_->setY(dy);
        for (std::size_t i = 0; i < textSnapshots_.size() && i < tileOrigins_.size(); ++i) {
            textSnapshots_[i]->setX(tileOrigins_[i].x + dx);
            textSnapshots_[i]->setY(tileOrigins_[i].y + dy);
        }
    }
    LatticeControl::render(support, parentAlpha);
}

void TextFieldTextRenderer::texture_onRestore() { refreshSnapshot(); }

void TextFieldTextRenderer::disposeContent() {
    if (textSnapshot_) {
        // Disposed explicitly, since removing the image leaves its texture alone.
        textSnapshot_->texture()->dispose();
        removeChild(textSnapshot_, true);
        textSnapshot_ = nullptr;
    }
    for (const auto& image : textSnapshots_) {
        image->texture()->dispose();
        removeChild(image, true);
    }
    textSnapshots_.clear();
    tileOrigins_.clear();
    // NaN makes the next layout() schedule a drawing even if the control comes back with the same
    // size.
    _previousTextFieldWidth = std::nan("");
    _previousTextFieldHeight = std::nan("");
    _needsNewTexture = false;
    // Zero stops refreshSnapshot() until layout() has worked out the size again.
    _snapshotWidth = 0;
    _snapshotHeight = 0;
}

void TextFieldTextRenderer::dispose() {
    disposeContent();
    LatticeControl::dispose();
}

// --- handlers ---------------------------------------------------------------------------------

void TextFieldTextRenderer::addedToStageHandler(Event*) { invalidate(INVALIDATION_FLAG_SIZE); }

void TextFieldTextRenderer::removedFromStageHandler(Event*) {
    // A drawing still scheduled would otherwise run for a control that has left the stage.
    removeEventListener(Event::ENTER_FRAME, listen(this, &TextFieldTextRenderer::enterFrameHandler));
    disposeContent();
}

void TextFieldTextRenderer::enterFrameHandler(Event*) {
    // One drawing per request: the listener goes away here, and layout() adds it again when
    // something changes.
    removeEventListener(Event::ENTER_FRAME, listen(this, &TextFieldTextRenderer::enterFrameHandler));
    refreshSnapshot();
}

}  // namespace lattice::controls::text
