#pragma once
// The client's remote-call connection: each call is one HTTP POST of a remote-call packet to the
// connected gateway address, its one message naming the remote method and carrying the arguments
// in the binary object format (object encoding 3).
//
// Transfers run on the main thread: the connection registers a poller with the main loop while
// calls are in flight, and every answer is delivered from that poller, never from inside `call`.
// - the answer "/N/onResult" goes to the call's responder as its result, "/N/onStatus" as a fault;
// - a transport error, an HTTP status other than 2xx or a call that outlives the time-out (measured
//   on the time-out clock, see setTimeoutClock) raises NET_STATUS with code "NetConnection.Call.Failed" on the connection;
//   the call's responder hears of it first, through its `failed` handler;
// - an answer that cannot be decoded, or holds no message for the call, raises NET_STATUS with code
//   "NetConnection.Call.BadVersion" (the responder's `failed` handler first, as above).
// Every status object is {code, level: "error", description}. No body, argument or answer is
// ever logged.
// Connections are kept alive between calls. One that receives bytes while no call is waiting on it
// (an answer sent twice) is ended before the next call could take it: that call opens its own, and
// so reads its own answer.
//
// Addresses: https is always certificate-checked; plain http is accepted only for loopback hosts
// (127.0.0.0/8, ::1, localhost), for the local test gateway. Anything else is refused by `connect`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/net/Responder.h"

namespace platform::utils { class Clock; }

namespace platform::net {

class NetConnection {
public:
    static constexpr const char* NET_STATUS = "netStatus";
    // Listeners may be added for these too; this HTTP transport reports all its trouble as
    // NET_STATUS and never raises them.
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr const char* ASYNC_ERROR = "asyncError";

    static constexpr const char* CALL_FAILED = "NetConnection.Call.Failed";
    static constexpr const char* CALL_BAD_VERSION = "NetConnection.Call.BadVersion";

    using ListenerId = std::uint64_t;   // 0 is never an id
    using Listener = std::function<void(const Value& info)>;

    NetConnection();
    ~NetConnection();   // closes
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Only encoding 3 is spoken; other values raise ArgumentError.
    unsigned objectEncoding() const noexcept;
    void setObjectEncoding(unsigned encoding);

    // The request's content type (the gateway decides which it expects).
    const std::string& contentType() const noexcept;
    void setContentType(std::string type);

    // Time a call may take before it fails, in milliseconds of the time-out clock (default 60 s).
    double timeoutMs() const noexcept;
    void setTimeoutMs(double ms);

    // Checks and keeps the gateway address. Raises ArgumentError with the reason for an address
    // that is refused (see above); the connection then stays unconnected and every call raises
    // the same error.
    void connect(const std::string& url);
    bool connected() const noexcept;
    const std::string& uri() const noexcept;

    // Sends `command` with `arguments`; the answer goes to `responder` (may be null) from the main
    // loop. Raises IllegalOperationError when not connected, ArgumentError when the address was
    // refused, and EncodeError for arguments the format cannot carry. Calls are numbered "/1",
    // "/2", ... per connection.
    void call(const std::string& command, std::shared_ptr<Responder> responder, std::vector<Value> arguments);

    // Drops every call in flight (their responders never hear back) and forgets the address.
    void close();

    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);

    // Calls of this connection still in flight.
    std::size_t callsInFlight() const noexcept;

    // ---- the transfer engine shared by all connections ----
    // One step: moves every transfer on, then delivers what finished or timed out. The main loop
    // runs it while calls are in flight.
    static void poll();
    // Blocks until a transfer has socket activity or `maxMs` passed (for tools and tests that wait
    // for a local server; the client's frame loop never calls it).
    static void waitForActivity(int maxMs);
    // Calls in flight on every connection.
    static std::size_t activeCalls() noexcept;
    // The clock that call time-outs are measured on, for every connection; null (the default)
    // means the current clock. The client installs the steady clock, so that a time-out is real
    // time also where frames run on a manual clock (headless); tests keep the current clock,
    // which they move by hand.
    static void setTimeoutClock(std::shared_ptr<utils::Clock> clock);
    static std::shared_ptr<utils::Clock> timeoutClock();
    // Drops every transfer, forgets the main-loop poller (after MainLoop::resetForTests) and goes
    // back to the current clock for time-outs.
    static void resetForTests();

    // The address rule on its own: an empty string when `url` is accepted, else the reason.
    static std::string refusalReason(const std::string& url);

    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace platform::net
