#pragma once
// Loads the raw bytes behind an address (the binary data format), under the picture load policy
// (platform/loader/LoadPolicy.h). The outcome comes as one event on a later turn of the main loop,
// never inside load(): "complete" (then `data()` holds the bytes), "ioError" (transfer failure, HTTP
// error status, time-out) or "securityError" (refused address, body over the cap). A new load drops
// the one running; close() drops it silently and is harmless when nothing loads.
//
// It lives beside the remote-call link rather than beside the asset queue's byte loader
// (platform::loader::UrlLoader), which it uses for the transfer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ListenerList.h"
#include "platform/loader/PolicedFetch.h"

namespace platform::utils { class ByteArray; }
namespace platform::loader { class LoaderEvent; }

namespace platform::net {

class URLLoader {
public:
    using EventListener = std::function<void(const std::shared_ptr<loader::LoaderEvent>& event)>;
    using ListenerId = std::uint64_t;

    URLLoader();
    ~URLLoader();
    URLLoader(const URLLoader&) = delete;
    URLLoader& operator=(const URLLoader&) = delete;

    // Only "binary" is supported.
    std::string dataFormat = "binary";

    void load(const std::string& url);
    void close();
    bool loading() const noexcept { return mFetch.busy(); }
    // The bytes of the last completed load, or null.
    const std::shared_ptr<platform::utils::ByteArray>& data() const noexcept { return mData; }

    ListenerId addEventListener(std::string_view type, EventListener listener);
    void removeEventListener(ListenerId id);

private:
    loader::PolicedFetch mFetch;
    std::shared_ptr<platform::utils::ByteArray> mData;
    ListenerList<const std::shared_ptr<loader::LoaderEvent>&> mListeners;
};

}  // namespace platform::net
