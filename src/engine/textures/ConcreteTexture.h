#pragma once
// A texture that owns one GPU texture object (a power-of-two texture or a rectangle texture) and is
// the root of every texture. It records the object's pixel size, format and flags, fills it from a
// platform bitmap or compressed texture data, clears it to a colour, and brings it back after the GPU
// context was lost: with a restore callback set (only while the engine handles lost contexts) it
// listens for the engine's "gpuContextCreate", makes a new object of the same kind and size and runs
// the callback. The listener never keeps the texture alive; it is removed by dispose and by the
// destructor.
//
// dispose() releases the GPU object once (later calls do nothing more); uploads, clears and restores
// of a disposed texture do nothing.
//
// Pixels to come: a texture may be made with its size alone and a source of its pixels
// (setPendingPixels), which is run the first time anything needs them (preparePixels: drawing it,
// reading its texels). Until then the GPU object has no storage and nothing is known opaque.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/events/Listener.h"
#include "engine/textures/Texture.h"

namespace engine::core { class Engine; }

namespace engine::textures {

class ConcreteTexture : public Texture, public std::enable_shared_from_this<ConcreteTexture> {
public:
    // How uploadCtfData runs: synchronously (none or false), asynchronously without a callback (true),
    // or asynchronously with a callback of no parameter or one that receives the texture.
    using Async = std::variant<std::monostate, bool, std::function<void()>,
                               std::function<void(const std::shared_ptr<ConcreteTexture>&)>>;

    // Creates nothing on the GPU and listens to nothing; a scale of 0 or below becomes 1.
    ConcreteTexture(std::shared_ptr<platform::gpu::TextureBase> base, std::string format, int width, int height,
                    bool mipMapping, bool premultipliedAlpha, bool optimizedForRenderTexture = false,
                    double scale = 1, bool repeat = false);
    ~ConcreteTexture() override;

    void dispose() override;
    bool repeat() const override { return mRepeat; }
    double width() const override { return mWidth / mScale; }
    double height() const override { return mHeight / mScale; }
    double nativeWidth() const override { return mWidth; }
    double nativeHeight() const override { return mHeight; }
    double scale() const override { return mScale; }
    platform::gpu::TextureBase* base() const override { return mBase.get(); }
    ConcreteTexture* root() const override { return const_cast<ConcreteTexture*>(this); }
    std::string_view format() const override { return mFormat; }
    bool mipMapping() const override { return mMipMapping; }
    bool premultipliedAlpha() const override { return mPremultipliedAlpha; }
    bool isDisposed() const override { return mDisposed; }

    // Uploads the bitmap's bitmapData.
    virtual void uploadBitmap(const platform::display::Bitmap& bitmap);
    // Uploads the bitmap into the top-left corner (the rest transparent black when it is smaller than
    // the texture) and, with mip maps, every smaller level, each drawn from the full-size image.
    virtual void uploadBitmapData(const platform::display::BitmapData& data);
    // Uploads compressed texture data from offset (the header included); the bytes are read during
    // the call. A rectangle texture raises Error "This texture type does not support CTF data".
    virtual void uploadCtfData(const platform::utils::ByteArray& data, int offset = 0, Async async = {});
    // Fills the texture with the colour (0xRRGGBB, multiplied by alpha on a premultiplied texture).
    // MissingContextError without a GPU context; a failing clear itself is dropped, and a compressed
    // texture (which cannot be drawn into) is left as it is.
    virtual void clear(std::uint32_t color = 0, double alpha = 0.0);

    // The texels [0, opaqueWidth) x [0, opaqueHeight) (native pixels, from the top left corner) are
    // known to have alpha 1: the last upload was a bitmap whose pixels are all opaque, on a texture
    // without mip maps, and nothing was cleared or drawn into it since. The rest of a texture larger
    // than the bitmap is transparent. 0 x 0 when nothing is known.
    int opaqueWidth() const noexcept { return mOpaqueWidth; }
    int opaqueHeight() const noexcept { return mOpaqueHeight; }
    // Counts the changes of the texture's pixels (uploads, clears, drawing into it, a restore): what
    // keeps a copy of what the texture drew knows by it that the copy is out of date.
    std::uint64_t pixelsVersion() const noexcept { return mPixelsVersion; }
    // Every texel is opaque: whatever part of it is sampled, however, comes out opaque.
    bool opaque() const noexcept { return mOpaqueWidth >= mWidth && mOpaqueHeight >= mHeight && mWidth > 0; }
    // Drawing into the texture (as a render target) may leave any alpha in it. Every change of its
    // pixels passes here, so it also counts them (pixelsVersion).
    void forgetOpaque() noexcept {
        ++mPixelsVersion;
        mPendingPixels = nullptr;
        mPendingPictures.clear();
        mOpaqueWidth = mOpaqueHeight = 0;
        mOpaqueAreas.clear();
        mUploadedWidth = mUploadedHeight = 0;
        mInkKnown = false;
    }

    // Texels [x0, x1) x [y0, y1) (native pixels, from the top left corner).
    struct TexelArea {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The pictures of a page holding several (an atlas's regions, in native pixels): each whose
    // texels in `pixels` all have alpha 1 is kept as an opaque area, and of any other the opaque
    // rectangle grown from its middle texel (when that one is opaque), until the texture is uploaded
    // again, cleared or drawn into. `pixels` must be what the last upload took (the same size is checked; nothing is
    // kept otherwise, nor on a texture with mip maps).
    void findOpaquePictures(const platform::display::BitmapData& pixels, const std::vector<TexelArea>& pictures);
    // The areas findOpaquePictures kept (beside [0, opaqueWidth) x [0, opaqueHeight)).
    const std::vector<TexelArea>& opaqueAreas() const noexcept { return mOpaqueAreas; }
    // The texels outside inkArea are clear (alpha 0, so every channel 0 premultiplied), as the
    // uploader of the last bitmap found them (setInkArea after uploadBitmapData; a text field does);
    // unknown (nullptr) after any other upload, a clear or a drawing into the texture.
    void setInkArea(const TexelArea& area) noexcept {
        mInkArea = area;
        mInkKnown = true;
    }
    const TexelArea* inkArea() const noexcept { return mInkKnown ? &mInkArea : nullptr; }

    // Gives the pixels (a bitmap of the texture's size), or null when they cannot be had (the
    // source has said why): the texture is then transparent.
    using PixelSource = std::function<std::shared_ptr<platform::display::BitmapData>()>;
    // The texture's pixels come from the source when they are first needed; any upload, clear or
    // drawing into the texture before then drops the source. `pictures` (an atlas's regions) are
    // looked at with findOpaquePictures once the pixels are in.
    void setPendingPixels(PixelSource source, std::vector<TexelArea> pictures = {});
    // The pictures of a texture whose pixels are still to come (nothing when they are in).
    void setPendingPictures(std::vector<TexelArea> pictures);
    bool pixelsPending() const noexcept { return static_cast<bool>(mPendingPixels); }
    // Runs the source once, uploads what it gives and lets go of both; nothing when no pixels are
    // pending. Every reader of the texels calls it first (the quads and particles that draw it).
    void preparePixels();

    bool optimizedForRenderTexture() const noexcept { return mOptimizedForRenderTexture; }
    const std::function<void()>& onRestore() const noexcept { return mOnRestore; }
    // Stores the callback and listens for new contexts on the current engine, only while the engine
    // handles lost contexts; otherwise (or for an empty callback) no callback is kept. Setting it again
    // never listens twice.
    void setOnRestore(std::function<void()> value);

    // Engine-internal: a new GPU object of the same kind, size and format in the current context.
    void createBase();
    // The engine made a new context: a new object, then the restore callback, then a clear to
    // transparent black when the callback uploaded nothing (a compressed texture cannot be drawn
    // into and is left as the new object is). A failure is written as an "[Engine]" line and goes
    // no further. A callback of an asynchronous upload still waiting for its report is called from
    // a later turn, since the lost object never reports.
    void onContextCreated();

    // True the first time a disposed texture is about to be drawn (the render path warns once).
    bool takeDisposedDrawWarning() noexcept;

private:
    void stopListening();
    void reportReady();

    std::shared_ptr<platform::gpu::TextureBase> mBase;
    std::string mFormat;
    int mWidth;
    int mHeight;
    bool mMipMapping;
    bool mPremultipliedAlpha;
    bool mOptimizedForRenderTexture;
    double mScale;
    bool mRepeat;
    std::function<void()> mOnRestore;
    PixelSource mPendingPixels;
    std::vector<TexelArea> mPendingPictures;
    Async mPendingReady;   // the callback of an asynchronous upload until its report
    bool mDataUploaded = false;
    int mOpaqueWidth = 0;
    int mOpaqueHeight = 0;
    std::vector<TexelArea> mOpaqueAreas;
    TexelArea mInkArea;
    bool mInkKnown = false;
    int mUploadedWidth = 0;    // the last upload's bitmap, while it stands
    int mUploadedHeight = 0;
    bool mDisposed = false;
    bool mDisposedDrawWarned = false;
    std::uint64_t mPixelsVersion = 0;

    core::Engine* mRestoreEngine = nullptr;
    events::Listener mContextListener;
    // Expires with the texture; what the engine or the GPU object calls back checks it first.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace engine::textures
