#pragma once
// Loads the bytes behind a URL, as the runtime's URL loader does with the binary data format.
//
// - A local path, or a "file:" URL (percent escapes decoded), is read from disk.
// - "http" and "https" go through the client's one curl multi handle, polled by the main loop:
//   https is always certificate-checked, plain http is accepted only for loopback hosts
//   (127.0.0.0/8, ::1, localhost), redirects are not followed. Any other protocol is refused.
//
// Every outcome is delivered from the main loop (a timer for files, the network slot for HTTP),
// never from inside load(): for HTTP first onHttpStatus with the status and the response headers
// (once they are all in), then onProgress on every turn of the loop in which more of the body
// arrived (bytes so far against the announced length, 0 when the server announces none), a last
// onProgress with the whole body's length, then onComplete with the body; a status of 400 or more
// gets no progress. A status of 400 or more, a transport failure, a
// refused address or a file that cannot be read ends in onIoError with the runtime's error text
// instead, so an error page never passes for data. close() drops a load in flight silently.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    };

    UrlLoader();
    ~UrlLoader();   // closes
    UrlLoader(const UrlLoader&) = delete;
    UrlLoader& operator=(const UrlLoader&) = delete;

    // Starts loading `url` (a load in flight is closed first).
    void load(const std::string& url, Handlers handlers);
    void close();
    bool loading() const noexcept;

    // The address rule on its own: empty when `url` may be loaded, else the reason.
    static std::string refusalReason(const std::string& url);
    // The largest body taken from a server; a longer one fails the load.
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;

    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace platform::loader
