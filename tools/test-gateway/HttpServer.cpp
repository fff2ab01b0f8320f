/*
 * Serves HTTP/1.1 with one request per connection, using one poll loop and a pool of handler
 * threads that grows on demand. The loop accepts, reads and parses on non-blocking sockets, and
 * each connection has one deadline for its whole request. dispatch() moves a complete request to
 * the job queue; from then on the socket belongs to a handler thread, which blocks while it
 * answers. The mutex guards the queue, the thread counters and the set of sockets being answered,
 * while the reading list belongs to the loop's thread alone. bind() must succeed before serve(),
 * which runs until stop() and then ends and joins the handlers.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace zav::tools {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 4096;                        // the kernel caps it at somaxconn
constexpr auto kStopGrace = std::chrono::milliseconds(250);  // for handlers to finish their replies
// Bounds a single send call, not the whole reply: a client that keeps taking bytes may be served
// for longer.
constexpr int kSendTimeoutSeconds = 5;

const char* reason(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Content Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// `length` is what the client is told to expect, not what is sent; replies cut short on purpose
// rely on that difference.
std::string responseHead(int status, const std::string& contentType, std::size_t length,
                         const std::string& location = {}) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    if (!location.empty()) head += "Location: " + location + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head;
}

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for the negative values a plain char may hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path part of a request target, percent-decoded; false when malformed or holding a NUL.
bool decodePath(const std::string& target, std::string& path) {
    // The query goes before decoding, so an encoded question mark stays in the path: "/a%3Fb?x=1"
    // gives "/a?b".
    const std::string raw = target.substr(0, target.find('?'));
    path.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            path += raw[i];
            continue;
        }
        // Both digits must be there: a target ending in "%4" is refused.
        if (i + 2 >= raw.size()) return false;
        const int hi = hexDigit(raw[i + 1]), lo = hexDigit(raw[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        // For example "%2F" is 2 * 16 + 15 = 47, a slash. The result is not decoded a second time.
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return !path.empty() && path[0] == '/';
}

// Sends what a non-blocking socket takes now; small replies from the reading loop fit at once.
void sendNow(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // MSG_DONTWAIT keeps the reading loop from blocking on one client; MSG_NOSIGNAL turns a
        // closed peer into an error instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// Sends everything on a blocking socket (bounded by its send time-out); false when cut.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // On a blocking socket the send time-out also shows up here, as EAGAIN, and counts as cut.
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

// A missing header and an empty one both give an empty string.
std::string HttpRequest::header(const std::string& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

// A socket has one owner at a time: its Reading entry, then its Job in the queue, then the handler
// answering it. The owner closes it.
struct HttpServer::Impl {
    HttpServerOptions options;
    Handler handler;
    int listenFd = -1;
    int wakeFd = -1;
    // Atomic because stop() sets it from another thread without taking the mutex.
    std::atomic<bool> stopRequested{false};

    // A connection whose request is still arriving (owned by the reading loop).
    struct Reading {
        int fd = -1;
        // Set once at accept and not extended by arriving bytes, so a client sending slowly cannot
        // hold its place; it also bounds draining.
        Clock::time_point deadline;
        std::string in;
        bool headerDone = false;
        // Offset in `in` of the first byte after the blank line; meaningful once headerDone is
        // set.
        std::size_t bodyStart = 0;
        std::size_t bodyLength = 0;
        bool draining = false;          // answered already; reading what the client still sends
        std::size_t drainLeft = 0;
        HttpRequest request;
    };
    // A list, because the loop keeps iterators to the entries while others are erased.
    std::list<Reading> reading;

    // Complete requests and the handler threads that answer them.
    struct Job {
        int fd;
        HttpRequest request;
    };
    std::mutex mutex;
    std::condition_variable wake;        // jobs arrived or stopping
    std::condition_variable idleChanged; // a handler finished
    std::deque<Job> jobs;
    std::vector<std::thread> threads;
    // Threads waiting in work() for a job; dispatch() compares it with the queue to decide whether
    // to start another.
    std::size_t idle = 0;
    std::size_t busy = 0;
    // Lets handler threads end once the queue is empty; jobs already queued are still answered
    // until cutAll is set.
    bool stopping = false;
    bool cutAll = false;
    // A socket is entered before its handler runs, so finish() can also cut one whose reply has
    // not begun.
    std::set<int> answering;            // sockets handlers are writing to

    // After finish() nothing is left open but the eventfd; the rest covers a server that was bound
    // but never served.
    ~Impl() {
        if (listenFd >= 0) ::close(listenFd);
        if (wakeFd >= 0) ::close(wakeFd);
        for (auto& r : reading) ::close(r.fd);
    }

    // Call it from the loop's thread only, since `reading` is not guarded by the mutex. A job goes
    // from the queue to `busy` under one lock, so it is not missed in between.
    std::size_t connectionCount() {
        std::lock_guard lock(mutex);
        return reading.size() + jobs.size() + busy;
    }

    // Answers from the reading loop (errors found while the request arrives) and closes.
    void refuse(std::list<Reading>::iterator it, int status, const std::string& text, bool drainBody) {
        sendNow(it->fd, responseHead(status, "text/plain", text.size()) + text);
        if (drainBody && it->headerDone) {
            // Read what the client still sends, so closing does not reset the connection before it
            // has read the answer.
            ::shutdown(it->fd, SHUT_WR);
            it->draining = true;
            const std::size_t have = it->in.size() - it->bodyStart;
            // With a body length of 100 and 30 bytes here already, 70 are left to drain. The entry
            // then stays listed until readSome() has read them or the deadline passes.
            it->drainLeft = it->bodyLength > have ? it->bodyLength - have : 0;
            it->in.clear();
            if (it->drainLeft > 0) return;
        }
        ::close(it->fd);
        // The iterator, and any reference to its entry, is dead from here on; callers return at
        // once.
        reading.erase(it);
    }

    // Parses the head once it is complete. Returns false when the connection was answered.
    bool parseHead(std::list<Reading>::iterator it) {
        Reading& r = *it;
        // Called again after each read until the blank line arrives, which may be split over
        // several reads.
        const auto end = r.in.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (r.in.size() > options.maxHeaderBytes) {
                refuse(it, 431, "request head too large", false);
                return false;
            }
            return true;
        }
        // One read can bring an oversized head together with its end, so the limit is checked here
        // as well.
        if (end > options.maxHeaderBytes) {
            refuse(it, 431, "request head too large", false);
            return false;
        }
        r.headerDone = true;
        r.bodyStart = end + 4;
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < end) {
            const auto next = r.in.find("\r\n", pos);
            lines.push_back(r.in.substr(pos, std::min(next, end) - pos));
            pos = std::min(next, end) + 2;
        }
        // Happens when the input starts with the blank line itself, so that `end` is 0.
        if (lines.empty()) {
            refuse(it, 400, "malformed request line", false);
            return false;
        }
        HttpRequest& req = r.request;
        const auto sp1 = lines[0].find(' ');
        const auto sp2 = sp1 == std::string::npos ? sp1 : lines[0].find(' ', sp1 + 1);
        // Takes HTTP/1.0 and 1.1 alike. A target with a bare space in it fails here, because the
        // text after the second space is then not the version.
        if (sp2 == std::string::npos || lines[0].compare(sp2 + 1, 7, "HTTP/1.") != 0) {
            refuse(it, 400, "malformed request line", false);
            return false;
        }
        req.method = lines[0].substr(0, sp1);
        req.target = lines[0].substr(sp1 + 1, sp2 - sp1 - 1);
        if (!decodePath(req.target, req.path)) {
            refuse(it, 400, "malformed request target", false);
            return false;
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto colon = lines[i].find(':');
            if (colon == std::string::npos || colon == 0) {
                refuse(it, 400, "malformed header line", false);
                return false;
            }
            const std::string name = lower(lines[i].substr(0, colon));
            const std::string value = trim(lines[i].substr(colon + 1));
            // emplace keeps the first value of a repeated header. A repeated content length is
            // accepted only when both agree, as the end of the body would otherwise be ambiguous.
            auto [slot, fresh] = req.headers.emplace(name, value);
            if (!fresh && name == "content-length" && slot->second != value) {
                refuse(it, 400, "conflicting content lengths", false);
                return false;
            }
        }
        // Chunked bodies are not decoded: the content length is the one way the end of a body is
        // found.
        if (req.headers.count("transfer-encoding")) {
            refuse(it, 411, "send the body with a content length", false);
            return false;
        }
        const std::string length = req.header("content-length");
        if (!length.empty()) {
            // Nineteen digits at most give 9999999999999999999, which is below 2^64, so stoull
            // cannot overflow; signs and blanks are refused too.
            if (length.size() > 19 || length.find_first_not_of("0123456789") != std::string::npos) {
                refuse(it, 400, "malformed content length", false);
                return false;
            }
            r.bodyLength = std::stoull(length);
        }
        // Decided from the announced length, before the body is collected. A body of exactly the
        // limit is accepted.
        if (r.bodyLength > options.maxBodyBytes) {
            refuse(it, 413, "request body larger than " + std::to_string(options.maxBodyBytes) + " bytes", true);
            return false;
        }
        // Such a client holds its body back until told to go on; one whose body has begun to
        // arrive needs no go-ahead.
        if (lower(req.header("expect")) == "100-continue" && r.in.size() == r.bodyStart)
            sendNow(r.fd, "HTTP/1.1 100 Continue\r\n\r\n");
        return true;
    }

    // Reads what the socket has. Returns false when the connection left the reading list.
    bool readSome(std::list<Reading>::iterator it) {
        Reading& r = *it;
        char buffer[65536];
        // Reads until the socket has nothing more, a whole request is there, or the connection
        // ends.
        for (;;) {
            const ssize_t n = ::recv(r.fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (n <= 0) {   // closed or reset before the request was whole
                ::close(r.fd);
                reading.erase(it);
                return false;
            }
            if (r.draining) {
                // Capped so that surplus bytes cannot wrap the unsigned count below zero.
                r.drainLeft -= std::min(r.drainLeft, std::size_t(n));
                if (r.drainLeft == 0) {
                    ::close(r.fd);
                    reading.erase(it);
                    return false;
                }
                continue;
            }
            r.in.append(buffer, std::size_t(n));
            // After a false return the entry may be erased, so `r` must not be touched again.
            if (!r.headerDone && !parseHead(it)) return false;
            // Without a content length the body length is 0 and the request is whole as soon as
            // its head is.
            if (r.headerDone && r.in.size() - r.bodyStart >= r.bodyLength) {
                dispatch(it);
                return false;
            }
        }
    }

    void dispatch(std::list<Reading>::iterator it) {
        Reading& r = *it;
        // Bytes after the announced body are dropped, since a connection carries one request.
        r.request.body = r.in.substr(r.bodyStart, r.bodyLength);
        r.in.clear();
        r.in.shrink_to_fit();
        // Handlers need a blocking socket: sendAll() would take the EAGAIN of a full send buffer
        // for a cut connection.
        const int flags = ::fcntl(r.fd, F_GETFL);
        ::fcntl(r.fd, F_SETFL, flags & ~O_NONBLOCK);
        timeval timeout{kSendTimeoutSeconds, 0};
        ::setsockopt(r.fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        // The request is moved out before the erase destroys the entry that `r` refers to.
        Job job{r.fd, std::move(r.request)};
        reading.erase(it);
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        // Starts a thread only when jobs outnumber waiting threads: 3 jobs and 2 idle threads
        // start one more. A thread notified but not yet awake still counts as idle, but its job is
        // still queued too, so the comparison holds. At the thread limit, jobs wait in the queue.
        if (jobs.size() > idle && threads.size() < options.maxHandlerThreads)
            threads.emplace_back([this] { work(); });
        wake.notify_one();
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            --idle;
            // An empty queue after the wait means the server is stopping.
            if (jobs.empty()) return;
            Job job = std::move(jobs.front());
            jobs.pop_front();
            if (cutAll) {
                ::close(job.fd);
                continue;
            }
            ++busy;
            answering.insert(job.fd);
            // The handler and the sends run unlocked, so a slow answer holds up neither the loop
            // nor the other handlers.
            lock.unlock();
            answer(job);
            lock.lock();
            // Removed under the lock before the close: the system may reuse the number at once,
            // and finish() would then shut down a stranger's socket.
            answering.erase(job.fd);
            ::close(job.fd);
            --busy;
            idleChanged.notify_all();
        }
    }

    void answer(const Job& job) {
        HttpResponse res;
        // An exception leaving a thread's function would end the whole process, so it becomes a
        // 500 reply.
        try {
            res = handler(job.request);
        } catch (const std::exception& e) {
            res = HttpResponse{500, "text/plain", std::string("the gateway failed: ") + e.what(), false};
        } catch (...) {
            res = HttpResponse{500, "text/plain", "the gateway failed", false};
        }
        // A reply cut before its body announces at least 64 bytes, so the client sees missing data
        // even when the body is empty.
        const std::string head = responseHead(res.status, res.contentType,
                                              res.cutBeforeBody ? std::max<std::size_t>(res.body.size(), 64)
                                                                : res.body.size(),
                                              res.location);
        if (!sendAll(job.fd, head.data(), head.size())) return;
        if (res.partBytes) {
            sendPart(job.fd, res);
            return;
        }
        if (!res.cutBeforeBody) {
            std::size_t first = 0;
            if (res.midBody) {
                // A body of 5 bytes sends 2, waits in midBody(), then sends the other 3.
                first = res.body.size() / 2;
                if (!sendAll(job.fd, res.body.data(), first)) return;
                res.midBody();
            }
            sendAll(job.fd, res.body.data() + first, res.body.size() - first);
        }
        ::shutdown(job.fd, SHUT_WR);
    }

    // A reply that ends early on purpose: part of the body, then a close, a reset or a hold.
    static void sendPart(int fd, const HttpResponse& res) {
        // The head has announced the full size, so the client can tell that the reply is short.
        const std::size_t part = std::min(*res.partBytes, res.body.size());
        if (!sendAll(fd, res.body.data(), part)) return;
        switch (res.partEnd) {
        case HttpResponse::PartEnd::Close: ::shutdown(fd, SHUT_WR); break;
        // The option set here takes effect when work() closes the socket.
        case HttpResponse::PartEnd::Reset: {
            // Closing with a zero linger sends a reset instead of the orderly end.
            const linger hard{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            break;
        }
        // Keeps this handler thread occupied until hold() returns.
        case HttpResponse::PartEnd::Hold:
            if (res.hold) res.hold();
            break;
        }
    }

    void acceptAll() {
        // One readiness event may stand for several waiting connections, so it accepts until the
        // non-blocking listener has none left or the limit is reached.
        for (;;) {
            if (connectionCount() >= options.maxConnections) return;   // the rest wait in the backlog
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            Reading r;
            r.fd = fd;
            r.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(options.requestTimeLimitSeconds));
            reading.push_back(std::move(r));
        }
    }

    void expire() {
        const auto now = Clock::now();
        for (auto it = reading.begin(); it != reading.end();) {
            // Steps on before the current entry can be erased, which would invalidate the
            // iterator.
            auto current = it++;
            if (current->deadline > now) continue;
            if (current->draining) {
                ::close(current->fd);
                reading.erase(current);
            } else {
                refuse(current, 408, "the request did not arrive in time", false);
            }
        }
    }

    void loop() {
        std::vector<pollfd> fds;
        std::vector<std::list<Reading>::iterator> owners;
        while (!stopRequested.load()) {
            fds.clear();
            owners.clear();
            // Slots 0 and 1 are fixed; the reading connections follow from slot 2 in the order of
            // `owners`. The wake-up counter is not read back, because the loop ends once it is
            // written.
            fds.push_back({wakeFd, POLLIN, 0});
            const bool acceptMore = connectionCount() < options.maxConnections;
            // With no room the listener asks for no events; otherwise waiting connections would
            // make poll return at once, round after round.
            fds.push_back({listenFd, short(acceptMore ? POLLIN : 0), 0});
            auto nextDeadline = Clock::now() + std::chrono::seconds(1);
            for (auto it = reading.begin(); it != reading.end(); ++it) {
                fds.push_back({it->fd, POLLIN, 0});
                owners.push_back(it);
                nextDeadline = std::min(nextDeadline, it->deadline);
            }
            // Without room for more connections, look again soon: handlers free slots on their own.
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextDeadline - Clock::now());
            // The cast drops fractions, so 0.4 ms left would become 0 and spin; adding 1 waits 1
            // ms. A deadline already past is clamped to 0.
            const int timeout = acceptMore ? int(std::clamp<long long>(wait.count() + 1, 0, 1000)) : 10;
            const int ready = ::poll(fds.data(), fds.size(), timeout);
            if (ready < 0 && errno != EINTR) break;
            if (stopRequested.load()) break;
            if (ready > 0) {
                // Any event counts, hang-ups and errors included, as recv then reports them.
                // readSome() erases only its own entry, so the other iterators stay valid.
                for (std::size_t i = 2; i < fds.size(); ++i)
                    if (fds[i].revents) readSome(owners[i - 2]);
                if (fds[1].revents & POLLIN) acceptAll();
            }
            // Comes after the reads, so a request completed in this round is not timed out.
            expire();
        }
    }

    void finish() {
        ::close(listenFd);
        // Keeps the destructor from closing the same number again.
        listenFd = -1;
        for (auto& r : reading) ::close(r.fd);
        reading.clear();
        std::unique_lock lock(mutex);
        stopping = true;
        wake.notify_all();
        // Handlers were told to stop (the owner's stop wakes what they wait for); give their replies
        // a moment, then cut whatever is still being written.
        idleChanged.wait_for(lock, kStopGrace, [this] { return busy == 0 && jobs.empty(); });
        cutAll = true;
        // Shut down rather than closed, because the handler still owns the socket; a blocked send
        // fails and the handler then closes it.
        for (int fd : answering) ::shutdown(fd, SHUT_RDWR);
        for (const auto& job : jobs) ::close(job.fd);
        jobs.clear();
        // The handlers need the mutex to finish, so joining with it held would deadlock. The join
        // has no time limit: a handler still waiting for something else delays it until woken.
        lock.unlock();
        for (auto& t : threads) t.join();
        threads.clear();
    }
};

HttpServer::HttpServer(HttpServerOptions options, Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->handler = std::move(handler);
    // Created here rather than in serve(), so a stop() that comes before serve() is kept and ends
    // the loop at its first check.
    impl_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

// Defaulted here, where Impl is a complete type, as the owning pointer needs to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::bind(std::string& error) {
    const std::string& host = impl_->options.host;
    // Only "::1" selects IPv6; every other host value binds the IPv4 loopback address.
    const bool v6 = host == "::1";
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Allows binding a port again while connections of an earlier run are still in TIME_WAIT.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_storage address{};
    socklen_t length = 0;
    if (v6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&address);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(std::uint16_t(impl_->options.port));
        a->sin6_addr = in6addr_loopback;
        length = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&address);
        a->sin_family = AF_INET;
        a->sin_port = htons(std::uint16_t(impl_->options.port));
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *a;
    }
    // getsockname fills in the port the system chose when port 0 was asked for, which is what the
    // method returns.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, kListenBacklog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    impl_->listenFd = fd;
    return v6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
              : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

void HttpServer::serve() {
    impl_->loop();
    impl_->finish();
}

void HttpServer::stop() {
    // The flag is set before the write, so the loop finds it set when poll wakes.
    impl_->stopRequested = true;
    // An eventfd takes writes of eight bytes, hence the 64-bit type.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(impl_->wakeFd, &one, sizeof one);
}

}  // namespace zav::tools
