#pragma once
// Other HTTP transfers on the client's one curl multi handle (the one the remote-call connection
// runs on), polled by the main loop's network slot like the remote calls. A transfer is a curl easy
// handle, passed as void* so that this header stays free of curl; `done` runs from the poller with
// the transfer's curl result code once it finished, and `polled` (when given) after every turn of
// the poller in which the transfer is still running, so its owner can report what arrived so far.
// Both run outside curl's own callbacks: they may add or remove transfers. Used by the URL loader.

#include <cstddef>
#include <functional>

namespace platform::net {

class SharedTransfers {
public:
    SharedTransfers() = delete;

    using Done = std::function<void(int curlCode)>;
    using Polled = std::function<void()>;

    // Starts the transfer; false when the multi handle refused it (nothing will be called then).
    static bool add(void* easyHandle, Done done, Polled polled = nullptr);
    // Takes the transfer off the multi handle unfinished; `done` is not called.
    static void remove(void* easyHandle);
    static std::size_t active() noexcept;
};

}  // namespace platform::net
