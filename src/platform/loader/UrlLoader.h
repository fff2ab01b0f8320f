#pragma once
// Loads the bytes behind a URL, as the runtime's URL loader does with the binary data format.
//
// - A local path, or a "file:" URL (percent escapes decoded), is read from disk.
// - "http" and "https" go through the client's one curl multi handle, polled by the main loop:
//   https is always certificate-checked, plain http is accepted only for loopback hosts
//   (127.0.0.0/8, ::1, localhost), redirects are not followed. Any other protocol is refused.
//   Each transfer keeps to the download limits (DownloadSettings: body size, low speed, overall
//   time, read on the client's clock).
//
// Every outcome is delivered from the main loop (a timer for files, the network slot for HTTP),
// never from inside load(): for HTTP first onHttpStatus with the status and the response headers
// (once they are all in), then onProgress on every turn of the loop in which more of the body
// arrived (bytes so far against the announced length, 0 when the server announces none), a last
// onProgress with the whole body's length, then onComplete with the body. Only a 2xx status is
// success: any other (a redirect included, which is not followed) ends the transfer as soon as its
// headers are in, its body unread, and gives onIoError after onHttpStatus; so does a transfer
// failure, a refused address, a file that cannot be read, or a limit that was passed (a body over
// the size limit goes to onTooLarge instead when that is set), each with the runtime's error text,
// so an error page never passes for data. close() drops a load in flight silently.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loader/DownloadSettings.h"

namespace platform::utils { class ByteArray; }

namespace platform::loader {

struct HttpHeader {
    std::string name;
    std::string value;
};

class UrlLoader {
public:
    struct Handlers {
        std::function<void(int status, const std::vector<HttpHeader>& headers)> onHttpStatus;
        std::function<void(double bytesLoaded, double bytesTotal)> onProgress;
        std::function<void(std::shared_ptr<platform::utils::ByteArray> data)> onComplete;
        std::function<void(const std::string& text)> onIoError;
        // A body over the size limit (given: instead of onIoError).
        std::function<void(std::size_t limit)> onTooLarge;
    };

    UrlLoader();
    ~UrlLoader();   // closes
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    // Starts loading `url` (a load in flight is closed first) under the current download settings,
    // or under `limits`.
    void load(const std::string& url, Handlers handlers);
    void load(const std::string& url, Handlers handlers, const DownloadSettings& limits);
    void close();
    bool loading() const noexcept;

    // The address rule on its own: empty when `url` may be loaded, else the reason.
    static std::string refusalReason(const std::string& url);

    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace platform::loader
