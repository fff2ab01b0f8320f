#pragma once
// Shows one picture: a texture given as the source, or a picture loaded from an address, either an
// encoded image (decoded by the platform's picture loader) or compressed texture bytes (an address
// whose path, without its query and fragment, ends in "ctf" in any case). While an image loads it
// can show a loading texture, after a failure an error texture. Addresses come from data, so every
// load goes through the platform's load policy (allowed hosts, loopback http, paths inside the
// bundle, size caps): a refused one fails with "securityError" before any request. The policy takes
// the place of the cross-domain policy-file check that picture loads once asked of the server.
//
// Texture creation from loaded data can be delayed and spread over frames through one queue that
// all image loaders share: only its head counts frame time, and makes its texture once it has spent
// its own `textureQueueDuration` at the head. A load that completes while its loader still waits in
// the queue replaces the pending data and keeps the loader's place.
//
// The textures made here are owned here (disposed on a change of source and on dispose); a texture
// given as the source and the loading and error textures belong to the caller. When the texture
// shown is freed, the image stops showing it at once. The decoded bitmap (or the bytes) is kept
// only when the engine restores lost contexts.
//
// Events (not bubbling): "complete" when a texture was made from loaded data; "error" with the
// platform's loader event (platform::loader::LoaderEvent, as a Ref) as data when a load fails.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "lattice/core/LatticeControl.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::textures { class Texture; }
namespace platform::display { class BitmapData; }
namespace platform::loader {
class Loader;
class LoaderEvent;
}
namespace platform::net { class URLLoader; }
namespace platform::utils { class ByteArray; }

namespace lattice::controls {

class ImageLoader : public core::LatticeControl {
public:
    using TexturePtr = std::shared_ptr<engine::textures::Texture>;

    static constexpr std::string_view CTF_FILE_EXTENSION = "ctf";
    static std::shared_ptr<skins::IStyleProvider> styleProvider;
    // Whether an address loads as compressed texture bytes: the whole address, lower-cased, ends in
    // "ctf" (no dot is asked for).
    static bool isCtfURL(std::string_view url);
    // The first and last loader of the shared texture queue (null when empty).
    static ImageLoader* textureQueueHead() noexcept;
    static ImageLoader* textureQueueTail() noexcept;

    ImageLoader();
    ~ImageLoader() override;

    // A texture (as a Ref) or a non-empty address; anything else shows no source texture.
    const platform::Value& source() const noexcept { return _source; }
    void setSource(platform::Value value);
    const TexturePtr& loadingTexture() const noexcept { return _loadingTexture; }
    void setLoadingTexture(TexturePtr value);
    const TexturePtr& errorTexture() const noexcept { return _errorTexture; }
    void setErrorTexture(TexturePtr value);
    bool isLoaded() const noexcept { return _isLoaded; }
    double textureScale() const noexcept { return _textureScale; }
    void setTextureScale(double value);
    const std::string& smoothing() const noexcept { return _smoothing; }
    void setSmoothing(std::string_view value);
    std::uint32_t color() const noexcept { return _color; }
    void setColor(std::uint32_t value);
    const std::string& textureFormat() const noexcept { return _textureFormat; }
    void setTextureFormat(std::string_view value);
    bool snapToPixels() const noexcept { return _snapToPixels; }
    void setSnapToPixels(bool value) { _snapToPixels = value; }
    bool maintainAspectRatio() const noexcept { return _maintainAspectRatio; }
    void setMaintainAspectRatio(bool value);
    double originalSourceWidth() const noexcept;
    double originalSourceHeight() const noexcept;
    bool delayTextureCreation() const noexcept { return _delayTextureCreation; }
    void setDelayTextureCreation(bool value);
    double textureQueueDuration() const noexcept { return _textureQueueDuration; }
    void setTextureQueueDuration(double value);
    double padding() const noexcept { return _paddingTop; }
    void setPadding(double value);
    double paddingTop() const noexcept { return _paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const noexcept { return _paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const noexcept { return _paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const noexcept { return _paddingLeft; }
    void setPaddingLeft(double value);

    // The child that shows the current texture (null while none is shown).
    const std::shared_ptr<engine::display::Image>& image() const noexcept { return mImage; }
    bool isInTextureQueue() const noexcept { return _isInTextureQueue; }

    void render(engine::core::RenderSupport& support, double parentAlpha) override;
    // Snapping to pixels moves the picture by less than a point as it draws.
    DrawnExtent drawnExtent() const override { return _snapToPixels ? DrawnExtent::NearChildren : DrawnExtent::Children; }
    void dispose() override;
    const engine::utils::PropertyTable& propertyTable() const override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void draw() override;

    virtual bool autoSizeIfNeeded();
    virtual void commitData();
    virtual void commitStyles();
    virtual void layout();
    virtual void refreshCurrentTexture();
    virtual void cleanupTexture();
    virtual void replaceBitmapDataTexture(std::shared_ptr<platform::display::BitmapData> bitmapData);
    virtual void replaceRawTextureData(std::shared_ptr<platform::utils::ByteArray> rawData);
    // IllegalOperationError when creation is not delayed, when the duration is infinite, or when
    // queued already.
    virtual void addToTextureQueue();
    virtual void removeFromTextureQueue();
    virtual void preparePendingTexture();
    virtual void processPendingTexture();
    virtual void processTextureQueue_enterFrameHandler(engine::events::Event* event);
    virtual void imageLoader_removedFromStageHandler();
    virtual void loader_completeHandler();
    virtual void loader_errorHandler(const std::shared_ptr<platform::loader::LoaderEvent>& event);
    virtual void rawDataLoader_completeHandler();
    virtual void rawDataLoader_errorHandler(const std::shared_ptr<platform::loader::LoaderEvent>& event);

    std::shared_ptr<engine::display::Image> mImage;
    std::unique_ptr<platform::loader::Loader> loader;
    std::unique_ptr<platform::net::URLLoader> urlLoader;
    std::string _lastURL;
    bool _hasLastURL = false;
    double _currentTextureWidth;
    double _currentTextureHeight;
    TexturePtr _currentTexture;
    TexturePtr _texture;
    std::shared_ptr<platform::display::BitmapData> _textureBitmapData;
    std::shared_ptr<platform::utils::ByteArray> _textureRawData;
    bool _isTextureOwner = false;
    platform::Value _source;
    TexturePtr _loadingTexture;
    TexturePtr _errorTexture;
    bool _isLoaded = false;
    double _textureScale = 1;
    std::string _smoothing = "bilinear";
    std::uint32_t _color = 0xffffff;
    std::string _textureFormat = "bgra";
    bool _snapToPixels = false;
    bool _maintainAspectRatio = true;
    std::shared_ptr<platform::display::BitmapData> _pendingBitmapDataTexture;
    std::shared_ptr<platform::utils::ByteArray> _pendingRawTextureData;
    bool _delayTextureCreation = false;
    bool _isInTextureQueue = false;
    ImageLoader* _textureQueuePrevious = nullptr;
    ImageLoader* _textureQueueNext = nullptr;
    double _accumulatedPrepareTextureTime;
    double _textureQueueDuration = std::numeric_limits<double>::infinity();
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _paddingLeft = 0;

private:
    // Abandons the loads under way (listeners off, closed, dropped).
    void abandonLoads();
    void startImageLoad(const std::string& url);
    void startRawLoad(const std::string& url);
};

}  // namespace lattice::controls
