/*
 * Sends remote calls as HTTP POSTs through one process-wide curl multi handle, driven from a
 * main-loop poller that is registered while there are transfers. A call is encoded, becomes a
 * Transfer and waits in the engine; each poll drives curl, turns finished and overdue transfers
 * into outcomes, and runs handlers only after that. Transfers refer to their connection's state
 * weakly and carry its generation, so answers to a closed connection are dropped. SharedTransfers
 * lets other code run its own handles on the same engine. Nothing here locks, so calls and polls
 * belong on one thread.
 */
#include "platform/net/NetConnection.h"

#include <curl/curl.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/ListenerList.h"
#include "platform/MainLoop.h"
#include "platform/net/LoopbackHost.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/net/SharedTransfers.h"
#include "platform/utils/Clock.h"

namespace platform::net {

namespace {

// 64 MiB, or 67,108,864 bytes; a reply of exactly that size still passes.
constexpr std::size_t kMaxReplyBytes = std::size_t(64) << 20;

struct Transfer;

// The one curl multi handle of the process and the transfers it runs.
struct Engine {
    CURLM* multi = nullptr;
    // Held by pointer because curl keeps raw addresses into each Transfer; growing the vector must
    // not move them.
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Transfers of other users of the handle (SharedTransfers).
    struct Shared {
        // Not owned: the engine takes it off the multi handle but leaves its cleanup to whoever
        // added it.
        CURL* easy;
        SharedTransfers::Done done;
        SharedTransfers::Polled polled;
    };
    std::vector<Shared> shared;
    // 0 means that no poller is registered.
    MainLoop::PollerId poller = 0;
    // The sockets curl opened for the calls, until it closes them; those no call is using stay
    // open in its cache of connections for the next call.
    std::set<curl_socket_t> sockets;

    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Engine();

    void ensurePoller() {
        if (!poller) poller = MainLoop::addPoller([] { NetConnection::poll(); });
    }
    // Both lists must be empty, since calls and shared transfers are driven by the same poller.
    void dropPollerWhenIdle() {
        if (transfers.empty() && shared.empty() && poller) {
            MainLoop::removePoller(poller);
            poller = 0;
        }
    }
    void remove(Transfer* t);
    // Ends every kept-alive connection that has received bytes while no call was waiting on it.
    void endStrayConnections();
};

Engine& engine() {
    static Engine e;
    return e;
}

// The clock call time-outs run on; null: the current clock.
std::shared_ptr<utils::Clock>& timeoutClockSlot() {
    static std::shared_ptr<utils::Clock> clock;
    return clock;
}

double timeoutNowMs() {
    const auto& clock = timeoutClockSlot();
    return clock ? clock->nowMs() : utils::currentClock().nowMs();
}

Value statusInfo(const char* code, const std::string& description) {
    return Value::newObject({{"code", code}, {"level", "error"}, {"description", description}});
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);

}  // namespace

// Held by the connection and, weakly, by its transfers, so an answer that comes after the
// connection is gone finds nothing to deliver to.
struct NetConnection::State {
    unsigned objectEncoding = 3;
    std::string contentType = "application/octet-stream";
    double timeoutMs = 60000.0;
    std::string uri;
    std::string refusal;        // why the last connect was refused
    bool connected = false;
    bool loopback = false;
    // Names the call in the answer's target. Closing does not reset it, so a reconnected object
    // goes on counting.
    unsigned nextCall = 1;
    std::uint64_t generation = 0;   // bumped by close: answers of older calls are dropped
    // A listener removed while a status is delivered still gets that status.
    ListenerList<const Value&> listeners{ListenerList<const Value&>::Removal::NextDispatch};
};

namespace {

// One call in flight. It owns what curl reads through plain pointers (request body, header list,
// error buffer), so it must live until its handle has left the multi handle.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::weak_ptr<NetConnection::State> owner;
    std::uint64_t generation = 0;
    std::shared_ptr<Responder> responder;
    unsigned index = 0;
    std::vector<std::uint8_t> body;
    std::vector<std::uint8_t> reply;
    bool replyTooLarge = false;
    // An absolute time on the time-out clock, fixed when the call is made.
    double deadlineMs = 0;
    char error[CURL_ERROR_SIZE] = {};
    std::vector<curl_socket_t> sockets;   // the connections opened for it, and the one it was sent on

    ~Transfer() {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

Engine::~Engine() {
    // Each handle leaves the multi handle before it is cleaned up, and the multi handle goes last.
    // Its cleanup closes cached connections, which calls onSocketClosed, so the socket set must
    // still exist at that point.
    for (auto& t : transfers) curl_multi_remove_handle(multi, t->easy);
    transfers.clear();
    for (auto& s : shared) curl_multi_remove_handle(multi, s.easy);
    shared.clear();
    curl_multi_cleanup(multi);
}

// The sockets of the calls, seen as curl opens and closes them; one opened for a call is its own
// from the start (connecting, its secure handshake).
int onSocketOpened(void* user, curl_socket_t socket, curlsocktype) {
    engine().sockets.insert(socket);
    static_cast<Transfer*>(user)->sockets.push_back(socket);
    return CURL_SOCKOPT_OK;
}

int onSocketClosed(void* user, curl_socket_t socket) {
    // With this callback set, curl leaves the closing to it. The number is dropped from the set as
    // well, because the system may give it to an unrelated socket next.
    static_cast<Engine*>(user)->sockets.erase(socket);
    return ::close(socket);
}

// The port of a socket's own end (`peer` false) or of the other end.
int portOf(curl_socket_t socket, bool peer) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? ::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    // An unconnected socket has no peer and gives -1, which equals no real port.
    if (got != 0) return -1;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

// Right before a call's request goes out on a connection, new or kept alive: which one it is.
int onRequestReady(void* user, char*, char*, int remotePort, int localPort) {
    auto* t = static_cast<Transfer*>(user);
    // Curl passes ports here, not the descriptor, so the socket is found by its pair of ports, say
    // local 50000 and remote 443. A freshly opened one may be listed twice; the set built in
    // endStrayConnections folds that.
    for (const curl_socket_t socket : engine().sockets)
        if (portOf(socket, false) == localPort && portOf(socket, true) == remotePort) t->sockets.push_back(socket);
    return CURL_PREREQFUNC_OK;
}

// Sockets are shut down here but not closed: curl still holds the descriptors and closes them
// later through onSocketClosed, which also takes them out of the set. The set therefore does not
// change while it is walked.
void Engine::endStrayConnections() {
    if (sockets.empty()) return;
    // A call waits on the connections opened for it and on the one it was sent on; a call that is
    // to take a kept-alive connection has none yet.
    std::set<curl_socket_t> busy;
    for (const auto& t : transfers) busy.insert(t->sockets.begin(), t->sockets.end());
    for (const curl_socket_t socket : sockets) {
        if (busy.contains(socket)) continue;
        pollfd waiting{socket, POLLIN, 0};
        // A time-out of 0 only looks and does not wait. A connection the other side has closed
        // also counts as readable and is ended as well.
        if (::poll(&waiting, 1, 0) <= 0) continue;
        // Bytes no call asked for (an answer sent twice, a late one): read as the next call's
        // answer they would be taken for another's. The connection is ended; the next call opens
        // its own. Drained and shut both ways, it reads as closed to whoever looks at it next.
        char discard[4096];
        // Stops when nothing is left (-1) or the peer has closed (0); MSG_DONTWAIT keeps it from
        // blocking the frame.
        while (::recv(socket, discard, sizeof discard, MSG_DONTWAIT) > 0) {
        }
        ::shutdown(socket, SHUT_RDWR);
    }
}

// Erasing the entry destroys the Transfer, so `t` must not be used afterwards. Callers that walk
// the list collect their pointers first.
void Engine::remove(Transfer* t) {
    curl_multi_remove_handle(multi, t->easy);
    auto it = std::find_if(transfers.begin(), transfers.end(), [t](const auto& p) { return p.get() == t; });
    if (it != transfers.end()) transfers.erase(it);
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->reply.size() + n > kMaxReplyBytes) {
        // Curl will only report a write error, so the flag lets settle name the real cause.
        t->replyTooLarge = true;
        return 0;   // aborts the transfer
    }
    t->reply.insert(t->reply.end(), reinterpret_cast<const std::uint8_t*>(data),
                    reinterpret_cast<const std::uint8_t*>(data) + n);
    return n;
}

// What a finished transfer delivers, decided before any handler runs.
struct Outcome {
    // Result and Fault are answers from the gateway (onResult, onStatus). Status means no usable
    // answer came: a transport error, an HTTP status, a time-out or a packet that does not decode.
    // It is the default, so failure paths only fill in the value.
    enum Kind { Result, Fault, Status } kind = Status;
    std::weak_ptr<NetConnection::State> owner;
    std::uint64_t generation = 0;
    std::shared_ptr<Responder> responder;
    Value value;
};

// Must run before the transfer is removed, since it reads the handle, the reply and the error
// buffer.
Outcome settle(Transfer& t, CURLcode code) {
    Outcome o;
    o.owner = t.owner;
    o.generation = t.generation;
    o.responder = t.responder;
    if (code != CURLE_OK) {
        // The most specific reason wins: the size limit, then curl's detailed message, then its
        // general text for the code.
        std::string why = t.replyTooLarge ? "reply larger than " + std::to_string(kMaxReplyBytes >> 20) + " MB"
                          : t.error[0]    ? std::string(t.error)
                                          : std::string(curl_easy_strerror(code));
        o.value = statusInfo(NetConnection::CALL_FAILED, "HTTP: Failed (" + why + ")");
        return o;
    }
    long http = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &http);
    // Redirects are not followed, so a 3xx answer fails here too.
    if (http < 200 || http > 299) {
        o.value = statusInfo(NetConnection::CALL_FAILED, "HTTP: Status " + std::to_string(http));
        return o;
    }
    try {
        const RemoteCallPacket answer = RemoteCallPacket::decode(t.reply);
        // Call 7 is answered at "/7/onResult" or "/7/onStatus". Messages with other targets are
        // skipped and the first match decides.
        const std::string prefix = "/" + std::to_string(t.index) + "/";
        for (const auto& m : answer.messages) {
            if (m.target == prefix + "onResult") {
                o.kind = Outcome::Result;
                o.value = m.value;
                return o;
            }
            if (m.target == prefix + "onStatus") {
                o.kind = Outcome::Fault;
                o.value = m.value;
                return o;
            }
        }
        o.value = statusInfo(NetConnection::CALL_BAD_VERSION, "the answer holds no message for call " + prefix);
    } catch (const DecodeError& e) {
        o.value = statusInfo(NetConnection::CALL_BAD_VERSION, e.what());
    }
    return o;
}

void deliver(const Outcome& o) {
    // The lock keeps the state alive through the handlers, even if one of them destroys the
    // connection. The generation is checked for each outcome because an earlier handler of the
    // same poll may have closed it.
    auto owner = o.owner.lock();
    if (!owner || owner->generation != o.generation) return;   // closed meanwhile
    // Answers from the gateway go to the responder alone and are dropped when there is none; only
    // a Status also reaches the connection's listeners.
    switch (o.kind) {
    case Outcome::Result: if (o.responder) o.responder->result(o.value); break;
    case Outcome::Fault: if (o.responder) o.responder->status(o.value); break;
    case Outcome::Status:
        // The call learns first that it failed, so that the connection's listeners find it so.
        if (o.responder) o.responder->failed(o.value);
        owner->listeners.dispatch(NetConnection::NET_STATUS, o.value);
        break;
    }
}

// Parses the address; on success fills scheme and host (lower case, as curl normalises them).
bool parseAddress(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* u = curl_url();
    // With no flags set, curl guesses nothing: an address without a scheme fails to parse.
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = part;
        curl_free(part);
    } else {
        ok = false;
    }
    if (ok && curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(u);
    return ok;
}

}  // namespace

// Touching the engine here builds it before the connection is complete, so for a static connection
// the engine is destroyed later and close can still use it.
NetConnection::NetConnection() : s_(std::make_shared<State>()) { engine(); }

// Calls still in flight are dropped without telling their responders.
NetConnection::~NetConnection() { close(); }

unsigned NetConnection::objectEncoding() const noexcept { return s_->objectEncoding; }

void NetConnection::setObjectEncoding(unsigned encoding) {
    if (encoding != 3) throw platform::errors::ArgumentError("Only object encoding 3 is supported.");
    s_->objectEncoding = encoding;
}

const std::string& NetConnection::contentType() const noexcept { return s_->contentType; }
void NetConnection::setContentType(std::string type) { s_->contentType = std::move(type); }

double NetConnection::timeoutMs() const noexcept { return s_->timeoutMs; }
void NetConnection::setTimeoutMs(double ms) {
    // Written as !(ms > 0) so that NaN is refused too. Calls already sent keep the deadline they
    // were given.
    if (!(ms > 0) || !std::isfinite(ms)) throw platform::errors::ArgumentError("The time-out must be a positive number of milliseconds.");
    s_->timeoutMs = ms;
}

// An empty answer means the address is accepted: https to any host, http only to a loopback one.
std::string NetConnection::refusalReason(const std::string& url) {
    std::string scheme, host;
    if (!parseAddress(url, scheme, host)) return "Refused gateway address: it is not a valid URL.";
    if (scheme == "https") return {};
    if (scheme == "http") {
        // Curl gives an IPv6 host with its brackets, as in "[::1]", which isLoopbackHost accepts.
        if (isLoopbackHost(host)) return {};
        return "Refused gateway address http://" + host +
               "/: plain http is only allowed to a loopback address (127.0.0.1, ::1, localhost); use https.";
    }
    return "Refused gateway address: the scheme \"" + scheme + "\" is not supported; use https.";
}

void NetConnection::connect(const std::string& url) {
    // Comes first, so even a refused address ends the previous connection and its calls. It also
    // clears the old refusal, which is why the new one is stored afterwards.
    close();
    std::string reason = refusalReason(url);
    if (!reason.empty()) {
        s_->refusal = reason;
        throw platform::errors::ArgumentError(reason);
    }
    std::string scheme, host;
    parseAddress(url, scheme, host);
    s_->loopback = isLoopbackHost(host);
    s_->uri = url;
    // No socket is opened here; connected only says that the address was accepted. The first
    // traffic comes with a call.
    s_->connected = true;
}

bool NetConnection::connected() const noexcept { return s_->connected; }
const std::string& NetConnection::uri() const noexcept { return s_->uri; }

void NetConnection::call(const std::string& command, std::shared_ptr<Responder> responder, std::vector<Value> arguments) {
    if (!s_->connected) {
        // After a refused connect, a call repeats that reason instead of the general error.
        if (!s_->refusal.empty()) throw platform::errors::ArgumentError(s_->refusal);
        throw platform::errors::IllegalOperationError("NetConnection object must be connected.", 2126);
    }
    const unsigned index = s_->nextCall;
    auto t = std::make_unique<Transfer>();
    // Encoding comes before the counter moves, so a value that cannot be encoded leaves the
    // connection unchanged and the number free for the next call.
    t->body = RemoteCallPacket::call(command, index, std::move(arguments)).encode();   // may throw EncodeError
    ++s_->nextCall;
    t->owner = s_;
    t->generation = s_->generation;
    t->responder = std::move(responder);
    t->index = index;
    t->deadlineMs = timeoutNowMs() + s_->timeoutMs;

    Engine& e = engine();
    t->easy = curl_easy_init();
    if (!t->easy) throw platform::errors::Error("Could not start a network transfer.");
    t->headers = curl_slist_append(t->headers, ("Content-Type: " + s_->contentType).c_str());
    // A header name with no value removes the one curl would add to larger posts, which would make
    // it wait for a go-ahead before sending the body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    CURL* c = t->easy;
    curl_easy_setopt(c, CURLOPT_URL, s_->uri.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // Curl does not copy the body; it reads from the Transfer for as long as the request runs.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(t->body.data()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    // Lets poll get from a finished handle back to its Transfer.
    curl_easy_setopt(c, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    // Certificates are always checked; redirects are not followed (a redirect could leave https).
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // The local gateway is reached directly, whatever proxy the environment names.
    if (s_->loopback) curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, &onSocketOpened);
    curl_easy_setopt(c, CURLOPT_SOCKOPTDATA, t.get());
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, &onSocketClosed);
    // The engine, not the Transfer, because a cached connection can be closed long after the call
    // that opened it is gone.
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, &e);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, &onRequestReady);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, t.get());

    // Until this succeeds the local pointer owns the transfer, so a throw frees the handle and
    // headers. Moving the pointer into the list leaves the addresses given to curl valid.
    if (curl_multi_add_handle(e.multi, c) != CURLM_OK) throw platform::errors::Error("Could not start a network transfer.");
    e.transfers.push_back(std::move(t));
    e.ensurePoller();
}

void NetConnection::close() {
    // Outcomes already collected by a running poll are no longer in the engine's list; the new
    // generation is what stops their delivery.
    ++s_->generation;
    s_->connected = false;
    s_->uri.clear();
    s_->refusal.clear();
    Engine& e = engine();
    // Gathered first because remove erases from the list being walked.
    std::vector<Transfer*> mine;
    for (const auto& t : e.transfers)
        if (t->owner.lock() == s_) mine.push_back(t.get());
    for (Transfer* t : mine) e.remove(t);
    e.dropPollerWhenIdle();
}

NetConnection::ListenerId NetConnection::addEventListener(const std::string& type, Listener listener) {
    return s_->listeners.add(type, std::move(listener));
}

void NetConnection::removeEventListener(ListenerId id) { s_->listeners.remove(id); }

// A finished call has already left this count when its handlers run.
std::size_t NetConnection::callsInFlight() const noexcept {
    std::size_t n = 0;
    for (const auto& t : engine().transfers)
        if (t->owner.lock() == s_) ++n;
    return n;
}

void NetConnection::poll() {
    Engine& e = engine();
    // Handlers may start calls, close connections or remove shared transfers, all of which change
    // the engine's lists. Everything to deliver is therefore collected in locals and run once the
    // lists are no longer being walked.
    std::vector<Outcome> outcomes;
    std::vector<std::pair<SharedTransfers::Done, int>> sharedDone;
    std::vector<SharedTransfers::Polled> sharedPolled;
    if (!e.transfers.empty() || !e.shared.empty()) {
        // Before a new call may take a kept-alive connection.
        e.endStrayConnections();
        int running = 0;
        curl_multi_perform(e.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(e.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Shared handles are looked up first: their private pointer belongs to their owner and
            // must not be read as a Transfer.
            auto other = std::find_if(e.shared.begin(), e.shared.end(),
                                      [&](const auto& s) { return s.easy == msg->easy_handle; });
            if (other != e.shared.end()) {
                curl_multi_remove_handle(e.multi, other->easy);
                sharedDone.emplace_back(std::move(other->done), int(msg->data.result));
                e.shared.erase(other);
                continue;
            }
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            outcomes.push_back(settle(*t, msg->data.result));
            e.remove(t);
        }
        // Read after finished transfers were collected, so an answer that completes in this poll
        // counts even if its deadline has just passed.
        const double now = timeoutNowMs();
        std::vector<Transfer*> late;
        for (const auto& t : e.transfers)
            if (now >= t->deadlineMs) late.push_back(t.get());
        for (Transfer* t : late) {
            Outcome o;
            o.owner = t->owner;
            o.generation = t->generation;
            o.responder = t->responder;
            o.value = statusInfo(CALL_FAILED, "HTTP: Failed (no answer within the time-out)");
            outcomes.push_back(std::move(o));
            e.remove(t);
        }
        // Transfers that finished in this poll have left the list by now, so they get their done
        // call and no polled call.
        for (const auto& s : e.shared)
            if (s.polled) sharedPolled.push_back(s.polled);
    }
    // Done before the handlers run; one that starts a new transfer registers the poller again
    // through ensurePoller.
    e.dropPollerWhenIdle();
    for (const Outcome& o : outcomes) deliver(o);
    for (auto& polled : sharedPolled) polled();
    // The entry and its handle left the engine before this, so the callback may add the same
    // handle again. The code is curl's result as an int, 0 for success.
    for (auto& [done, code] : sharedDone)
        if (done) done(code);
}

void NetConnection::waitForActivity(int maxMs) {
    Engine& e = engine();
    if (e.transfers.empty() && e.shared.empty()) return;
    int ready = 0;
    // Only waits, for socket activity or a curl timer; the transfers advance in the next poll. A
    // negative limit becomes 0, a look without waiting.
    curl_multi_poll(e.multi, nullptr, 0, std::max(0, maxMs), &ready);
}

std::size_t NetConnection::activeCalls() noexcept { return engine().transfers.size(); }

// Null goes back to the current clock. Deadlines already set are compared with the new clock from
// the next poll on.
void NetConnection::setTimeoutClock(std::shared_ptr<utils::Clock> clock) { timeoutClockSlot() = std::move(clock); }

std::shared_ptr<utils::Clock> NetConnection::timeoutClock() { return timeoutClockSlot(); }

// Drops all transfers without calling any handler. Connections keep their state, so one that was
// connected can still make calls.
void NetConnection::resetForTests() {
    timeoutClockSlot() = nullptr;
    Engine& e = engine();
    for (auto& t : e.transfers) curl_multi_remove_handle(e.multi, t->easy);
    e.transfers.clear();
    for (auto& s : e.shared) curl_multi_remove_handle(e.multi, s.easy);
    e.shared.clear();
    if (e.poller) MainLoop::removePoller(e.poller);
    e.poller = 0;
}

// ---- SharedTransfers: the same multi handle and poller for other transfers ----

bool SharedTransfers::add(void* easyHandle, Done done, Polled polled) {
    Engine& e = engine();
    auto* easy = static_cast<CURL*>(easyHandle);
    // On false nothing was stored and neither callback will run; the caller keeps the handle
    // either way.
    if (!easy || curl_multi_add_handle(e.multi, easy) != CURLM_OK) return false;
    e.shared.push_back({easy, std::move(done), std::move(polled)});
    e.ensurePoller();
    return true;
}

// An unknown handle is ignored, so this may be called after the transfer has finished. A transfer
// still running is taken off without its done call.
void SharedTransfers::remove(void* easyHandle) {
    Engine& e = engine();
    auto it = std::find_if(e.shared.begin(), e.shared.end(), [&](const auto& s) { return s.easy == easyHandle; });
    if (it == e.shared.end()) return;
    curl_multi_remove_handle(e.multi, it->easy);
    e.shared.erase(it);
    e.dropPollerWhenIdle();
}

std::size_t SharedTransfers::active() noexcept { return engine().shared.size(); }

}  // namespace platform::net
