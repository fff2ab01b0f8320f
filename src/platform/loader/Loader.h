#pragma once
// Loads a picture by address and decodes it when it arrives (PNG, JPEG, GIF), under the load policy
// (LoadPolicy.h). The outcome comes as one event on a later turn of the main loop, never inside
// load(): "complete" (then `content()` is the decoded bitmap), "ioError" (transfer failure, HTTP
// error status, time-out, bytes that are no picture) or "securityError" (refused address, body or
// picture over a cap; the picture's size is read from its header before it is decoded). A new load
// drops the one running; close() drops it silently and is harmless when nothing loads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ListenerList.h"
#include "platform/loader/PolicedFetch.h"

namespace platform::display { class BitmapData; }

namespace platform::loader {

class LoaderEvent;

class Loader {
public:
    using EventListener = std::function<void(const std::shared_ptr<LoaderEvent>& event)>;
    using ListenerId = std::uint64_t;

    Loader();
    ~Loader();
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    void load(const std::string& url);
    void close();
    bool loading() const noexcept { return mFetch.busy() || mDecoding; }
    // The picture of the last completed load, or null.
    const std::shared_ptr<platform::display::BitmapData>& content() const noexcept { return mContent; }

    ListenerId addEventListener(std::string_view type, EventListener listener);
    void removeEventListener(ListenerId id);

    // The width and height a PNG, JPEG or GIF header declares; false when the header is not one.
    static bool readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);

private:
    void finish(std::shared_ptr<LoaderEvent> event);

    PolicedFetch mFetch;
    std::shared_ptr<platform::display::BitmapData> mContent;
    ListenerList<const std::shared_ptr<LoaderEvent>&> mListeners;
    bool mDecoding = false;
};

}  // namespace platform::loader
