/*
 * Turns a source value into a displayed image child through the control's validation passes.
 * Property changes raise invalidation flags, and draw then commits data, styles, size and layout
 * in that order. An address starts a load whose completion handler either makes the texture at
 * once or parks the loaded data; the finished texture is shown by a further data pass, in which
 * the remembered address keeps the load from starting again. Parked data with a finite duration
 * waits in a linked list threaded through the loaders themselves. Leaving that list starts the
 * next loader's turn, so every exit has to go through removeFromTextureQueue.
 */
#include "lattice/controls/ImageLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "engine/utils/RectangleUtil.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/loader/Loader.h"
#include "platform/loader/LoaderEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/utils/ByteArray.h"

namespace lattice::controls {

using engine::events::Event;
using engine::events::listen;
using engine::textures::Texture;
using platform::loader::LoaderEvent;

namespace {

// NaN stands for "not known" in the texture sizes, so they are tested with std::isnan; comparing
// with == would never match.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// As a queue duration, infinity means that parked data joins no queue: it waits until the duration
// becomes finite or delayed creation is switched off.
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The two ends of the shared queue. They and the links inside each loader are plain pointers that
// own nothing, so a loader has to unlink itself before it is destroyed. Both ends are null when
// the queue is empty.
ImageLoader* gQueueHead = nullptr;
ImageLoader* gQueueTail = nullptr;

// Decides whether setSource has anything to do. Kinds are compared first, so an Int 1 and a Double
// 1.0 count as different sources. References match by identity, not by content, and a kind without
// a case here is treated as changed.
bool sameSource(const platform::Value& a, const platform::Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case platform::Value::Kind::Undefined:
        case platform::Value::Kind::Null: return true;
        case platform::Value::Kind::String: return a.asString() == b.asString();
        case platform::Value::Kind::Ref: return a.ref() == b.ref();
        case platform::Value::Kind::Bool: return a.asBool() == b.asBool();
        case platform::Value::Kind::Int:
        case platform::Value::Kind::Double: return a.asDouble() == b.asDouble();
        default: return false;
    }
}

}  // namespace

std::shared_ptr<skins::IStyleProvider> ImageLoader::styleProvider;

// Compares a lower-cased copy, so "a/B.CTF" matches. The length test comes first because for a
// shorter string such as "tf" the subtraction 2 - 3 would wrap around to a huge unsigned offset.
// The lambda takes unsigned char since std::tolower is undefined for negative char values.
bool ImageLoader::isCtfURL(std::string_view url) {
    std::string path(url);
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return path.size() >= CTF_FILE_EXTENSION.size() &&
           path.compare(path.size() - CTF_FILE_EXTENSION.size(), CTF_FILE_EXTENSION.size(), CTF_FILE_EXTENSION) == 0;
}

ImageLoader* ImageLoader::textureQueueHead() noexcept { return gQueueHead; }
ImageLoader* ImageLoader::textureQueueTail() noexcept { return gQueueTail; }

// Sizes start as NaN, meaning that no texture has been measured yet. The accumulated time gets its
// real start value of 0 in preparePendingTexture, when this loader's turn begins.
ImageLoader::ImageLoader()
    : _currentTextureWidth(NaN), _currentTextureHeight(NaN), _accumulatedPrepareTextureTime(NaN) {
    setIsQuickHitAreaEnabled(true);
}

// Unlinking keeps the neighbours and the queue ends from pointing at a dead object, and closing
// the loads matters because their listeners capture this. A virtual call made from a destructor
// runs this class's version, not an override in a subclass.
ImageLoader::~ImageLoader() {
    removeFromTextureQueue();
    abandonLoads();
}

// --- properties ------------------------------------------------------------------------------

void ImageLoader::setSource(platform::Value value) {
    // Setting an equal source is a no-op, so it does not restart a load, not even one that failed.
    if (sameSource(_source, value)) return;
    // The place in the queue belongs to the old source's data. If this loader was the head, the
    // next one starts its turn here.
    if (_isInTextureQueue) removeFromTextureQueue();
    _source = std::move(value);
    cleanupTexture();
    // cleanupTexture hides the image only when it shows an owned texture. Hiding it here also
    // covers a caller's texture and the loading or error texture; refreshCurrentTexture makes the
    // image visible again.
    if (mImage) mImage->setVisible(false);
    // Forgetting the address makes the next commitData treat the source as new.
    _lastURL.clear();
    _hasLastURL = false;
    _isLoaded = false;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ImageLoader::setLoadingTexture(TexturePtr value) {
    if (_loadingTexture == value) return;
    _loadingTexture = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ImageLoader::setErrorTexture(TexturePtr value) {
    if (_errorTexture == value) return;
    _errorTexture = std::move(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ImageLoader::setTextureScale(double value) {
    if (_textureScale == value) return;
    _textureScale = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void ImageLoader::setSmoothing(std::string_view value) {
    if (_smoothing == value) return;
    _smoothing = std::string(value);
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ImageLoader::setColor(std::uint32_t value) {
    if (_color == value) return;
    _color = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ImageLoader::setTextureFormat(std::string_view value) {
    if (_textureFormat == value) return;
    _textureFormat = std::string(value);
    // The format is applied while the texture is being made, so a change needs the data again:
    // without a remembered address, commitData loads the same address once more. The present
    // texture stays up until that load ends.
    _lastURL.clear();
    _hasLastURL = false;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ImageLoader::setMaintainAspectRatio(bool value) {
    if (_maintainAspectRatio == value) return;
    _maintainAspectRatio = value;
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

double ImageLoader::originalSourceWidth() const noexcept {
    // Reports 0 rather than NaN while no texture has been measured. The value is in texture units,
    // before textureScale.
    return std::isnan(_currentTextureWidth) ? 0 : _currentTextureWidth;
}

double ImageLoader::originalSourceHeight() const noexcept {
    return std::isnan(_currentTextureHeight) ? 0 : _currentTextureHeight;
}

void ImageLoader::setDelayTextureCreation(bool value) {
    if (_delayTextureCreation == value) return;
    _delayTextureCreation = value;
    // Data already parked becomes a texture right away, in this call, and the loader gives up its
    // place in the queue.
    if (!value) processPendingTexture();
}

void ImageLoader::setTextureQueueDuration(double value) {
    if (_textureQueueDuration == value) return;
    const double oldDuration = _textureQueueDuration;
    _textureQueueDuration = value;
    if (!_delayTextureCreation) return;
    // Parked data joins the queue only when the duration drops from infinite to finite, because
    // with an infinite one it was never queued. A change between two finite values needs no step
    // here: the frame handler reads the duration afresh each time.
    if ((_pendingBitmapDataTexture || _pendingRawTextureData) && oldDuration == Infinity && value < Infinity) {
        addToTextureQueue();
    } else if (_isInTextureQueue && value == Infinity) {
        removeFromTextureQueue();
    }
}

void ImageLoader::setPadding(double value) {
    // Each side goes through its own setter, so only sides that really change raise a flag. The
    // padding getter reports the top side alone.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

// Generates the four side setters. The styles flag is enough for padding: draw measures on every
// pass and runs layout whenever styles are invalid.
#define ZAV_IMAGE_LOADER_PADDING(Setter, field)   \
    void ImageLoader::Setter(double value) {      \
        if (field == value) return;               \
        field = value;                            \
        invalidate(INVALIDATION_FLAG_STYLES);     \
    }
ZAV_IMAGE_LOADER_PADDING(setPaddingTop, _paddingTop)
ZAV_IMAGE_LOADER_PADDING(setPaddingRight, _paddingRight)
ZAV_IMAGE_LOADER_PADDING(setPaddingBottom, _paddingBottom)
ZAV_IMAGE_LOADER_PADDING(setPaddingLeft, _paddingLeft)
#undef ZAV_IMAGE_LOADER_PADDING

const engine::utils::PropertyTable& ImageLoader::propertyTable() const {
    using C = ImageLoader;
    // Built once, on the first call, and chained to the base control's table. Flags travel as
    // numbers here, with 1 for true; their setters test for NaN separately because NaN != 0 is
    // true and would otherwise switch the flag on.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&core::LatticeControl::propertyTable())
            .addValue<C>("source", [](C& c, const platform::Value& v) { c.setSource(v); })
            .addValue<C>("loadingTexture", [](C& c, const platform::Value& v) { c.setLoadingTexture(v.refAs<Texture>()); })
            .addValue<C>("errorTexture", [](C& c, const platform::Value& v) { c.setErrorTexture(v.refAs<Texture>()); })
            .add<C>("textureScale", [](C& c) { return c.textureScale(); }, [](C& c, double v) { c.setTextureScale(v); })
            .addValue<C>("smoothing", [](C& c, const platform::Value& v) { c.setSmoothing(v.toString()); })
            .add<C>("color", [](C& c) { return double(c.color()); }, [](C& c, double v) { c.setColor(platform::Value(v).toUint32()); })
            .addValue<C>("textureFormat", [](C& c, const platform::Value& v) { c.setTextureFormat(v.toString()); })
            .add<C>("snapToPixels", [](C& c) { return c.snapToPixels() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setSnapToPixels(v != 0 && !std::isnan(v)); })
            .add<C>("maintainAspectRatio", [](C& c) { return c.maintainAspectRatio() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setMaintainAspectRatio(v != 0 && !std::isnan(v)); })
            .add<C>("delayTextureCreation", [](C& c) { return c.delayTextureCreation() ? 1.0 : 0.0; },
                    [](C& c, double v) { c.setDelayTextureCreation(v != 0 && !std::isnan(v)); })
            .add<C>("textureQueueDuration", [](C& c) { return c.textureQueueDuration(); },
                    [](C& c, double v) { c.setTextureQueueDuration(v); })
            .add<C>("padding", [](C& c) { return c.padding(); }, [](C& c, double v) { c.setPadding(v); })
            .add<C>("paddingTop", [](C& c) { return c.paddingTop(); }, [](C& c, double v) { c.setPaddingTop(v); })
            .add<C>("paddingRight", [](C& c) { return c.paddingRight(); }, [](C& c, double v) { c.setPaddingRight(v); })
            .add<C>("paddingBottom", [](C& c) { return c.paddingBottom(); }, [](C& c, double v) { c.setPaddingBottom(v); })
            .add<C>("paddingLeft", [](C& c) { return c.paddingLeft(); }, [](C& c, double v) { c.setPaddingLeft(v); });
    return table;
}

// --- validation ------------------------------------------------------------------------------

void ImageLoader::draw() {
    const bool dataInvalid = isInvalid(INVALIDATION_FLAG_DATA);
    const bool layoutInvalid = isInvalid(INVALIDATION_FLAG_LAYOUT);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    // Data comes before styles because commitData may create the image child that commitStyles
    // writes to, and before sizing because it sets the texture dimensions that autoSizeIfNeeded
    // reads.
    if (dataInvalid) commitData();
    if (dataInvalid || stylesInvalid) commitStyles();
    // The call stands on the left of || on purpose: with the operands swapped, an already invalid
    // size would short-circuit and skip the measuring.
    sizeInvalid = autoSizeIfNeeded() || sizeInvalid;
    if (dataInvalid || layoutInvalid || sizeInvalid || stylesInvalid) layout();
}

void ImageLoader::commitData() {
    // A texture given directly needs no load, so loads under way are dropped and the address is
    // forgotten. It counts as loaded at once, without a "complete" event.
    if (auto texture = _source.refAs<Texture>()) {
        abandonLoads();
        _lastURL.clear();
        _hasLastURL = false;
        _texture = std::move(texture);
        refreshCurrentTexture();
        _isLoaded = true;
        return;
    }
    if (_source.isString() && !_source.asString().empty()) {
        const std::string url = _source.asString();
        // This is the pass that follows a finished or failed load, or any other data invalidation
        // for the same address. It only picks the texture to show; loading again here would loop,
        // since each completion invalidates the data.
        if (_hasLastURL && url == _lastURL) {
            refreshCurrentTexture();
            return;
        }
        _lastURL = url;
        _hasLastURL = true;
        if (isCtfURL(url)) {
            // No refresh follows on this path: loader is null during a raw load, so
            // refreshCurrentTexture would choose the error texture while the bytes are still on
            // their way.
            startRawLoad(url);
        } else {
            startImageLoad(url);
            refreshCurrentTexture();
        }
        return;
    }
    // Null, an empty string or any other kind of value ends here. With neither a source texture
    // nor a loader left, refreshCurrentTexture falls back to the error texture, if one is set.
    abandonLoads();
    _lastURL.clear();
    _hasLastURL = false;
    refreshCurrentTexture();
}

void ImageLoader::startImageLoad(const std::string& url) {
    // At most one of the two loaders exists at a time, so a switch from compressed bytes to a
    // picture closes the other kind first.
    if (urlLoader) {
        urlLoader->close();
        urlLoader.reset();
    }
    // An existing loader is reused for the next address, which keeps its listeners from being
    // added twice. They capture this, which holds because the loader is owned here and dropped in
    // the destructor.
    if (!loader) {
        loader = std::make_unique<platform::loader::Loader>();
        loader->addEventListener(LoaderEvent::COMPLETE, [this](const auto&) { loader_completeHandler(); });
        loader->addEventListener(LoaderEvent::IO_ERROR, [this](const auto& e) { loader_errorHandler(e); });
        loader->addEventListener(LoaderEvent::SECURITY_ERROR, [this](const auto& e) { loader_errorHandler(e); });
    }
    loader->load(url);
}

void ImageLoader::startRawLoad(const std::string& url) {
    // Dropping the picture loader also matters to refreshCurrentTexture, which reads a non-null
    // loader as "a picture is still loading".
    if (loader) {
        loader->close();
        loader.reset();
    }
    if (!urlLoader) {
        urlLoader = std::make_unique<platform::net::URLLoader>();
        urlLoader->dataFormat = "binary";
        urlLoader->addEventListener(LoaderEvent::COMPLETE, [this](const auto&) { rawDataLoader_completeHandler(); });
        urlLoader->addEventListener(LoaderEvent::IO_ERROR, [this](const auto& e) { rawDataLoader_errorHandler(e); });
        urlLoader->addEventListener(LoaderEvent::SECURITY_ERROR,
                                    [this](const auto& e) { rawDataLoader_errorHandler(e); });
    }
    urlLoader->load(url);
}

// Closes before dropping, and accepts that either loader may be null, so it can be called at any
// time and more than once.
void ImageLoader::abandonLoads() {
    if (urlLoader) {
        urlLoader->close();
        urlLoader.reset();
    }
    if (loader) {
        loader->close();
        loader.reset();
    }
}

void ImageLoader::refreshCurrentTexture() {
    TexturePtr next = _texture;
    // The source's own texture wins. Without one, a live picture loader selects the loading
    // texture and its absence the error texture; this is why the completion and error handlers
    // reset the loader before any refresh can run.
    if (!next) next = loader ? _loadingTexture : _errorTexture;
    // cleanupTexture sets _currentTexture to null, so after a change of source even the same
    // texture passes this test and the hidden image is shown again.
    if (next == _currentTexture) return;
    _currentTexture = next;
    if (!_currentTexture) {
        if (mImage) {
            removeChild(mImage, true);
            mImage = nullptr;
        }
        return;
    }
    // A texture with a frame is measured by the frame: one of 60x40 inside a 64x64 frame counts as
    // 64x64 for sizing and layout.
    if (const platform::geom::Rectangle* frame = _currentTexture->frame()) {
        _currentTextureWidth = frame->width;
        _currentTextureHeight = frame->height;
    } else {
        _currentTextureWidth = _currentTexture->width();
        _currentTextureHeight = _currentTexture->height();
    }
    if (!mImage) {
        mImage = std::make_shared<engine::display::Image>(_currentTexture);
        addChild(mImage);
    } else {
        mImage->setTexture(_currentTexture);
        mImage->readjustSize();
    }
    mImage->setVisible(true);
}

void ImageLoader::commitStyles() {
    // Nothing is lost by returning early: the values stay in the fields, and the data pass that
    // creates the image runs this method right after it.
    if (!mImage) return;
    mImage->setSmoothing(_smoothing);
    mImage->setColor(_color);
}

// Fills in whichever dimension was not set explicitly and returns what setSizeInternal reports,
// which draw uses to decide on a layout. With both open, a 200x100 texture at scale 0.5 gives
// 100x50 plus padding; with no texture measured, only the padding remains.
bool ImageLoader::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    double newWidth = _explicitWidth;
    if (needsWidth) {
        if (!std::isnan(_currentTextureWidth)) {
            newWidth = _currentTextureWidth * _textureScale;
            // The open side follows the explicit one. A 200x100 texture at scale 1 with an
            // explicit height of 50 gives 200 * 50 / 100 = 100, and side paddings of 10 each make
            // the width 120.
            if (_maintainAspectRatio && !needsHeight)
                newWidth *= _explicitHeight / (_currentTextureHeight * _textureScale);
        } else {
            newWidth = 0;
        }
        newWidth += _paddingLeft + _paddingRight;
    }
    double newHeight = _explicitHeight;
    if (needsHeight) {
        if (!std::isnan(_currentTextureHeight)) {
            newHeight = _currentTextureHeight * _textureScale;
            if (_maintainAspectRatio && !needsWidth)
                newHeight *= _explicitWidth / (_currentTextureWidth * _textureScale);
        } else {
            newHeight = 0;
        }
        newHeight += _paddingTop + _paddingBottom;
    }
    return setSizeInternal(newWidth, newHeight, false);
}

void ImageLoader::layout() {
    if (!mImage || !_currentTexture) return;
    if (_maintainAspectRatio) {
        const platform::geom::Rectangle source(0, 0, _currentTextureWidth * _textureScale,
                                               _currentTextureHeight * _textureScale);
        // The target area is the control minus its padding, placed at 0,0; the left and top
        // padding are therefore added back to the fitted position below.
        const platform::geom::Rectangle into(0, 0, _actualWidth - _paddingLeft - _paddingRight,
                                             _actualHeight - _paddingTop - _paddingBottom);
        platform::geom::Rectangle fitted;
        engine::utils::RectangleUtil::fit(source, into, "showAll", false, &fitted);
        mImage->setX(fitted.x + _paddingLeft);
        mImage->setY(fitted.y + _paddingTop);
        mImage->setWidth(fitted.width);
        mImage->setHeight(fitted.height);
    } else {
        // Without a kept ratio the image is stretched over the whole padded area, and textureScale
        // has no influence on it here.
        mImage->setX(_paddingLeft);
        mImage->setY(_paddingTop);
        mImage->setWidth(_actualWidth - _paddingLeft - _paddingRight);
        mImage->setHeight(_actualHeight - _paddingTop - _paddingBottom);
    }
}

void ImageLoader::render(engine::core::RenderSupport& support, double parentAlpha) {
    double dx = 0, dy = 0;
    if (_snapToPixels) {
        platform::geom::Matrix matrix = getTransformationMatrix(stage());
        // Rounds the position on the stage to a whole number and keeps the difference: tx = 10.3
        // gives 10 - 10.3 = -0.3, and 10.5 gives 11 - 10.5 = +0.5. The shift is applied for this
        // drawing only; x and y stay as they are.
        dx = std::floor(matrix.tx + 0.5) - matrix.tx;
        dy = std::floor(matrix.ty + 0.5) - matrix.ty;
        support.translateMatrix(dx, dy);
    }
    core::LatticeControl::render(support, parentAlpha);
    // Takes the shift back, so that whatever is drawn next with the same support is not moved too.
    if (_snapToPixels) support.translateMatrix(-dx, -dy);
}

// --- textures --------------------------------------------------------------------------------

void ImageLoader::cleanupTexture() {
    // Only textures made here are freed. For a texture given by the caller this method merely lets
    // go of the pointers.
    if (_isTextureOwner) {
        // The image never shows a freed texture, not even until the next refresh.
        if (mImage && _texture && mImage->texture() == _texture) mImage->setVisible(false);
        if (_textureBitmapData) _textureBitmapData->dispose();
        if (_textureRawData) _textureRawData->clear();
        if (_texture) _texture->dispose();
    }
    // Parked data comes from a load and has no texture yet, so it is released whatever the
    // ownership flag says.
    if (_pendingBitmapDataTexture) _pendingBitmapDataTexture->dispose();
    if (_pendingRawTextureData) _pendingRawTextureData->clear();
    _currentTexture = nullptr;
    // With NaN sizes the original source size reads as 0 and automatic sizing falls back to the
    // padding.
    _currentTextureWidth = NaN;
    _currentTextureHeight = NaN;
    _pendingBitmapDataTexture = nullptr;
    _pendingRawTextureData = nullptr;
    _textureBitmapData = nullptr;
    _textureRawData = nullptr;
    _texture = nullptr;
    _isTextureOwner = false;
}

void ImageLoader::replaceBitmapDataTexture(std::shared_ptr<platform::display::BitmapData> bitmapData) {
    // The texture takes a copy of the pointer, since bitmapData is still needed below: it is
    // either moved into the field or disposed once the texture exists.
    _texture = Texture::fromBitmapData(bitmapData, false, false, 1, _textureFormat, false);
    if (engine::core::Engine::handleLostContext())
        _textureBitmapData = std::move(bitmapData);
    else
        bitmapData->dispose();
    // State is complete before the event goes out, so a listener already sees isLoaded() as true.
    // The image itself picks up the new texture only in the next validation, through the data
    // flag.
    _isTextureOwner = true;
    _isLoaded = true;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(Event::COMPLETE);
}

void ImageLoader::replaceRawTextureData(std::shared_ptr<platform::utils::ByteArray> rawData) {
    // Same sequence as for a bitmap: make the texture, keep or clear the bytes, claim ownership,
    // then invalidate and announce.
    _texture = Texture::fromCtfData(rawData, 1, true, {}, false);
    if (engine::core::Engine::handleLostContext())
        _textureRawData = std::move(rawData);
    else
        rawData->clear();
    _isTextureOwner = true;
    _isLoaded = true;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(Event::COMPLETE);
}

void ImageLoader::processPendingTexture() {
    if (_pendingBitmapDataTexture) {
        // The data leaves the field before the texture is made. Making it dispatches "complete",
        // and a listener that sets another source runs cleanupTexture, which would dispose
        // anything still parked in the field.
        auto bitmap = std::move(_pendingBitmapDataTexture);
        _pendingBitmapDataTexture = nullptr;
        replaceBitmapDataTexture(std::move(bitmap));
    }
    if (_pendingRawTextureData) {
        auto bytes = std::move(_pendingRawTextureData);
        _pendingRawTextureData = nullptr;
        replaceRawTextureData(std::move(bytes));
    }
    // Leaving the queue comes last, because it hands the turn to the next loader. If that one has
    // a duration of 0 it makes its texture inside this same call, and so on down the queue.
    if (_isInTextureQueue) removeFromTextureQueue();
}

// --- the texture queue -------------------------------------------------------------------------

void ImageLoader::addToTextureQueue() {
    if (!_delayTextureCreation) {
        throw platform::errors::IllegalOperationError(
            "Cannot add loader to delayed texture queue if delayTextureCreation is false.");
    }
    if (_textureQueueDuration == Infinity) {
        throw platform::errors::IllegalOperationError(
            "Cannot add loader to delayed texture queue if textureQueueDuration is Number.POSITIVE_INFINITY.");
    }
    if (_isInTextureQueue) {
        throw platform::errors::IllegalOperationError("Cannot add loader to delayed texture queue more than once.");
    }
    // The listener built here must name the same object and method as the one passed on removal in
    // removeFromTextureQueue.
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ImageLoader::imageLoader_removedFromStageHandler));
    _isInTextureQueue = true;
    if (gQueueTail) {
        gQueueTail->_textureQueueNext = this;
        _textureQueuePrevious = gQueueTail;
        gQueueTail = this;
    } else {
        gQueueHead = this;
        gQueueTail = this;
        // An empty queue means that this loader's turn starts now. The flag and both ends are
        // already set because a duration of 0 makes the texture at once and unlinks this loader
        // before the call returns.
        preparePendingTexture();
    }
}

void ImageLoader::removeFromTextureQueue() {
    if (!_isInTextureQueue) return;
    // The links are saved and cleared first, so this loader is fully detached before another one
    // gets its turn.
    ImageLoader* previous = _textureQueuePrevious;
    ImageLoader* next = _textureQueueNext;
    _textureQueuePrevious = nullptr;
    _textureQueueNext = nullptr;
    _isInTextureQueue = false;
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ImageLoader::imageLoader_removedFromStageHandler));
    // The head may leave before its time is up, for instance on a change of source, so the frame
    // listener is taken off here as well.
    removeEventListener(Event::ENTER_FRAME, listen(this, &ImageLoader::processTextureQueue_enterFrameHandler));
    if (previous) previous->_textureQueueNext = next;
    if (next) next->_textureQueuePrevious = previous;
    const bool wasHead = gQueueHead == this;
    // In a queue A, B, C, removing B joins A and C and changes neither end, removing C makes B the
    // tail, and removing A makes B the head. Removing a sole member leaves both ends null.
    if (gQueueTail == this) {
        gQueueTail = previous;
        if (wasHead) gQueueHead = previous;
    }
    if (wasHead) {
        gQueueHead = next;
        if (gQueueTail == this) gQueueTail = next;
    }
    // Only a change of head starts a turn. Removing a loader from the middle or the tail must not
    // restart the head's time count.
    if (wasHead && gQueueHead) gQueueHead->preparePendingTexture();
}

void ImageLoader::preparePendingTexture() {
    if (_textureQueueDuration > 0) {
        // Time counts from the moment the head position is reached, not from joining the queue.
        // The reset is essential: the field starts as NaN, and a sum with NaN never reaches the
        // duration.
        _accumulatedPrepareTextureTime = 0;
        addEventListener(Event::ENTER_FRAME, listen(this, &ImageLoader::processTextureQueue_enterFrameHandler));
    } else {
        processPendingTexture();
    }
}

void ImageLoader::processTextureQueue_enterFrameHandler(Event* event) {
    const auto* enterFrame = dynamic_cast<engine::events::EnterFrameEvent*>(event);
    // With a duration of 0.05 and frames of 0.02, the sum goes 0.02, 0.04, 0.06 and the texture is
    // made on the third frame. An event of another type adds nothing.
    _accumulatedPrepareTextureTime += enterFrame ? enterFrame->passedTime() : 0;
    if (_accumulatedPrepareTextureTime >= _textureQueueDuration) {
        removeEventListener(Event::ENTER_FRAME, listen(this, &ImageLoader::processTextureQueue_enterFrameHandler));
        processPendingTexture();
    }
}

void ImageLoader::imageLoader_removedFromStageHandler() {
    // Gives the turn to the next loader when this one leaves the stage. Data already parked is
    // kept in its field.
    if (_isInTextureQueue) removeFromTextureQueue();
}

// --- load outcomes -----------------------------------------------------------------------------

void ImageLoader::loader_completeHandler() {
    // The content is fetched before the loader is dropped; the shared pointer then keeps the
    // bitmap alive by itself.
    std::shared_ptr<platform::display::BitmapData> bitmap = loader->content();
    loader.reset();  // safe inside its own event: the platform loader touches nothing after it
    // Frees the previous texture and any older parked data, so the new data never overwrites
    // something that still needs disposing.
    cleanupTexture();
    if (_delayTextureCreation) {
        _pendingBitmapDataTexture = std::move(bitmap);
        // A loader still waiting in the queue keeps its place with the new data.
        if (_textureQueueDuration < Infinity && !_isInTextureQueue) addToTextureQueue();
    } else {
        replaceBitmapDataTexture(std::move(bitmap));
    }
}

void ImageLoader::rawDataLoader_completeHandler() {
    std::shared_ptr<platform::utils::ByteArray> bytes = urlLoader->data();
    urlLoader.reset();
    cleanupTexture();
    if (_delayTextureCreation) {
        _pendingRawTextureData = std::move(bytes);
        // As with pictures, an infinite duration leaves the bytes parked without a place in the
        // queue, and a loader already queued does not join twice, which addToTextureQueue would
        // answer with an exception.
        if (_textureQueueDuration < Infinity && !_isInTextureQueue) addToTextureQueue();
    } else {
        replaceRawTextureData(std::move(bytes));
    }
}

void ImageLoader::loader_errorHandler(const std::shared_ptr<LoaderEvent>& event) {
    const std::shared_ptr<LoaderEvent> keep = event;  // the loader and its copy of the event go now
    loader.reset();
    // With the texture and the loader both gone, the data pass requested next selects the error
    // texture. The address stays remembered, so that pass does not try the load again.
    cleanupTexture();
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(lattice::events::LatticeEventType::ERROR, false, platform::Value(keep));
}

void ImageLoader::rawDataLoader_errorHandler(const std::shared_ptr<LoaderEvent>& event) {
    const std::shared_ptr<LoaderEvent> keep = event;
    urlLoader.reset();
    cleanupTexture();
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(lattice::events::LatticeEventType::ERROR, false, platform::Value(keep));
}

void ImageLoader::dispose() {
    // Loads stop first, so none can deliver new data after the cleanup. Parked data is released
    // before the queue is left, and leaving it lets the next loader take its turn.
    abandonLoads();
    cleanupTexture();
    removeFromTextureQueue();
    core::LatticeControl::dispose();
}

}  // namespace lattice::controls
