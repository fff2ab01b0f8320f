#include "engine/textures/ConcreteTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/MissingContextError.h"
#include "engine/events/Event.h"
#include "engine/utils/Color.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/Error.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RectangleTexture.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace engine::textures {

namespace {
const platform::geom::Point sOrigin(0.0, 0.0);

bool engineAlive(core::Engine* engine) {
    const auto& all = core::Engine::all();
    return engine && std::find(all.begin(), all.end(), engine) != all.end();
}
}  // namespace

ConcreteTexture::ConcreteTexture(std::shared_ptr<platform::gpu::TextureBase> base, std::string format, int width,
                                 int height, bool mipMapping, bool premultipliedAlpha, bool optimizedForRenderTexture,
                                 double scale, bool repeat)
    : mBase(std::move(base)),
      mFormat(std::move(format)),
      mWidth(width),
      mHeight(height),
      mMipMapping(mipMapping),
      mPremultipliedAlpha(premultipliedAlpha),
      mOptimizedForRenderTexture(optimizedForRenderTexture),
      mScale(scale <= 0.0 ? 1.0 : scale),
      mRepeat(repeat) {}

ConcreteTexture::~ConcreteTexture() { stopListening(); }

void ConcreteTexture::dispose() {
    mPendingPixels = nullptr;
    mPendingPictures.clear();
    if (mBase && !mDisposed) mBase->dispose();
    mDisposed = true;
    setOnRestore(nullptr);
}

void ConcreteTexture::uploadBitmap(const platform::display::Bitmap& bitmap) {
    if (bitmap.bitmapData()) uploadBitmapData(*bitmap.bitmapData());
}

namespace {

bool allOpaque(const platform::display::BitmapData& data) {
    if (!data.transparent()) return true;
    const std::uint32_t* pixel = data.data();
    const std::size_t count = std::size_t(std::max(data.width(), 0)) * std::size_t(std::max(data.height(), 0));
    // A picture with clear pixels mostly has them near its start (an atlas's borders): look in runs
    // of a few thousand, and stop at the first run with one.
    constexpr std::size_t kRun = 4096;
    for (std::size_t start = 0; start < count; start += kRun) {
        std::uint32_t alphas = 0xFF000000u;
        const std::size_t end = std::min(count, start + kRun);
        for (std::size_t i = start; i < end; ++i) alphas &= pixel[i];
        if (alphas != 0xFF000000u) return false;
    }
    return true;
}

}  // namespace

void ConcreteTexture::uploadBitmapData(const platform::display::BitmapData& data) {
    if (mDisposed) return;
    forgetOpaque();
    // What is known of its texels once the upload is done.
    const bool opaque = !mMipMapping && data.width() <= mWidth && data.height() <= mHeight && allOpaque(data);
    const int opaqueWidth = opaque ? data.width() : 0, opaqueHeight = opaque ? data.height() : 0;
    using platform::display::BitmapData;
    const BitmapData* source = &data;
    std::unique_ptr<BitmapData> potData;
    auto* gpuTexture = dynamic_cast<platform::gpu::GpuTexture*>(mBase.get());
    if (gpuTexture && !mMipMapping && (data.width() != mWidth || data.height() != mHeight)) {
        // No levels to draw from a full-size copy: the backend pads the one level as it uploads.
        gpuTexture->uploadPaddedBitmapData(data, mWidth, mHeight);
        mDataUploaded = true;
        mOpaqueWidth = opaqueWidth;
        mOpaqueHeight = opaqueHeight;
        mUploadedWidth = data.width();
        mUploadedHeight = data.height();
        return;
    }
    if (data.width() != mWidth || data.height() != mHeight) {
        potData = std::make_unique<BitmapData>(mWidth, mHeight, true, 0u);
        potData->copyPixels(data, data.rect(), sOrigin);
        source = potData.get();
    }

    if (auto* texture = dynamic_cast<platform::gpu::GpuTexture*>(mBase.get())) {
        texture->uploadFromBitmapData(*source, 0);
        if (mMipMapping && source->width() > 1 && source->height() > 1) {
            int currentWidth = source->width() >> 1;
            int currentHeight = source->height() >> 1;
            int level = 1;
            BitmapData canvas(currentWidth, currentHeight, true, 0u);
            platform::geom::Matrix transform(0.5, 0.0, 0.0, 0.5, 0.0, 0.0);
            platform::geom::Rectangle bounds;
            while (currentWidth >= 1 || currentHeight >= 1) {
                // The last levels of a texture that is not square have one side of 0 in halving; the
                // GPU's level there is 1 pixel, so that pixel is cleared and drawn too.
                bounds.setTo(0.0, 0.0, std::max(currentWidth, 1), std::max(currentHeight, 1));
                canvas.fillRect(bounds, 0u);
                canvas.draw(*source, &transform, true);
                texture->uploadFromBitmapData(canvas, level++);
                transform.scale(0.5, 0.5);
                currentWidth >>= 1;
                currentHeight >>= 1;
            }
        }
    } else if (auto* rectangle = dynamic_cast<platform::gpu::RectangleTexture*>(mBase.get())) {
        rectangle->uploadFromBitmapData(*source);
    }
    mDataUploaded = true;
    mOpaqueWidth = opaqueWidth;
    mOpaqueHeight = opaqueHeight;
    mUploadedWidth = data.width();
    mUploadedHeight = data.height();
}

void ConcreteTexture::setPendingPixels(PixelSource source, std::vector<TexelArea> pictures) {
    if (mDisposed) return;
    forgetOpaque();
    mPendingPixels = std::move(source);
    if (mPendingPixels) mPendingPictures = std::move(pictures);
}

void ConcreteTexture::setPendingPictures(std::vector<TexelArea> pictures) {
    if (mPendingPixels) mPendingPictures = std::move(pictures);
}

void ConcreteTexture::preparePixels() {
    if (!mPendingPixels || mDisposed) return;
    const PixelSource source = std::exchange(mPendingPixels, nullptr);
    const std::vector<TexelArea> pictures = std::exchange(mPendingPictures, {});
    std::shared_ptr<platform::display::BitmapData> pixels;
    try {
        pixels = source();
    } catch (const std::exception& e) {
        platform::utils::trace(std::string("[Engine] A texture's pixels could not be had: ") + e.what());
    }
    if (!pixels) {
        // Drawn clear, and not tried again.
        uploadBitmapData(platform::display::BitmapData(mWidth, mHeight, true, 0u));
        return;
    }
    uploadBitmapData(*pixels);
    if (!pictures.empty() && !opaque()) findOpaquePictures(*pixels, pictures);
    pixels->dispose();
}

namespace {

// An opaque rectangle of the area around its middle texel, or an empty one when that texel is not
// opaque: from the middle texel, each side moved out by a texel in turn while the row or column it
// takes in has alpha 1 throughout, until no side can move. Each texel is read about once, and only
// within the opaque rectangle found and its border.
ConcreteTexture::TexelArea opaqueMiddle(const std::uint32_t* data, std::size_t stride,
                                        const ConcreteTexture::TexelArea& area) {
    const auto opaqueAt = [&](int x, int y) { return (data[std::size_t(y) * stride + std::size_t(x)] >> 24) == 0xFFu; };
    const int cx = area.x0 + (area.x1 - area.x0) / 2, cy = area.y0 + (area.y1 - area.y0) / 2;
    if (!opaqueAt(cx, cy)) return {};
    ConcreteTexture::TexelArea r{cx, cy, cx + 1, cy + 1};
    const auto rowOpaque = [&](int y) {
        const std::uint32_t* row = data + std::size_t(y) * stride;
        bool all = true;
        for (int x = r.x0; x < r.x1; ++x) all = all && (row[x] >> 24) == 0xFFu;
        return all;
    };
    const auto columnOpaque = [&](int x) {
        for (int y = r.y0; y < r.y1; ++y)
            if (!opaqueAt(x, y)) return false;
        return true;
    };
    bool left = true, right = true, up = true, down = true;
    while (left || right || up || down) {
        if (left && (left = r.x0 > area.x0 && columnOpaque(r.x0 - 1))) --r.x0;
        if (right && (right = r.x1 < area.x1 && columnOpaque(r.x1))) ++r.x1;
        if (up && (up = r.y0 > area.y0 && rowOpaque(r.y0 - 1))) --r.y0;
        if (down && (down = r.y1 < area.y1 && rowOpaque(r.y1))) ++r.y1;
    }
    return r;
}

}  // namespace

void ConcreteTexture::findOpaquePictures(const platform::display::BitmapData& pixels,
                                         const std::vector<TexelArea>& pictures) {
    if (mDisposed || mMipMapping || mUploadedWidth <= 0 || pixels.width() != mUploadedWidth ||
        pixels.height() != mUploadedHeight)
        return;
    const std::uint32_t* data = pixels.data();
    if (!data) return;
    const bool transparent = pixels.transparent();
    const std::size_t stride = std::size_t(pixels.width());
    for (const TexelArea& area : pictures) {
        if (area.x0 < 0 || area.y0 < 0 || area.x1 > pixels.width() || area.y1 > pixels.height() ||
            area.x0 >= area.x1 || area.y0 >= area.y1)
            continue;
        // Inside what is already known opaque: nothing to add.
        if (area.x1 <= mOpaqueWidth && area.y1 <= mOpaqueHeight) continue;
        bool opaque = true;
        for (int y = area.y0; opaque && transparent && y < area.y1; ++y) {
            const std::uint32_t* row = data + std::size_t(y) * stride;
            for (int x = area.x0; x < area.x1; ++x)
                if ((row[x] & 0xFF000000u) != 0xFF000000u) {
                    opaque = false;
                    break;
                }
        }
        if (opaque) {
            mOpaqueAreas.push_back(area);
            continue;
        }
        // Not opaque whole (a panel's rounded corners, a frame's soft edge): an opaque rectangle
        // around its middle, which what draws only from within it (a nine-slice's middle) samples.
        const TexelArea inner = opaqueMiddle(data, stride, area);
        if (inner.x1 > inner.x0) mOpaqueAreas.push_back(inner);
    }
}

void ConcreteTexture::uploadCtfData(const platform::utils::ByteArray& data, int offset, Async async) {
    forgetOpaque();
    const bool isAsync = (std::holds_alternative<bool>(async) && std::get<bool>(async)) ||
                         std::holds_alternative<std::function<void()>>(async) ||
                         std::holds_alternative<std::function<void(const std::shared_ptr<ConcreteTexture>&)>>(async);
    auto* texture = dynamic_cast<platform::gpu::GpuTexture*>(mBase.get());
    if (!texture) throw platform::errors::Error("This texture type does not support CTF data");
    if (mDisposed) return;

    const bool hasCallback = isAsync && !std::holds_alternative<bool>(async);
    if (hasCallback) {
        // Kept until the GPU object reports: a lost context takes the object and its report with it,
        // and the restore then reports in its place.
        mPendingReady = async;
        std::weak_ptr<bool> alive = mAlive;
        texture->setTextureReadyListener([this, alive]() {
            if (alive.expired()) return;
            if (auto* handle = dynamic_cast<platform::gpu::GpuTexture*>(mBase.get()))
                handle->setTextureReadyListener(nullptr);
            reportReady();
        });
    }
    try {
        texture->uploadCompressedTextureFromByteArray(std::span<const std::uint8_t>(data.data(), data.length()),
                                                      offset, isAsync);
    } catch (...) {
        if (hasCallback) {
            texture->setTextureReadyListener(nullptr);
            mPendingReady = {};
        }
        throw;
    }
    mDataUploaded = true;
}

void ConcreteTexture::reportReady() {
    const Async ready = std::exchange(mPendingReady, Async{});
    if (const auto* none = std::get_if<std::function<void()>>(&ready)) {
        if (*none) (*none)();
    } else if (const auto* one = std::get_if<std::function<void(const std::shared_ptr<ConcreteTexture>&)>>(&ready)) {
        if (*one) (*one)(weak_from_this().lock());
    }
}

void ConcreteTexture::clear(std::uint32_t color, double alpha) {
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!context) throw errors::MissingContextError();
    if (mDisposed) return;
    forgetOpaque();
    using engine::utils::Color;
    if (mPremultipliedAlpha && alpha < 1.0)
        color = Color::rgb(std::int32_t(Color::getRed(color) * alpha), std::int32_t(Color::getGreen(color) * alpha),
                           std::int32_t(Color::getBlue(color) * alpha));
    // Compressed data cannot be drawn into: such a texture keeps what its GPU object holds until
    // data is uploaded. Any other failing clear is dropped too; the render target goes back all the
    // same.
    if (mFormat.find("compressed") == std::string::npos) {
        try {
            context->setRenderToTexture(mBase.get(), false, 0, 0);
            core::RenderSupport::clear(color, alpha);
        } catch (const std::exception&) {
        }
        context->setRenderToBackBuffer();
    }
    mDataUploaded = true;
}

void ConcreteTexture::setOnRestore(std::function<void()> value) {
    stopListening();
    core::Engine* engine = core::Engine::current();
    if (core::Engine::handleLostContext() && value && engine && !mDisposed) {
        mOnRestore = std::move(value);
        std::weak_ptr<bool> alive = mAlive;
        mContextListener = events::listen([this, alive] {
            if (!alive.expired()) onContextCreated();
        });
        mRestoreEngine = engine;
        engine->addEventListener(events::Event::GPU_CONTEXT_CREATE, mContextListener);
    } else {
        mOnRestore = nullptr;
    }
}

void ConcreteTexture::stopListening() {
    if (mRestoreEngine && mContextListener && engineAlive(mRestoreEngine))
        mRestoreEngine->removeEventListener(events::Event::GPU_CONTEXT_CREATE, mContextListener);
    mRestoreEngine = nullptr;
    mContextListener = events::Listener();
}

void ConcreteTexture::createBase() {
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!context) throw errors::MissingContextError();
    if (dynamic_cast<platform::gpu::GpuTexture*>(mBase.get()) || !mBase)
        mBase = context->createTexture(mWidth, mHeight, mFormat, mOptimizedForRenderTexture, 0);
    else
        mBase = context->createRectangleTexture(mWidth, mHeight, mFormat, mOptimizedForRenderTexture);
    mDataUploaded = false;
    // Pixels still to come come into the new object as they would have into the lost one.
    PixelSource pending = std::move(mPendingPixels);
    std::vector<TexelArea> pictures = std::move(mPendingPictures);
    forgetOpaque();
    mPendingPixels = std::move(pending);
    mPendingPictures = std::move(pictures);
}

void ConcreteTexture::onContextCreated() {
    if (mDisposed) return;
    // One texture that cannot be brought back must not keep the others (later listeners of the
    // same event) from theirs.
    try {
        createBase();
        if (mOnRestore) {
            // The callback may replace itself through setOnRestore; run a copy.
            auto restore = mOnRestore;
            restore();
        }
        if (!mDataUploaded && !mDisposed && !mPendingPixels) clear();
    } catch (const std::exception& e) {
        platform::utils::trace(std::string("[Engine] A texture could not be restored: ") + e.what());
    }
    // An asynchronous upload whose report went with the lost GPU object reports now, from a later
    // turn as it would have.
    if (!std::holds_alternative<std::monostate>(mPendingReady)) {
        std::weak_ptr<bool> alive = mAlive;
        platform::utils::setTimeout(
            [this, alive] {
                if (!alive.expired()) reportReady();
            },
            0);
    }
}

bool ConcreteTexture::takeDisposedDrawWarning() noexcept {
    if (mDisposedDrawWarned) return false;
    mDisposedDrawWarned = true;
    return true;
}

}  // namespace engine::textures
